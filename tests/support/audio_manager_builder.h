#pragma once

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"

namespace testing_support {

// An audio manager laid out as the start-up scene lays it out (music on "Music", the effect
// sources on "Effects", the game's clips), built in code and woken at once.
engine::Ref<game::AudioManager> MakeAudioManager(engine::World& world);

}  // namespace testing_support
