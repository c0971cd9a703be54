#pragma once

namespace engine {

// Makes AudioSource known to content under its name, with its designer-set fields.
void RegisterAudioComponents();

}  // namespace engine
