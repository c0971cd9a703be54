#include "game/tools/autopilot.h"

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/runner/swerve_input.h"
#include "game/runner/swerve_move.h"
#include "game/stack/collector.h"
#include "game/state/game_manager.h"

namespace game {

void Autopilot::Begin(GameManager* level) {
    level_ = level;
    reader_.Reset();
    finger_ = DragFinger();
    tapping_ = false;
    sincePlan_ = PlanEvery;
    goal_ = 0.0f;
}

float Autopilot::UnitsPerPixel(const engine::World& world) const {
    const Collector* collector = Collector::instance.Get();
    const SwerveMove* swerve =
        collector != nullptr ? collector->GetComponent<SwerveMove>() : nullptr;
    const float speed = swerve != nullptr ? swerve->swerveSpeed : 0.0f;
    return SwerveInput::ReferenceScreenWidth / static_cast<float>(world.screenWidth()) * speed *
           SwerveInput::ReferenceFrameTime;
}

void Autopilot::BeforeTick(engine::World& world) {
    GameManager* manager = GameManager::instance.Get();
    if (manager != level_.Get()) {
        Begin(manager);
    }
    if (manager == nullptr) {
        return;
    }
    // The state was made by the frame that just ran; its game time is that frame's end.
    const double now = world.time.time + world.time.deltaTime;
    reader_.Watch(world, now);
    if (tapping_) {
        world.input.Queue({engine::PointerAction::Release, tapAt_});
        tapping_ = false;
        return;
    }
    if (!manager->startGame) {
        finger_.Lift(world);
        // Only before the run has started is there a panel to tap; a knock back has none.
        if (manager->StartPanelButton(tapAt_) != nullptr) {
            world.input.Queue({engine::PointerAction::Press, tapAt_});
            tapping_ = true;
        }
        return;
    }
    const Collector* hand = Collector::instance.Get();
    const float unitsPerPixel = UnitsPerPixel(world);
    if (manager->scoreBoardStarted || hand == nullptr || unitsPerPixel <= 0.0f) {
        finger_.Lift(world);
        return;
    }
    const float frameTime = world.time.deltaTime > 0.0f ? world.time.deltaTime : 1.0f / 60.0f;
    if (++sincePlan_ >= PlanEvery) {
        sincePlan_ = 0;
        StackView view;
        view.frameTime = frameTime;
        if (reader_.ReadStack(now, view)) {
            view.dragSpeed =
                DragFinger::DragPace * (unitsPerPixel * static_cast<float>(world.screenWidth()) /
                                        SwerveInput::ReferenceScreenWidth);
            goal_ =
                planner_.Choose(view, reader_.Read(world, LanePlanner::PassedBefore(view))).first;
        }
    }
    finger_.Steer(world, hand->transform()->position().x, goal_, unitsPerPixel, frameTime);
}

}  // namespace game
