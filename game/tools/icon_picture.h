#pragma once

#include <filesystem>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"

namespace game {

// A camera's picture made into an icon.

// Shrunk to `size` a side (which divides its own), each pixel the mean of the square it covers:
// many samples per icon pixel, so edges come out smooth on any renderer.
engine::Bitmap Shrunk(const engine::Bitmap& picture, int size);

// A camera's picture has its edges' colour already weighted by their coverage (what smoothing
// gives on a clear background); a sprite is drawn with its colour weighted at drawing, so the
// icon keeps the colour whole, or its rim would darken.
void Unweight(engine::Bitmap& picture);

// The icon as the smallest PNG of its pixels at `path`, making its folders.
engine::Status WriteIcon(const engine::Bitmap& icon, const std::filesystem::path& path);

}  // namespace game
