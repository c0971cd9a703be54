#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Rgba8&) const = default;
};

// An RGBA8 picture on the CPU, rows packed tightly with the top row first, as PNG stores them.
// It is called Bitmap because engine::Image is the UI component that shows one.
class Bitmap {
  public:
    Bitmap() = default;
    // Filled with fill; sizes below 0 count as 0.
    Bitmap(int width, int height, Rgba8 fill = Rgba8{0, 0, 0, 0});

    // Takes a PNG of any bit depth and colour type and gives it back as RGBA8, or names the file
    // and what is wrong with it. A picture over 4096 a side is refused from its header, before
    // any decoding.
    static Result<Bitmap> LoadPng(const std::string& path);
    // LoadPng in two halves, so that many pictures can be checked at once and decoded side by
    // side: the file's bytes once its signature and header read and its size is within the
    // limit, and the pixels of those bytes (`path` names the file in a message).
    static Result<std::vector<unsigned char>> ReadPng(const std::string& path);
    static Result<Bitmap> DecodePng(const std::vector<unsigned char>& bytes,
                                    const std::string& path);
    // Fails with the reason when the file cannot be written whole.
    Status WritePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, as glTexImage2D and glReadPixels take them.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // y = 0 is the top row. Out-of-range coordinates are a programming error.
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);

    // GL takes and gives the bottom row first; turn the picture over on the way in and out.
    void FlipVertically();
    // The next smaller level of a mipmap chain: half the size (rounded down, at least one
    // pixel) with each pixel the rounded mean of the two by two it covers (of the one or two a
    // side of one pixel has). Made here rather than by the driver, whose software rasteriser
    // compiles a blit shader per texture format on the way to the first frame.
    Bitmap HalfSize() const;
    // Alpha 255 everywhere, as a screen shows the picture: blending leaves the alpha of a drawn
    // frame below one where the interface lies, which image viewers show see-through.
    void MakeOpaque();

  private:
    size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
