#include "engine/ui/graphic.h"

#include "engine/core/engine.h"

namespace engine {

void Graphic::OnEnable() {
    Engine::Current().ui.Add(this);
}

void Graphic::OnDisable() {
    Engine::Current().ui.Remove(this);
}

}  // namespace engine
