#pragma once

#include <deque>

#include "engine/core/behaviour.h"
#include "engine/math/gradient.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "game/singleton.h"

namespace game {

// The tower of numbered blocks at the end of a level. It stands 100 units above the block that
// holds the stored high score, and while the indicator climbs, the blocks it has left far
// behind are moved from the bottom to the top, so the tower never ends and never grows.
//
// Of a tall tower only the stretch that the camera and the indicator can reach is built: at
// most `MaxBlocks` blocks, moved along the tower as they move (up with the climb, to the record
// and back), so that a record of any size costs what a record of 200 costs. A tower of up to
// `MaxBlocks` blocks is built whole and behaves as it always has.
class ScoreTowerGenerator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ScoreTowerGenerator>& type);

    inline static Singleton<ScoreTowerGenerator> instance;
    static constexpr float blockYSize = 5.0f;
    // 300 units: more than the camera sees of the tower from the track or beside it.
    static constexpr int MaxBlocks = 60;
    // How far below the camera the built stretch begins.
    static constexpr float BuiltBelow = 60.0f;

    engine::TemplateRef scoreBlock;
    // Their colour keys are palettes: blocks labelled by a multiple of 10 use the even one.
    engine::Gradient evenBoxColors;
    engine::Gradient oddBoxColors;
    engine::Ref<engine::GameObject> lastBlock;

    // Called by a block each time the indicator enters it.
    void CirculateQueue();
    // Called by the record's block when the indicator enters it: the record's look stays
    // behind, on no block the tower moves there later.
    void PassRecord() { recordStands = false; }
    // The colour of the block centred at height `y`: alternate palettes, one key per 50 units.
    engine::Color GetColor(float y) const;

    // Lowest first.
    const std::deque<engine::Ref<engine::GameObject>>& Blocks() const { return scoreBlocksQ; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void InitTower();
    // The label of the lowest block to build: where the camera needs it.
    long long WantedFirstLabel() const;
    // Moves blocks so that the built stretch starts at `first`.
    void BuildFrom(long long first);
    void Place(const engine::Ref<engine::GameObject>& block, long long label);

    std::deque<engine::Ref<engine::GameObject>> scoreBlocksQ;
    // The tower as the player knows it: labels from `lowestLabel` up to, not including,
    // `topLabel`, of which `scoreBlocksQ` holds the built stretch, lowest first.
    long long lowestLabel = 0;
    long long topLabel = 0;
    long long builtFrom = 0;
    // The block that wears the record's look until the indicator passes it; -1 for none.
    long long recordLabel = -1;
    bool recordStands = true;
    int oddBoxColorsKeyCount = 0;
    int evenBoxColorsKeyCount = 0;
};

}  // namespace game
