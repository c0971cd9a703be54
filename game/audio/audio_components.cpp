#include "game/audio/audio_components.h"

#include "engine/reflect/component_registry.h"
#include "game/audio/audio_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioManager>("AudioManager");
}

}  // namespace game
