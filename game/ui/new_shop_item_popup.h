#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/button.h"

namespace game {

// Offers the item the last level unlocked: an advert claims and selects it for the next level,
// and after a while the player may decline (the item stays unlocked, waiting in the shop).
class NewShopItemPopup : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<NewShopItemPopup>& type);

    // Game seconds before the decline button shows: the offer is seen before it can be waved off.
    static constexpr float LoseButtonDelay = 3.0f;

    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> loseButton;
    engine::Ref<engine::Transform> itemParent;

    void OnGetButtonClicked();
    void OnLoseButtonClicked();
    void ActiveLoseButton();

    void Start() override;
};

}  // namespace game
