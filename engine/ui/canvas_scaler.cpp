#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

float CanvasScaler::ScaleFactor(const Vector2& screen) const {
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Apply(const World& world) {
    const float factor = ScaleFactor(
        Vector2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())));
    const Vector3 scale(factor, factor, 1.0f);
    if (transform()->localScale() != scale) {
        transform()->SetLocalScale(scale);
    }
}

void CanvasScaler::Awake() {
    Apply(World::Current());
}

}  // namespace engine
