/*
 * Moves RGBA8 pictures between PNG files and a flat byte array, and reads, flips, halves or makes
 * opaque the pixels held there. Loading has two steps: ReadPng turns a file away on its signature,
 * header or size, then DecodePng expands the bytes. DecodePng does not repeat the size check, so
 * it expects bytes that ReadPng has accepted. The pixel methods rely on pixels_ holding exactly
 * width_ * height_ * 4 bytes, so whoever edits it through pixels() must keep its length.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/core/assert.h"
#include "engine/core/file_writer.h"
#include "engine/reflect/readable_file.h"
#include "engine/render/stb_headers.h"

namespace engine {
namespace {

// Above any texture the game makes and within what every GL ES 3 device draws; a file claiming
// more is broken or hostile, and decoding it would cost minutes and gigabytes before the first
// frame (16,384 a side: 166 s and 2.1 GB).
constexpr int kMaxSide = 4096;

// stb takes lengths as int, so a size beyond the largest int is capped instead of wrapping to a
// negative number.
int Length(const std::vector<unsigned char>& bytes) {
    return static_cast<int>(std::min<size_t>(bytes.size(), 0x7fffffff));
}

// stb keeps its failure reason per thread, so pictures may be decoded side by side.
std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "no reason given";
}

}  // namespace

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Both sides are widened before the product, which could overflow an int for large pictures.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Result<Bitmap> Bitmap::LoadPng(const std::string& path) {
    Result<std::vector<unsigned char>> bytes = ReadPng(path);
    if (!bytes) {
        return Fail(bytes.error());
    }
    return DecodePng(*bytes, path);
}

Result<std::vector<unsigned char>> Bitmap::ReadPng(const std::string& path) {
    Result<std::vector<unsigned char>> read = ReadFileBytes(path);
    if (!read) {
        return Fail(read.error());
    }
    const std::vector<unsigned char>& bytes = *read;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is compared first because memcmp would read past the end of a shorter file. stb
    // goes by content and not by file name, so this is also what turns away other picture formats
    // named .png.
    if (bytes.size() < sizeof(kSignature) ||
        std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
        return Fail("'" + path + "' is not a PNG file" + (bytes.empty() ? " (it is empty)" : ""));
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the header only; no pixels are decoded, so the size limit below is checked before any
    // large allocation.
    if (stbi_info_from_memory(bytes.data(), Length(bytes), &width, &height, &channels) == 0) {
        return Fail("'" + path + "' is a corrupt PNG (" + Reason() + ")");
    }
    if (width > kMaxSide || height > kMaxSide) {
        return Fail("'" + path + "' is too large: " + std::to_string(width) + "x" +
                    std::to_string(height) + " pixels, more than the " + std::to_string(kMaxSide) +
                    "x" + std::to_string(kMaxSide) + " a texture may have");
    }
    return read;
}

Result<Bitmap> Bitmap::DecodePng(const std::vector<unsigned char>& bytes, const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks stb for RGBA whatever the file holds; channels receives the file's own
    // count and is not needed after that.
    unsigned char* decoded =
        stbi_load_from_memory(bytes.data(), Length(bytes), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        return Fail("'" + path + "' is a corrupt PNG (" + Reason() + ")");
    }
    Bitmap loaded;
    loaded.width_ = width;
    loaded.height_ = height;
    // The pixels are copied out before stbi_image_free, since the buffer belongs to stb's
    // allocator and a vector cannot adopt it.
    loaded.pixels_.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return loaded;
}

Status Bitmap::WritePng(const std::string& path) const {
    if (empty()) {
        return Fail(path + ": an empty picture is no PNG");
    }
    // stb's file writer ignores write errors, so it encodes to memory and the write is checked.
    std::string png;
    // stb wants a plain function pointer, so the lambda captures nothing and the string arrives
    // through the context argument. It appends because the encoder may deliver its output in
    // several pieces.
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        return Fail(path + ": the PNG could not be encoded");
    }
    return WriteFile(path, png);
}

// Byte index of a pixel's red channel; in a picture 10 wide, pixel (3, 2) starts at (2 * 10 + 3) *
// 4 = 92.
size_t Bitmap::Offset(int x, int y) const {
    CAKERUN_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "pixel outside the bitmap");
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

Rgba8 Bitmap::Pixel(int x, int y) const {
    const uint8_t* p = pixels_.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::SetPixel(int x, int y, Rgba8 colour) {
    uint8_t* p = pixels_.data() + Offset(x, y);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    // The two rows move towards each other and stop when they meet, so the middle row of an odd
    // height stays put and an empty picture, where bottom starts at -1, is left alone.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

Bitmap Bitmap::HalfSize() const {
    // An empty picture also comes out at least one pixel a side, transparent from the
    // constructor's default fill.
    Bitmap half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    if (empty()) {
        return half;
    }
    for (int y = 0; y < half.height_; ++y) {
        // The clamps matter only when a side is one pixel: both samples then fall on the same row
        // or column, which counts twice, so dividing by four still gives the mean.
        const int top = std::min(2 * y, height_ - 1);
        const int bottom = std::min(2 * y + 1, height_ - 1);
        for (int x = 0; x < half.width_; ++x) {
            const int left = std::min(2 * x, width_ - 1);
            const int right = std::min(2 * x + 1, width_ - 1);
            const size_t corners[] = {Offset(left, top), Offset(right, top), Offset(left, bottom),
                                      Offset(right, bottom)};
            const size_t into = half.Offset(x, y);
            for (size_t channel = 0; channel < 4; ++channel) {
                int sum = 2;  // rounds to nearest
                for (const size_t corner : corners) {
                    sum += pixels_[corner + channel];
                }
                // Values 10, 11, 11 and 11 give (43 + 2) / 4 = 11; four times 255 gives 1022 / 4 =
                // 255, so the result fits a byte.
                half.pixels_[into + channel] = static_cast<uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

void Bitmap::MakeOpaque() {
    // Starts at 3 because alpha is the last of each pixel's four bytes.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) {
        pixels_[i] = 255;
    }
}

}  // namespace engine
