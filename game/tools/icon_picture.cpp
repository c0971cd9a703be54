#include "game/tools/icon_picture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/file_writer.h"
#include "engine/render/png_encoder.h"

namespace game {

engine::Bitmap Shrunk(const engine::Bitmap& picture, int size) {
    // A picture 1024 wide shrunk to 256 gives blocks of 4 by 4. The factor comes from the width
    // alone, so the picture has to be square.
    const int factor = picture.width() / size;
    engine::Bitmap small(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Rgba8 p = picture.Pixel(x * factor + dx, y * factor + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            // Adding half of n rounds to the nearest value: a sum of 1000 over 16 samples gives
            // 1008 / 16 = 63.
            const int n = factor * factor;
            small.SetPixel(x, y,
                           {static_cast<std::uint8_t>((sum[0] + n / 2) / n),
                            static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                            static_cast<std::uint8_t>((sum[2] + n / 2) / n),
                            static_cast<std::uint8_t>((sum[3] + n / 2) / n)});
        }
    }
    return small;
}

void Unweight(engine::Bitmap& picture) {
    std::vector<std::uint8_t>& pixels = picture.pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        // Alpha 0 would divide by zero, and 255 would leave the colour as it is.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // Colour 64 at alpha 128 becomes (16320 + 64) / 128 = 128; the cap holds a colour
            // brighter than its alpha within a byte.
            pixels[i + c] =
                static_cast<std::uint8_t>(std::min(255, (pixels[i + c] * 255 + alpha / 2) / alpha));
        }
    }
}

engine::Status WriteIcon(const engine::Bitmap& icon, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return engine::Fail(path.parent_path().string() + ": " + ec.message());
    }
    // The icons ship with the game, so they are packed as small as PNG allows.
    const engine::Result<std::string> png = engine::PngEncoder::Encode(icon);
    if (!png) {
        return engine::Fail(path.string() + ": " + png.error());
    }
    return engine::WriteFile(path.string(), *png);
}

}  // namespace game
