#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/ui/text.h"
#include "game/ui/ui_helper.h"

namespace game {

// A text on the game canvas that runs the animation of its mode once and then destroys its own
// object. Mode and hold time are read before the first frame, so they may be set right after
// instantiation.
class PopupText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> m_text;
    float m_fadeDuration = 0.2f;
    float m_delay = 0.3f;
    UIHelper::PopupMode m_mode = UIHelper::PopupMode::Normal;

    void SetText(const std::string& text);
    void SetColor(const engine::Color& color);
    void SetDelay(float delay);
    void SetMode(UIHelper::PopupMode mode);

    void Awake() override;
    void Start() override;

  private:
    void DestroySelf();
};

}  // namespace game
