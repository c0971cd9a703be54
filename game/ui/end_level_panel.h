#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/level/yoyo.h"
#include "game/shop/shop_item.h"

namespace game {

// The panel that ends a level: the income, a needle swinging over the multiplier bar that the
// claim button stops (an advert pays the income again, times the zone it stopped in, less the
// income already paid), the next-level button that shows late, and the recipe the player
// progresses toward, filling up by this level's share.
class EndLevelPanel : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<EndLevelPanel>& type);

    // The bar's zone edges, in its local pixels either side of its middle.
    static constexpr float InnerZone = 40.0f;
    static constexpr float OuterZone = 120.0f;
    static constexpr float NextLevelButtonDelay = 3.0f;
    static constexpr float ClaimToNextScene = 1.0f;
    static constexpr float ProgressFillDuration = 1.0f;
    static constexpr int ClaimIcons = 5;

    engine::Ref<engine::Button> claimWithAdButton;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Text> endScore;
    engine::Ref<engine::Text> claimWithAdScore;
    engine::Ref<engine::Image> itemImage;
    // Carries the Yoyo that swings it.
    engine::Ref<engine::Transform> indicator;
    engine::Ref<engine::Image> strokeImage;
    engine::Ref<engine::GameObject> progressBox;

    // 5 in the middle zone, 3 beside it, 2 beyond; an edge belongs to the zone nearer the middle.
    int GetMyltiply() const;

    void OnClaimWithAdButtonClicked();
    void OnClaimWithAdReward(AdManager::RewardType type);
    void OnNextLevelButtonClicked();
    void ActiveNextLevelButton();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine _ClaimWithAdReward();

    // The least the bar pays, until the first frame reads the needle.
    int rewardMultiplier = 2;
    // An entry of the shop's catalogue, which never changes while the game runs; null without
    // a shop.
    const ShopItem* shopItem = nullptr;
    engine::Ref<Yoyo> yoyo;
};

}  // namespace game
