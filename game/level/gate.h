#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/sprite_renderer.h"
#include "game/shop/selection_subscription.h"

namespace game {

// The sign over a gate: the picture of the recipe picked in the shop, kept up to date.
class Gate : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Gate>& type);

    engine::Ref<engine::SpriteRenderer> gateSprite;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnShopItemSelectionChanged();

    SelectionSubscription selection_;
};

}  // namespace game
