#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Turns the horizontal drag of the primary pointer into a per-frame delta in reference pixels:
// pixels of the 1080-wide design screen, so that a drag across the same share of any screen
// steers the same. Held steering keys (arrows, A and D) drag at a steady pace while no finger
// is down.
class SwerveInput : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<SwerveInput>& type);

    static constexpr float ReferenceScreenWidth = 1080.0f;
    // MoveX is a distance the finger covered, not a rate: scaled by the frame's own time it
    // would steer less the higher the frame rate. The steering speeds per pixel per second were
    // tuned at 60 frames per second, so a delta counts as one frame of that length.
    static constexpr float ReferenceFrameTime = 1.0f / 60.0f;

    // Reference pixels per second of the drag a held steering key makes.
    float keyDragSpeed = 800.0f;

    float MoveX() const { return moveX; }

    void Update() override;

  private:
    float lastXMousePos = 0.0f;
    float moveX = 0.0f;
};

}  // namespace game
