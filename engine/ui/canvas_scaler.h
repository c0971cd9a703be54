#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

class World;

// Lets one layout serve every screen: the content under the canvas is sized in pixels of the
// reference resolution, and the canvas's Transform carries the factor from those to screen
// pixels. Positions under the canvas stay screen pixels, while sizes, fonts and 2D volumes grow
// with the Transform's world scale like any other zoom.
class CanvasScaler : public Component {
  public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the reference width to the screen's, 1 its height; between, a blend on a log scale,
    // so that a screen twice as tall and half as wide as the reference at 0.5 keeps the factor 1.
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor(const Vector2& screen) const;
    // Puts the factor for the world's screen on the canvas's Transform, unless it is there.
    void Apply(const World& world);

    // Before any code of the scene places something by the canvas's scale.
    void Awake() override;
};

}  // namespace engine
