#pragma once

#include "engine/core/behaviour.h"

namespace game {

// The shop popup, for now only a panel that its close button takes away; the tabs, cards and
// preview come with the shop's catalogue.
class ShopPopup : public engine::Behaviour {
  public:
    void DestroyPopup();
};

}  // namespace game
