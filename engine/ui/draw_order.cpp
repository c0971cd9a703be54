#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

std::vector<int> DrawOrderKey(const Component& c) {
    std::vector<int> path;
    int sorting = 0;
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
        if (const Canvas* canvas = t->GetComponent<Canvas>()) {
            sorting = canvas->sortingOrder;
        }
    }
    path.push_back(sorting);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace engine
