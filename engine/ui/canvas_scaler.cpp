#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"

namespace engine {

float CanvasScaler::ScaleFactor(const Vector2& screen) const {
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::exp2(std::min(byWidth, byHeight));
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Apply(const World& world) {
    const float factor = ScaleFactor(
        Vector2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())));
    // Uniform, so that a model under the canvas (a popup's preview stage with its camera) keeps
    // its shape and its camera's view of it does not change with the screen.
    const Vector3 scale(factor);
    if (transform()->localScale() != scale) {
        transform()->SetLocalScale(scale);
    }
}

void CanvasScaler::Awake() {
    Apply(World::Current());
}

void CanvasScaler::Describe(ComponentBuilder<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Requires({"Canvas"});
}

}  // namespace engine
