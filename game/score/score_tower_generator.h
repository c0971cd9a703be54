#pragma once

#include <deque>

#include "engine/core/behaviour.h"
#include "engine/math/gradient.h"
#include "engine/reflect/template_ref.h"

namespace game {

// The tower of numbered blocks at the end of a level. It is built 100 units above the block
// that holds the stored high score, and while the indicator climbs, the blocks it has left far
// behind are moved from the bottom to the top, so the tower never ends and never grows.
class ScoreTowerGenerator : public engine::Behaviour {
  public:
    inline static engine::Ref<ScoreTowerGenerator> instance;
    static constexpr float blockYSize = 5.0f;

    engine::TemplateRef scoreBlock;
    // Their colour keys are palettes: blocks labelled by a multiple of 10 use the even one.
    engine::Gradient evenBoxColors;
    engine::Gradient oddBoxColors;
    engine::Ref<engine::GameObject> lastBlock;

    // Called by a block each time the indicator enters it.
    void CirculateQueue();
    // The colour of the block centred at height `y`: alternate palettes, one key per 50 units.
    engine::Color GetColor(float y) const;

    // Lowest first.
    const std::deque<engine::Ref<engine::GameObject>>& Blocks() const { return scoreBlocksQ; }

    void Awake() override;
    void Start() override;

  private:
    void InitTower();

    std::deque<engine::Ref<engine::GameObject>> scoreBlocksQ;
    float yPosition = 2.5f;
    int oddBoxColorsKeyCount = 0;
    int evenBoxColorsKeyCount = 0;
};

}  // namespace game
