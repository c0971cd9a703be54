#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

#include "engine/render/bitmap.h"

namespace engine {

// The game ships no texture files it can make instead: content describes a pattern and this
// paints it, always the same pixels for the same description.
//
//   {"kind": "stripes", "size": 64, "colors": ["#ffd8e4", "#ffffff"], "count": 8,
//    "direction": "vertical", "softness": 0.2}
//
// Keys for every kind: "kind", "size" (a number for a square, or [width, height]; 1 to 4096,
// default 64). Colours are "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] from 0 to 1.
// Patterns are laid out as the meshes' UVs address them: u from left to right, v from the
// bottom row up, so "first" below means the left column or the bottom row.
//   solid     "color"
//   stripes   "colors" (cycled), "count" (stripes across), "direction" ("vertical" bands side
//             by side, or "horizontal") or "angle" (degrees from +u towards +v of the direction
//             across the bands; 0 is vertical), "softness" (0 hard to 1 fully blended, as a
//             share of a stripe's width). Tiles when the stripes run along an edge.
//   checker   "colors" (two; the first at the bottom-left), "count" (squares across).
//   dots      "colors" ([background, dot]), "spacing" (pixels between centres), "radius"
//             (pixels), "stagger" (every other row shifted half a spacing; default true). Tiles
//             when the size is a multiple of the spacing (twice the spacing upwards if staggered).
//   noise     "colors" (two, mixed by value noise), "scale" (noise cells across), "octaves",
//             "seed". Always tiles.
//   gradient  "direction" ("vertical": first stop on the bottom row; "horizontal": on the left
//             column; "radial": at the centre, the last stop at the edges' midpoints and beyond),
//             "stops": colours spread evenly, or {"position": 0..1, "color": ...} in increasing
//             order. The end rows or columns carry the end stops exactly.
//   rounded   a rectangle filling the picture with round corners on transparent: "color",
//             "radius" (pixels, at most half the shorter side; default a quarter of it), "border"
//             (pixels inside the outline, default 0) in "borderColor". Stretched onto a button of
//             about its shape, it keeps round corners.
//
// Unknown kinds and keys, bad colours and out-of-range numbers are errors: false, out left as it
// was, and error says which key is wrong and what was expected.
Result<Bitmap> GenerateTexture(const nlohmann::json& description);

// Whether GenerateTexture would paint the description, and its message if not, without painting:
// content is checked whole before the first frame, and a picture is painted when first drawn.
Status CheckTexture(const nlohmann::json& description);

}  // namespace engine
