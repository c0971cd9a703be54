#pragma once

namespace game {

// The fixed vocabulary that content and code share; layer names are looked up at run time.
struct ConstantParams {
    ConstantParams() = delete;

    static constexpr const char* CollectableTag = "Collectable";
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* ScoreTowerIndicatorTag = "ScoreTowerIndicator";
    static constexpr const char* CakeStandTag = "CakeStand";
    static constexpr const char* CollectedCollectableLayer = "CollectedCollectable";
    static constexpr const char* CollectableLayer = "Collectable";
    static constexpr const char* DeathLayer = "Death";
    static constexpr const char* SellLayer = "Sell";
    static constexpr const char* ScaleShrinkAnim = "ScaleShrink";
    static constexpr float IncomeEffectMinDelay = 0.1f;
};

}  // namespace game
