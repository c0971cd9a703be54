#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/reflect/load_context.h"

namespace engine {

// Makes AudioSource known to content under its name, with its designer-set fields.
void RegisterAudioComponents();

// The check for a designer-set clip path: game components that name clips register their fields
// with it, so that a misspelt clip stops the content check instead of playing as silence.
Status CheckClipPath(const std::string& path, LoadContext& context);

// The check for a field that names the mixer layout: the game has one, at
// AudioSystem::MixerAsset, and "" stands for it too.
Status CheckMixerPath(const std::string& path, LoadContext& context);

}  // namespace engine
