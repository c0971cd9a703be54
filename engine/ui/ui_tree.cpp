/*
 * Flattens the active interface into one list of elements, with a range for each canvas. A
 * structure change in the world triggers a full search from the root objects; otherwise the old
 * list is kept and the canvases are just sorted again. Elements refer to their parents by index,
 * and a parent's index is lower than those of its children, so one forward loop can pass values
 * down the tree.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

UiTree::Element ElementOf(Transform& t, RectTransform* layout, std::size_t parent) {
    return {&t,
            layout,
            t.GetComponent<Image>(),
            t.GetComponent<RawImage>(),
            t.GetComponent<Text>(),
            t.GetComponent<Outline>(),
            parent};
}

}  // namespace

void UiTree::Refresh(const World& world) {
    if (stamp_ != world.structureStamp()) {
        stamp_ = world.structureStamp();
        elements_.clear();
        found_.clear();
        for (GameObject* root : world.RootObjects()) {
            FindCanvases(*root->transform());
        }
    }
    // Sorting a copy keeps found_ in tree order, so canvases that become equal in sorting order
    // fall back to their place in the tree.
    sorted_ = found_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const CanvasRange& a, const CanvasRange& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
}

void UiTree::FindCanvases(Transform& t) {
    if (!t.gameObject()->activeInHierarchy()) {
        return;
    }
    // A disabled canvas does not end the search: the walk goes on below it and can find an enabled
    // canvas there.
    if (Canvas* canvas = t.GetComponent<Canvas>();
        canvas != nullptr && canvas->isActiveAndEnabled()) {
        const std::size_t first = elements_.size();
        elements_.push_back(ElementOf(t, t.GetComponent<RectTransform>(), first));
        CollectBelow(t, first);
        // The end is taken after the collection. A canvas with two children that have one child
        // each gives five elements with parents 0, 0, 1, 0, 3.
        found_.push_back({canvas, first, elements_.size()});
        return;
    }
    for (int i = 0; i < t.childCount(); ++i) {
        FindCanvases(*t.GetChild(i));
    }
}

void UiTree::CollectBelow(Transform& t, std::size_t parent) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = *t.GetChild(i);
        if (!child.gameObject()->activeInHierarchy()) {
            continue;
        }
        // Both walks end at an object without a layout: nothing below it is laid out or drawn.
        if (RectTransform* layout = child.GetComponent<RectTransform>()) {
            // Indices are passed on instead of pointers because push_back may move the elements.
            const std::size_t index = elements_.size();
            elements_.push_back(ElementOf(child, layout, parent));
            CollectBelow(child, index);
        }
    }
}

}  // namespace engine
