#pragma once

#include "engine/core/behaviour.h"

namespace game {

// The decor store between levels. For now it holds only its way back: the offers and the decor
// that grows into the room come with the store's own catalogue.
class StoreManager : public engine::Behaviour {
  public:
    inline static engine::Ref<StoreManager> instance;

    void OnBackButtonClicked();

    void Awake() override;
};

}  // namespace game
