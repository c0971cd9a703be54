#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/swipe_area.h"

namespace engine {
namespace {

// Registering twice leaves one entry. The list does not own its items, so a component has to be
// removed before it is destroyed.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

bool Hit(const Component& c, const Vector2& point) {
    const RectTransform* rect = c.GetComponent<RectTransform>();
    return rect != nullptr && c.isActiveAndEnabled() && rect->DrawnRect().Contains(point);
}

// The nearest T on `c`'s object or above it.
template <class T>
T* Above(const Component& c) {
    for (Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        if (T* found = t->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void UiSystem::LayOut(const World& world) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(world.screenWidth()),
                      static_cast<float>(world.screenHeight())};
    // A tree searched anew numbers its elements anew, so the rectangles kept by number say
    // nothing of it (and its canvases may be others); a new screen size moves every anchor.
    const bool searched = tree_.Refresh(world);
    if (searched) {
        canvasWrites_.clear();
    }
    const bool everything =
        searched || world.screenWidth() != screenWidth_ || world.screenHeight() != screenHeight_;
    screenWidth_ = world.screenWidth();
    screenHeight_ = world.screenHeight();
    const std::vector<UiTree::Element>& elements = tree_.elements();
    rects_.resize(elements.size());
    changed_.resize(elements.size());
    for (const UiTree::CanvasRange& canvas : tree_.canvases()) {
        // The screen may have changed size since the last pass.
        if (CanvasScaler* scaler = canvas.canvas->GetComponent<CanvasScaler>()) {
            scaler->Apply(world);
        }
        const Transform& root = *elements[canvas.first].transform;
        const float canvasScale = root.lossyScale().x;
        rects_[canvas.first] = screen;
        changed_[canvas.first] = CanvasMoved(root) || everything;
        for (std::size_t i = canvas.first + 1; i < canvas.end; ++i) {
            const UiTree::Element& element = elements[i];
            // What nothing touched, below a parent that stayed, would be placed where it is.
            changed_[i] = changed_[element.parent] || !element.layout->Settled();
            if (changed_[i]) {
                rects_[i] = element.layout->Place(rects_[element.parent], canvasScale);
            }
        }
    }
}

bool UiSystem::CanvasMoved(const Transform& canvas) {
    // Counts only grow, so their sum changes with any of them; a chain that changed its members
    // changed the world's structure, which lays out everything anyway.
    std::uint64_t writes = 0;
    for (const Transform* t = &canvas; t != nullptr; t = t->parent()) {
        writes += t->placementWrites();
    }
    auto [place, added] = canvasWrites_.try_emplace(&canvas, writes);
    const bool moved = added || place->second != writes;
    place->second = writes;
    return moved;
}

void UiSystem::Add(Button* b) {
    AddOnce(buttons_, b);
}
void UiSystem::Remove(Button* b) {
    std::erase(buttons_, b);
}
void UiSystem::Add(Graphic* g) {
    AddOnce(graphics_, g);
}
void UiSystem::Remove(Graphic* g) {
    std::erase(graphics_, g);
}

Component* UiSystem::TopAt(const Vector2& point) const {
    Component* top = nullptr;
    std::vector<int> topKey;
    auto consider = [&](Component* c) {
        if (!Hit(*c, point)) {
            return;
        }
        std::vector<int> key = DrawOrderKey(*c);
        if (top == nullptr || key > topKey) {
            top = c;
            topKey = std::move(key);
        }
    };
    for (Button* b : buttons_) {
        consider(b);
    }
    for (Graphic* g : graphics_) {
        if (g->raycastTarget) {
            consider(g);
        }
    }
    return top;
}

Button* UiSystem::ButtonAt(const Vector2& point) const {
    const Component* top = TopAt(point);
    Button* handler = top != nullptr ? Above<Button>(*top) : nullptr;
    return handler != nullptr && handler->CanBeClicked() ? handler : nullptr;
}

void UiSystem::Dispatch(const InputState& input) {
    if (input.pressedThisFrame) {
        const Component* top = TopAt(input.position);
        pressed_ = ButtonAt(input.position);
        swipe_ = top != nullptr ? Above<SwipeArea>(*top) : nullptr;
        pressPoint_ = input.position;
    }
    Button* pressed = pressed_.Get();
    if (input.held && pressed != nullptr && pressed->clickOnDrag && input.position != pressPoint_) {
        // The finger stays down: whatever the click starts takes the rest of this drag.
        pressed_ = nullptr;
        swipe_ = nullptr;
        pressed->Click();
        return;
    }
    if (input.releasedThisFrame) {
        SwipeArea* swipe = swipe_.Get();
        pressed_ = nullptr;
        swipe_ = nullptr;
        if (swipe != nullptr && swipe->Swipe(pressPoint_, input.position)) {
            return;
        }
        if (pressed != nullptr && ButtonAt(input.position) == pressed) {
            pressed->Click();
        }
    }
    keys_.Dispatch(input, buttons_);
}

}  // namespace engine
