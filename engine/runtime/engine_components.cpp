/*
 * Runs each module's own registration in turn, called from the Engine constructor; a module added
 * later needs its call here before content can name its component types.
 */
#include "engine/runtime/engine_components.h"

#include "engine/anim/animation_components.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/reflect/core_components.h"
#include "engine/render/render_components.h"
#include "engine/sdk/sdk_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterCoreComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterAnimationComponents();
    RegisterPhysicsComponents();
    RegisterSdkComponents();
}

}  // namespace engine
