#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class ShopManager;

// One subscriber's place in the shop's `ShopItemSelectionChanged` list. The shop outlives every
// level scene, so a subscriber that goes with its scene must leave the list when it goes:
// whoever holds one calls Unsubscribe on destruction (or earlier).
class SelectionSubscription {
  public:
    SelectionSubscription() = default;
    SelectionSubscription(const SelectionSubscription&) = delete;
    SelectionSubscription& operator=(const SelectionSubscription&) = delete;
    ~SelectionSubscription() { Unsubscribe(); }

    // Joins the list of the published shop, leaving any earlier place; false without a shop.
    bool Subscribe(std::function<void()> callback);
    void Unsubscribe();
    bool subscribed() const { return id_ != 0; }

  private:
    engine::Ref<ShopManager> shop_;
    engine::SubscriptionId id_ = 0;
};

}  // namespace game
