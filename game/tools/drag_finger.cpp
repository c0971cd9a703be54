#include "game/tools/drag_finger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/runner/swerve_input.h"

namespace game {

namespace {

// Close enough not to touch the screen for.
constexpr float GoalDeadband = 0.05f;
// Further than this from where the drag put it, the game moved the hand itself (it glides to
// the middle while steering is off), so the finger takes hold again where the hand is.
constexpr float DriftAllowed = 0.15f;
// The hand follows a move within a frame or two.
constexpr int SettleFrames = 2;
// Low on the screen, under the thumb and clear of the buttons in the top corners.
constexpr float PressHeight = 0.3f;

}  // namespace

void DragFinger::Steer(engine::World& world, float handX, float goal, float unitsPerPixel,
                       float frameTime) {
    const auto width = static_cast<float>(world.screenWidth());
    if (!down_) {
        if (std::fabs(goal - handX) < GoalDeadband) {
            return;
        }
        at_ = {std::clamp(0.5f * width + handX / unitsPerPixel, 1.0f, width - 1.0f),
               PressHeight * static_cast<float>(world.screenHeight())};
        anchorHand_ = handX;
        anchorX_ = at_.x;
        down_ = true;
        still_ = 0;
        world.input.Queue({engine::PointerAction::Press, at_});
        return;
    }
    const float held = anchorHand_ + (at_.x - anchorX_) * unitsPerPixel;
    if (still_ >= SettleFrames && std::fabs(held - handX) > DriftAllowed) {
        Lift(world);
        return;
    }
    const float pace = DragPace * width / SwerveInput::ReferenceScreenWidth * frameTime;
    const float wanted = anchorX_ + (goal - anchorHand_) / unitsPerPixel;
    const float next = std::clamp(at_.x + std::clamp(wanted - at_.x, -pace, pace), 0.0f, width);
    if (std::fabs(next - at_.x) < 1e-3f) {
        ++still_;
        return;
    }
    at_.x = next;
    still_ = 0;
    world.input.Queue({engine::PointerAction::Move, at_});
}

void DragFinger::Lift(engine::World& world) {
    if (down_) {
        world.input.Queue({engine::PointerAction::Release, at_});
        down_ = false;
    }
}

}  // namespace game
