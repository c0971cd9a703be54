#include "engine/ui/key_focus.h"

#include <algorithm>
#include <optional>

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/key_panel.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool Struck(const InputState& input, KeyCode key) {
    return input.keysPressedThisFrame[static_cast<std::size_t>(key)];
}

const KeyPanel* NearestPanel(const Button& button) {
    for (const Transform* t = button.transform(); t != nullptr; t = t->parent()) {
        if (const KeyPanel* panel = t->GetComponent<KeyPanel>()) {
            return panel;
        }
    }
    return nullptr;
}

std::optional<FocusMove> MoveStruck(const InputState& input) {
    if (Struck(input, KeyCode::Tab)) {
        return input.keysHeld[static_cast<std::size_t>(KeyCode::Shift)] ? FocusMove::Previous
                                                                        : FocusMove::Next;
    }
    const std::pair<KeyCode, FocusMove> arrows[] = {{KeyCode::UpArrow, FocusMove::Up},
                                                    {KeyCode::DownArrow, FocusMove::Down},
                                                    {KeyCode::LeftArrow, FocusMove::Left},
                                                    {KeyCode::RightArrow, FocusMove::Right}};
    for (const auto& [key, move] : arrows) {
        if (Struck(input, key)) {
            return move;
        }
    }
    return std::nullopt;
}

template <class Marked>
Button* FirstMarked(const std::vector<Button*>& group, Marked marked) {
    const auto found = std::find_if(group.begin(), group.end(), marked);
    return found != group.end() ? *found : nullptr;
}

}  // namespace

void KeyFocus::Add(KeyPanel* panel) {
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) {
        panels_.push_back(panel);
    }
}

void KeyFocus::Remove(KeyPanel* panel) {
    std::erase(panels_, panel);
}

KeyPanel* KeyFocus::TopPanel() const {
    KeyPanel* top = nullptr;
    std::vector<int> topKey;
    for (KeyPanel* panel : panels_) {
        if (!panel->isActiveAndEnabled()) {
            continue;
        }
        std::vector<int> key = DrawOrderKey(*panel);
        if (top == nullptr || key > topKey) {
            top = panel;
            topKey = std::move(key);
        }
    }
    return top;
}

std::vector<Button*> KeyFocus::ButtonsOf(const KeyPanel& panel,
                                         const std::vector<Button*>& buttons) const {
    std::vector<Button*> group;
    const auto take = [&](Button* button) {
        if (button != nullptr && button->CanBeClicked() &&
            button->GetComponent<RectTransform>() != nullptr &&
            std::find(group.begin(), group.end(), button) == group.end()) {
            group.push_back(button);
        }
    };
    for (Button* button : buttons) {
        if (NearestPanel(*button) == &panel) {
            take(button);
        }
    }
    for (const Ref<Button>& also : panel.alsoButtons) {
        take(also.Get());
    }
    std::sort(group.begin(), group.end(),
              [](const Button* a, const Button* b) { return DrawOrderKey(*a) < DrawOrderKey(*b); });
    return group;
}

void KeyFocus::Dispatch(const InputState& input, const std::vector<Button*>& buttons) {
    escapeLeft_ = false;
    if (input.pressedThisFrame) {
        keyboard_ = false;
    }
    const bool wasShown = keyboard_;
    const bool struck = std::any_of(input.keysPressedThisFrame.begin(),
                                    input.keysPressedThisFrame.end(), [](bool key) { return key; });
    keyboard_ = keyboard_ || struck;
    KeyPanel* top = TopPanel();
    const bool opened = top != panel_.Get();
    if (opened) {
        panel_ = top;
        focus_ = nullptr;
    }
    if (top == nullptr) {
        escapeLeft_ = Struck(input, KeyCode::Escape);
        return;
    }
    // The shop's panel holds dozens of buttons: a frame without a key leaves a standing focus be.
    const Button* standing = focus_.Get();
    if (!struck && !opened && standing != nullptr && standing->CanBeClicked()) {
        return;
    }
    const std::vector<Button*> group = ButtonsOf(*top, buttons);
    if (std::find(group.begin(), group.end(), focus_.Get()) == group.end()) {
        focus_ = FirstMarked(group, [](const Button* b) { return b->isDefault; });
    }
    if (Struck(input, KeyCode::Escape)) {
        if (Button* cancel = FirstMarked(group, [](const Button* b) { return b->isCancel; })) {
            cancel->Click();
        } else {
            escapeLeft_ = true;
        }
        return;
    }
    if (Struck(input, KeyCode::Return) || Struck(input, KeyCode::Space)) {
        if (Button* focused = focus_.Get()) {
            focused->Click();
        }
        return;
    }
    Move(input, group, wasShown);
}

void KeyFocus::Move(const InputState& input, const std::vector<Button*>& group, bool wasShown) {
    const std::optional<FocusMove> move = MoveStruck(input);
    if (!move || group.empty()) {
        return;
    }
    std::vector<Rect> rects;
    rects.reserve(group.size());
    for (const Button* button : group) {
        rects.push_back(button->GetComponent<RectTransform>()->DrawnRect());
    }
    const auto at = std::find(group.begin(), group.end(), focus_.Get());
    if (at == group.end()) {
        focus_ = group[ReadingOrder(rects).front()];
    } else if (wasShown) {
        focus_ = group[MoveFocus(rects, static_cast<std::size_t>(at - group.begin()), *move)];
    }
}

Button* KeyFocus::shown() const {
    const KeyPanel* panel = panel_.Get();
    Button* focused = focus_.Get();
    if (!keyboard_ || panel == nullptr || !panel->isActiveAndEnabled() || focused == nullptr ||
        !focused->CanBeClicked()) {
        return nullptr;
    }
    return focused;
}

}  // namespace engine
