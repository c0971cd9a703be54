#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

// The order Tab walks buttons in, by their screen rectangles (pixels, y up): as a page is read,
// rows from the top, each from the left. Two buttons share a row while their middles lie within
// half the shorter one's height of each other. Indices into `rects`.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects);

// Where the focus goes from `rects[from]`: Next and Previous step through the reading order and
// wrap round; the arrows go to the nearest button whose middle lies that way, a step aside
// counting twice a step ahead, and stay where nothing lies that way.
std::size_t MoveFocus(const std::vector<Rect>& rects, std::size_t from, FocusMove move);

}  // namespace engine
