#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/ui/canvas_list.h"

namespace engine {

void Canvas::OnEnable() {
    if (CanvasList* list = World::Current().Service<CanvasList>()) {
        list->Add(this);
    }
}

void Canvas::OnDisable() {
    if (CanvasList* list = World::Current().Service<CanvasList>()) {
        list->Remove(this);
    }
}

void Canvas::Describe(ComponentBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
