#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/text.h"

namespace game {

// The HUD of a level scene: publishes itself before the game manager wakes, and owns the one rule
// by which coin amounts are shortened on screen.
class UIManager : public engine::Behaviour {
  public:
    inline static engine::Ref<UIManager> instance;

    engine::TemplateRef endLevelPopup;
    engine::TemplateRef moneyPrefab;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Transform> panels;

    void IncomeEffect(engine::Vector2 startPosition, const engine::TemplateRef& icon, int count,
                      float scale);
    void ShowEndLevelPopup();

    // 999 -> "999", 1234 -> "1.23K", 2500000 -> "2.5M"; a billion and more keep every digit
    // and read "Zil". Negative amounts are written whole.
    static std::string NumberToDisplayText(double num);

    void Awake() override;
};

}  // namespace game
