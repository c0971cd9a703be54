#pragma once

#include "engine/math/types.h"

namespace engine {
class World;
}

namespace game {

// A finger that drags the hand to a goal as a player would: it presses where the hand stands,
// slides sideways no faster than a quick swipe, and lets go when told to. Each touch is queued
// on the world's input for the next frame, the path a real finger's events take.
class DragFinger {
  public:
    // Reference pixels (of the 1080-wide design screen) per second: a screen and a half.
    static constexpr float DragPace = 1600.0f;

    bool down() const { return down_; }

    // Moves the finger one frame of `frameTime` toward where the hand, now at `handX`, reaches
    // `goal`; `unitsPerPixel` is what a screen pixel of drag moves the hand.
    void Steer(engine::World& world, float handX, float goal, float unitsPerPixel, float frameTime);
    void Lift(engine::World& world);

  private:
    bool down_ = false;
    engine::Vector2 at_{0.0f};
    // Where the hand and the finger were when it pressed, which ties one to the other.
    float anchorHand_ = 0.0f;
    float anchorX_ = 0.0f;
    // Frames since the finger last moved.
    int still_ = 0;
};

}  // namespace game
