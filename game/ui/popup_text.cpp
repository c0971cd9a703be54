#include "game/ui/popup_text.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::UiTweens;
using PopupMode = UIHelper::PopupMode;

void PopupText::SetText(const std::string& text) {
    if (engine::Text* t = m_text.Get()) {
        t->text = text;
    }
}

void PopupText::SetColor(const engine::Color& color) {
    if (engine::Text* t = m_text.Get()) {
        t->color = color;
    }
}

void PopupText::SetDelay(float delay) {
    m_delay = delay;
}

void PopupText::SetMode(UIHelper::PopupMode mode) {
    m_mode = mode;
}

void PopupText::Awake() {
    m_text = GetComponent<engine::Text>();
}

void PopupText::DestroySelf() {
    // A fade and its sequence may both end in one frame; the second call finds the object
    // already going, which the engine ignores.
    Destroy(gameObject());
}

void PopupText::Start() {
    const float d = m_delay;
    const float f = m_fadeDuration;
    engine::Transform* t = transform();
    engine::Text* text = m_text.Get();
    auto destroy = [this] { DestroySelf(); };
    switch (m_mode) {
        case PopupMode::Normal:
            UiTweens::Fade(text, 0.0f, f).Delayed(d).WhenDone(destroy);
            break;
        case PopupMode::WithSlideUp:
            // Heights 1 and 2 are absolute: every notice ends at the same place.
            Tweens::Sequence(this)
                .Then(Tweens::MoveY(t, 1.0f, d).Eased(Ease::OutCirc))
                .Then(UiTweens::Fade(text, 0.0f, f).WhenDone(destroy))
                .With(Tweens::MoveY(t, 2.0f, f).Eased(Ease::InCirc))
                .WhenDone(destroy);
            break;
        case PopupMode::ZoomOutIn:
            Tweens::Scale(t, 1.5f, 0.15f).Looped(2, engine::LoopMode::PingPong).WhenDone(destroy);
            break;
        case PopupMode::MoveUp:
            // The fade ends (and destroys) before the rise does: the text never stops moving. It
            // rises in its parent's units, which a canvas scales to the screen.
            Tweens::Sequence(this)
                .Then(Tweens::LocalMoveY(t, t->localPosition().y + 400.0f, 2.0f * d))
                .With(UiTweens::Fade(text, 0.0f, f).Delayed(d).WhenDone(destroy))
                .WhenDone(destroy);
            break;
    }
}

}  // namespace game
