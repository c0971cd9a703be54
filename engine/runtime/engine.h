#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/settings_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The composition root: one running game, its world and the services its modules use, advanced
// one frame at a time by Tick in the frame order of docs/architecture.md. It provides each
// service to the world (World::Service<T>) and registers every module's component types, so
// that content can name them.
class Engine : public World {
  public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine() override;

    // The current world, which in a running game is always an engine.
    static Engine& Current();

    // Runs one frame; dt is capped at Time::MaximumDeltaTime.
    void Tick(float dt);

    // Draws the frame after the late updates (the window sets it; headless runs have none).
    void SetRenderer(std::function<void()> render) { renderer_ = std::move(render); }

    // The game's pause: while paused a frame takes in input and runs the interface (its layout,
    // its taps and keys, its drawing) and nothing else, so game time, physics, updates, routines
    // and tweens stand still, and the latest sound system's mixer holds its sounds.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Asks the shell to end the program after this frame, as closing the window does.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void SetSettings(std::unique_ptr<SettingsStore> store);
    SettingsStore& Settings() { return *settings_; }

    PhysicsWorld physics;
    CanvasList canvases;
    UiSystem ui;
    TweenManager tweens;

  private:
    void TickPaused();

    std::unique_ptr<SettingsStore> settings_;
    std::function<void()> renderer_;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
