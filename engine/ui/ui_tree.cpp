#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A walk anew asks every element for five of its components: each lookup is a compare of
// registered types, as none of the five has a subclass.
UiTree::Element ElementOf(Transform& t, RectTransform* layout, std::size_t parent) {
    const GameObject& object = *t.gameObject();
    return {&t,
            layout,
            object.GetComponent<Image>(),
            object.GetComponent<RawImage>(),
            object.GetComponent<Text>(),
            object.GetComponent<Outline>(),
            parent};
}

// The canvas a walk from the roots would stop at on this object: its first one, switched on.
Canvas* CanvasOn(const Transform& t) {
    Canvas* canvas = t.gameObject()->GetComponent<Canvas>();
    return canvas != nullptr && canvas->isActiveAndEnabled() ? canvas : nullptr;
}

// Where a walk down from the roots (persistent scene first, then the active one, depth first)
// meets the canvas's object, as the sibling indices on the way; empty when no such walk meets
// it: it lies inside another canvas, which takes it as one of its elements, or outside both
// scenes.
std::vector<int> TreePlace(const World& world, const Transform& t) {
    std::vector<int> place;
    const Transform* root = &t;
    for (; root->parent() != nullptr; root = root->parent()) {
        if (CanvasOn(*root->parent()) != nullptr) {
            return {};
        }
        place.push_back(root->GetSiblingIndex());
    }
    place.push_back(root->GetSiblingIndex());
    const int scene = root->gameObject()->SceneHandle();
    if (scene == World::PersistentSceneHandle) {
        place.push_back(0);
    } else if (scene == world.ActiveScene().handle) {
        place.push_back(1);
    } else {
        return {};
    }
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

bool UiTree::Refresh(const World& world) {
    const bool changed = stamp_ != world.structureStamp();
    if (changed) {
        stamp_ = world.structureStamp();
        elements_.clear();
        found_.clear();
        FindCanvases(world);
    }
    sorted_ = found_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const CanvasRange& a, const CanvasRange& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
    return changed;
}

void UiTree::FindCanvases(const World& world) {
    const CanvasList* list = world.Service<CanvasList>();
    if (list == nullptr) {
        return;
    }
    std::vector<std::pair<std::vector<int>, Canvas*>> placed;
    for (Canvas* canvas : list->canvases()) {
        if (CanvasOn(*canvas->transform()) != canvas) {
            continue;
        }
        if (std::vector<int> place = TreePlace(world, *canvas->transform()); !place.empty()) {
            placed.emplace_back(std::move(place), canvas);
        }
    }
    // No two canvases share a place, so the order is the walk's.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, canvas] : placed) {
        Transform& t = *canvas->transform();
        const std::size_t first = elements_.size();
        elements_.push_back(ElementOf(t, t.gameObject()->GetComponent<RectTransform>(), first));
        CollectBelow(t, first);
        found_.push_back({canvas, first, elements_.size()});
    }
}

void UiTree::CollectBelow(Transform& t, std::size_t parent) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = *t.GetChild(i);
        if (!child.gameObject()->activeInHierarchy()) {
            continue;
        }
        // Both walks end at an object without a layout: nothing below it is laid out or drawn.
        if (RectTransform* layout = child.gameObject()->GetComponent<RectTransform>()) {
            const std::size_t index = elements_.size();
            elements_.push_back(ElementOf(child, layout, parent));
            CollectBelow(child, index);
        }
    }
}

}  // namespace engine
