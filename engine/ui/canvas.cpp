/*
 * Collects the canvases in use, lowest sorting order first. Inactive objects are skipped with
 * everything below them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {

void FindCanvases(Transform* t, std::vector<Canvas*>& out) {
    if (!t->gameObject()->activeInHierarchy()) {
        return;
    }
    if (Canvas* canvas = t->GetComponent<Canvas>();
        canvas != nullptr && canvas->isActiveAndEnabled()) {
        out.push_back(canvas);
        // The search stops here, so a canvas nested under an active one is not listed; a disabled
        // canvas does not stop it.
        return;
    }
    for (int i = 0; i < t->childCount(); ++i) {
        FindCanvases(t->GetChild(i), out);
    }
}

}  // namespace

std::vector<Canvas*> ActiveCanvases(const World& world) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.RootObjects()) {
        FindCanvases(root->transform(), canvases);
    }
    // Stable, so canvases of equal order stay in hierarchy order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

}  // namespace engine
