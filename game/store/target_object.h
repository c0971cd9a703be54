#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/store_item.h"

namespace game {

// One offer button of the store: the item's picture and price, paid in coins or with an
// advert. Bought, it turns the store's camera to the item and grows it into the room.
class TargetObject : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<TargetObject>& type);

    // The offered item's object, set by Init.
    engine::Ref<engine::Transform> targetObject;
    engine::Ref<engine::Image> targetImage;
    engine::Ref<engine::Text> targetPrice;
    engine::Ref<engine::Image> adImage;
    bool isAdButton = false;

    // Sells only while the coins reach the price, an advert offer too: an advert does not pay for
    // what the player could not yet buy. Beyond the coins it still takes taps, to say so.
    void Init(const StoreItem& item, bool isAdItem);
    void OnButtonClicked();
    // Marks the item bought, turns the camera to it and grows it in; the offers come back once
    // it stands.
    void LookAtTargetObject();

    const StoreItem& Item() const { return storeItem; }

    void Awake() override;

  private:
    void OnAdItemReward();

    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> thisButton;
    StoreItem storeItem;
};

}  // namespace game
