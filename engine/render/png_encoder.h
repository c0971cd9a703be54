#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"

namespace engine {

// The smallest PNG of a picture that decodes to exactly its pixels: indexed colour when it has
// at most 256 colours (the palette holds each exactly, so nothing changes), RGB when every pixel
// is opaque, else RGBA; the rows filtered in whichever of the ways tried zlib at its best level
// packs smallest, and that packed by zopfli. For the pictures the game ships, where every byte
// counts in the download; it takes a second or two for a 256² icon, so a screenshot goes
// through Bitmap::WritePng instead. The same pixels give the same bytes on every run.
class PngEncoder {
  public:
    static Result<std::string> Encode(const Bitmap& picture);
};

}  // namespace engine
