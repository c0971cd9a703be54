#include "engine/render/png_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// The colour of the picture's pixel `i`, counted along the rows from the top left, so that each
// case says how many colours and which alphas it has.
using Paint = std::function<Rgba8(int i)>;

struct EncodeCase {
    std::string name;
    int width;
    int height;
    Paint paint;
    // What the header must say: PNG's colour type (2 RGB, 3 indexed, 6 RGBA) and bit depth.
    int colourType;
    int bitDepth;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

Bitmap Painted(const EncodeCase& c) {
    Bitmap picture(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            picture.SetPixel(x, y, c.paint(y * c.width + x));
        }
    }
    return picture;
}

// `n` different colours in turn (every one of them once the picture has `n` pixels), each with
// an alpha of its own when `seeThrough`.
Paint Colours(int n, bool seeThrough) {
    return [n, seeThrough](int pixel) {
        const int i = pixel % n;
        return Rgba8{static_cast<std::uint8_t>(i & 0xff), static_cast<std::uint8_t>(i * 37),
                     static_cast<std::uint8_t>(i >> 8 != 0 ? 200 : 0),
                     static_cast<std::uint8_t>(seeThrough ? i * 53 : 255)};
    };
}

std::uint8_t HeaderByte(const std::string& png, std::size_t at) {
    // Signature (8), the chunk's length and type (8), width and height (8).
    return static_cast<std::uint8_t>(png.at(24 + at));
}

class PngEncoderTest : public ::testing::TestWithParam<EncodeCase> {};

// Every layout the encoder picks must give back exactly the pixels it was handed, as another
// reader sees them; odd widths leave part of the last byte of each row unused in the small
// bit depths.
TEST_P(PngEncoderTest, DecodesToTheSamePixelsInTheLayoutItsColoursAllow) {
    const EncodeCase& c = GetParam();
    const Bitmap original = Painted(c);
    std::string png;
    std::string error;
    ASSERT_TRUE(testing_support::Into(PngEncoder::Encode(original), png, error)) << error;
    EXPECT_EQ(std::string(png, 12, 4), "IHDR");
    EXPECT_EQ(HeaderByte(png, 0), c.bitDepth);
    EXPECT_EQ(HeaderByte(png, 1), c.colourType);

    Bitmap decoded;
    ASSERT_TRUE(testing_support::Into(
        Bitmap::DecodePng(std::vector<unsigned char>(png.begin(), png.end()), c.name), decoded,
        error))
        << error;
    EXPECT_EQ(decoded.width(), c.width);
    EXPECT_EQ(decoded.height(), c.height);
    EXPECT_EQ(decoded.pixels(), original.pixels());

    // `./dev icons` must write what is committed, run after run.
    std::string again;
    ASSERT_TRUE(testing_support::Into(PngEncoder::Encode(original), again, error)) << error;
    EXPECT_EQ(again, png);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncoderTest,
    ::testing::Values(EncodeCase{"OneColour", 9, 4, Colours(1, false), 3, 1},
                      EncodeCase{"TwoColoursOddWidth", 13, 5, Colours(2, false), 3, 1},
                      EncodeCase{"FourColoursSeeThrough", 11, 6, Colours(4, true), 3, 2},
                      EncodeCase{"SixteenColours", 7, 9, Colours(16, false), 3, 4},
                      EncodeCase{"SeventeenColours", 17, 17, Colours(17, true), 3, 8},
                      EncodeCase{"AFullPalette", 32, 32, Colours(256, true), 3, 8},
                      EncodeCase{"OneColourTooManyOpaque", 40, 40, Colours(257, false), 2, 8},
                      EncodeCase{"OneColourTooManySeeThrough", 40, 40, Colours(257, true), 6, 8},
                      EncodeCase{"OnePixel", 1, 1, Colours(1, true), 3, 1}),
    [](const auto& info) { return info.param.name; });

TEST(PngEncoderEmptyTest, RefusesAnEmptyPicture) {
    EXPECT_FALSE(PngEncoder::Encode(Bitmap()));
    EXPECT_FALSE(PngEncoder::Encode(Bitmap(0, 3)));
}

// The reason the encoder exists: a shipped icon packs smaller than stb's writer packs it.
TEST(PngEncoderSizeTest, PacksAShippedIconSmallerThanTheScreenshotWriter) {
    Bitmap icon;
    std::string error;
    ASSERT_TRUE(testing_support::Into(
        Bitmap::LoadPng(std::string(CAKERUN_CONTENT_DIR) + "/Textures/Icons/Recipe/Version1.png"),
        icon, error))
        << error;
    std::string png;
    ASSERT_TRUE(testing_support::Into(PngEncoder::Encode(icon), png, error)) << error;
    testing_support::TempFolder folder;
    const std::string fast = folder.File("fast.png");
    ASSERT_TRUE(icon.WritePng(fast));
    EXPECT_LT(png.size() * 3, std::filesystem::file_size(fast) * 2)
        << "not a third smaller than stb's";
}

}  // namespace
}  // namespace engine
