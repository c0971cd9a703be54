#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "game/tools/drag_finger.h"
#include "game/tools/lane_planner.h"
#include "game/tools/layout_reader.h"

namespace engine {
class World;
}

namespace game {

class GameManager;

// Plays whatever level is open as a player would, through the pointer alone: it taps the start
// panel's button, then every frame drags the hand toward the lane the planner picks, and lets go
// once the score board takes over. Plans are made anew every few frames from what the level
// shows then, so a stack that lost cakes or a knock back is planned for as it is.
class Autopilot {
  public:
    // Frames between two plans.
    static constexpr int PlanEvery = 8;

    // Queues the pointer events of the frame about to be ticked, seen from the frame before.
    void BeforeTick(engine::World& world);

  private:
    void Begin(GameManager* level);
    float UnitsPerPixel(const engine::World& world) const;

    LayoutReader reader_;
    LanePlanner planner_;
    DragFinger finger_;
    engine::Ref<GameManager> level_;
    bool tapping_ = false;
    engine::Vector2 tapAt_{0.0f};
    int sincePlan_ = 0;
    float goal_ = 0.0f;
};

}  // namespace game
