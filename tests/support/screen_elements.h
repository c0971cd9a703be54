#pragma once

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/rect.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"

namespace testing_support {

// One thing the player sees of the interface this frame, as the painter draws it.
struct ScreenElement {
    // Names from the canvas's object down, for messages and for telling pairs apart.
    std::string path;
    // What it covers on the screen: a text's ink, anything else its drawn rectangle; and the
    // same piece by piece, a text glyph by glyph (so that a text and a picture tucked under a
    // word's gap do not meet).
    engine::Rect covered;
    std::vector<engine::Rect> pieces;
    // Null for something not on a canvas (a label in the world, the frame figures).
    const engine::Transform* transform = nullptr;
    // The control or picture it is a part of: a button (one that is not the whole screen) or an
    // object holding nothing but images, whichever is nearest above it; itself otherwise.
    const engine::Transform* unit = nullptr;
    // Drawn after a graphic that covers the whole screen: each such backdrop (a popup's shade)
    // starts a layer over the ones before it.
    int layer = 0;

    // For a text: its glyphs without their outline, which may reach past the box by its own
    // width; its laid-out box on the screen; and the height of its glyphs' em in pixels.
    const engine::Text* text = nullptr;
    engine::Rect ink;
    engine::Rect box;
    float glyphPixels = 0.0f;
};

// Every element of the world's canvases that draws something the player can see, in drawing
// order: enabled, not transparent, not shrunk to nothing, a text with something to say. A
// graphic that covers the whole screen is a backdrop and not listed itself. Texts are laid out
// with `font` as the painter lays them out.
std::vector<ScreenElement> VisibleElements(const engine::World& world, const engine::Font& font);

// The game's interface font, baked once for every test that measures texts; null when it cannot
// be read.
const engine::Font* InterfaceFont();

// Whether the two cover a common area more than `tolerance` pixels across and high.
bool Overlap(const engine::Rect& a, const engine::Rect& b, float tolerance);
bool Overlap(const ScreenElement& a, const ScreenElement& b, float tolerance);
// Whether `inner` lies inside `outer`, give or take `tolerance` pixels on each side.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance);

}  // namespace testing_support
