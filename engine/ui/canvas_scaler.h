#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class World;

// How the reference resolution meets a screen of another shape.
enum class ScreenMatchMode {
    // By its width, its height, or a blend of the two (matchWidthOrHeight).
    MatchWidthOrHeight,
    // The whole reference fits inside the screen, by whichever side runs short: on a screen
    // wider than the reference's shape the height, on a taller one the width. Nothing laid out
    // for the reference leaves the screen, and the spare room goes to the anchors: corner
    // elements stay in their corners and what is centred keeps the middle.
    Expand,
};

// Lets one layout serve every screen: the content under the canvas is sized in pixels of the
// reference resolution, and the canvas's Transform carries the factor from those to screen
// pixels. Positions under the canvas stay screen pixels, while sizes, fonts and 2D volumes grow
// with the Transform's world scale like any other zoom.
class CanvasScaler : public Component {
  public:
    static void Describe(ComponentBuilder<CanvasScaler>& type);

    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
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
