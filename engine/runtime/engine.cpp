#include "engine/runtime/engine.h"

#include "engine/audio/audio_system.h"
#include "engine/physics/trigger_dispatch.h"
#include "engine/prefs/memory_settings_store.h"
#include "engine/runtime/engine_components.h"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : World(seed), physics(movedTransforms), settings_(std::make_unique<MemorySettingsStore>()) {
    RegisterEngineComponents();
    Provide<PhysicsWorld>(&physics);
    Provide<CanvasList>(&canvases);
    Provide<UiSystem>(&ui);
    Provide<TweenManager>(&tweens);
    Provide<SettingsStore>(settings_.get());
}

Engine::~Engine() {
    // While the services stand: destroy calls may still write settings or leave the physics.
    DestroyEverything();
    settings_->Sync();
}

Engine& Engine::Current() {
    World& world = World::Current();
    // A cast in a check of the caller's set-up, on the menus' rare calls, never once a frame.
    CAKERUN_ASSERT(dynamic_cast<Engine*>(&world) != nullptr, "the current world is no engine");
    return static_cast<Engine&>(world);
}

void Engine::Tick(float dt) {
    const CurrentScope scope(*this);
    if (paused_) {
        TickPaused();
        return;
    }
    time.Advance(dt);
    input.BeginFrame();
    LoadPendingScene();
    RunStarts();
    RaiseTriggerEntries(physics.Step(time.deltaTime));
    // The interface takes the pointer before any behaviour updates, as a tap belongs to the
    // frame in which it happened.
    ui.LayOut(*this);
    ui.Dispatch(input);
    RunUpdates();
    scheduler.Run();
    executor.RunPending();
    tweens.Advance(time.deltaTime);
    RunLateUpdates();
    // Headless or drawn alike, so that a run plays the same either way.
    ui.LayOut(*this);
    // Drawn before the end-of-frame flush: what the player sees includes objects destroyed
    // during this frame, as they were when its updates ended.
    if (renderer_) {
        renderer_();
    }
    FlushDestroys();
    settings_->Advance(time.deltaTime);
}

void Engine::TickPaused() {
    input.BeginFrame();
    ui.LayOut(*this);
    ui.Dispatch(input);
    ui.LayOut(*this);
    if (renderer_) {
        renderer_();
    }
    FlushDestroys();
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    if (AudioSystem* audio = Service<AudioSystem>()) {
        audio->mixer().SetPaused(paused);
    }
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    settings_ = std::move(store);
    Provide<SettingsStore>(settings_.get());
}

}  // namespace engine
