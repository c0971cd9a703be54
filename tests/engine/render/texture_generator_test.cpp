#include "engine/render/texture_generator.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

std::string Describe(const Rgba8& c) {
    // Streamed, not joined from `"(" + ...`: GCC 12 at -O3 takes that for an overlapping copy
    // (GCC bug 105329, a false -Wrestrict in std::string).
    std::ostringstream text;
    text << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
    return text.str();
}

// Probes beside a boundary pin down which side a pixel falls on: four stripes over 64 pixels are
// 16 wide, so x 15 still has the first colour and x 16 the second.
struct Probe {
    int x;
    int y;
    Rgba8 colour;
};

struct PatternCase {
    std::string name;
    // Keys left out take the generator's defaults, which some cases rely on: 64 by 64 pixels,
    // vertical stripes, staggered dots.
    Json description;
    int width;
    int height;
    // Rows are traced from 63 upwards: horizontal stripes of 16 cover rows 63 to 48, then 47 to
    // 32, so row 20 lies in the third and is red again. Checker cells are 8 pixels wide; (63, 0)
    // is in column 7 of row 7, an even sum, so it has the same colour as the bottom-left cell.
    std::vector<Probe> probes;
};

// GoogleTest finds this by its name and argument type, and prints the case name instead of the
// struct's contents.
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name;
}

class TexturePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TexturePatternTest, PaintsTheExpectedColours) {
    Bitmap bitmap;
    std::string error;
    // Into hands over either the picture or the message and tells which, so the error must still
    // be empty after a success.
    ASSERT_TRUE(testing_support::Into(GenerateTexture(GetParam().description), bitmap, error))
        << error;
    EXPECT_EQ(error, "");
    // Fatal, so that no probe reads from a picture of an unexpected size.
    ASSERT_EQ(bitmap.width(), GetParam().width);
    ASSERT_EQ(bitmap.height(), GetParam().height);
    // Channels are rounded to the nearest step: 0.5 is 127.5 and gives 128, 0.25 is 63.75 and
    // gives 64. Gradients put their ends exactly on the first and last pixel: over 65 pixels, x 16
    // is at 16 / 64 = 0.25, halfway from red at 0 to green at 0.5, hence (128, 128, 0). Where two
    // stops meet at 0.5, x 32 still has the first one's colour and x 33 the second's.
    for (const Probe& probe : GetParam().probes) {
        // Dots sit in the middle of their cells: with a spacing of 16 the first is centred 8 from
        // the left and 8 from the bottom, around row 55. Staggering shifts the next row by half a
        // spacing, so row 39 has dots around x 0 and 16 instead of 8. The clear corners of a
        // rounded shape keep a colour at alpha 0: the fill's, or the border's if there is one.
        EXPECT_EQ(Describe(bitmap.Pixel(probe.x, probe.y)), Describe(probe.colour))
            << "at " << probe.x << ", " << probe.y;
    }
    // What can be painted must also pass the check that paints nothing.
    const Status checked = CheckTexture(GetParam().description);
    EXPECT_TRUE(checked) << checked.error();
}

// Pixel rows count from the top; patterns start at the bottom-left, as the UVs do, so row 63 of
// a 64-pixel texture is where "first" lies.
const PatternCase kPatterns[] = {
    {"SolidHexDefaultSize",
     {{"kind", "solid"}, {"color", "#ff8000"}},
     64,
     64,
     {{0, 0, {255, 128, 0, 255}}, {63, 63, {255, 128, 0, 255}}}},
    {"SolidHexWithAlpha",
     {{"kind", "solid"}, {"size", 8}, {"color", "#11223344"}},
     8,
     8,
     {{5, 5, {0x11, 0x22, 0x33, 0x44}}}},
    {"SolidFloatsOnAWideTexture",
     {{"kind", "solid"}, {"size", {4, 2}}, {"color", {1, 0.5, 0, 0.25}}},
     4,
     2,
     {{3, 1, {255, 128, 0, 64}}}},
    {"StripesVerticalWithHardEdges",
     {{"kind", "stripes"}, {"colors", {"#ff0000", "#0000ff"}}, {"count", 4}},
     64,
     64,
     {{8, 0, kRed},
      {15, 40, kRed},
      {16, 40, kBlue},
      {31, 63, kBlue},
      {32, 63, kRed},
      {56, 30, kBlue}}},
    {"StripesHorizontalStartAtTheBottom",
     {{"kind", "stripes"},
      {"colors", {"#ff0000", "#0000ff"}},
      {"count", 4},
      {"direction", "horizontal"}},
     64,
     64,
     {{0, 63, kRed}, {10, 48, kRed}, {10, 47, kBlue}, {30, 20, kRed}, {63, 0, kBlue}}},
    {"StripesAngleNinetyIsHorizontal",
     {{"kind", "stripes"}, {"colors", {"#ff0000", "#0000ff"}}, {"count", 4}, {"angle", 90}},
     64,
     64,
     {{0, 63, kRed}, {10, 48, kRed}, {10, 47, kBlue}, {30, 20, kRed}, {63, 0, kBlue}}},
    {"StripesCycleThroughEveryColour",
     {{"kind", "stripes"},
      {"size", 60},
      {"colors", {"#ff0000", "#00ff00", "#0000ff"}},
      {"count", 6}},
     60,
     60,
     {{5, 0, kRed}, {15, 0, kGreen}, {25, 0, kBlue}, {35, 0, kRed}, {55, 0, kBlue}}},
    {"CheckerFirstColourAtBottomLeft",
     {{"kind", "checker"}, {"colors", {"#ffffff", "#000000"}}, {"count", 8}},
     64,
     64,
     {{0, 63, kWhite}, {8, 63, kBlack}, {0, 55, kBlack}, {8, 55, kWhite}, {63, 0, kWhite}}},
    {"DotsInAGrid",
     {{"kind", "dots"},
      {"colors", {"#ffffff", "#ff0000"}},
      {"spacing", 16},
      {"radius", 4},
      {"stagger", false}},
     64,
     64,
     {{8, 55, kRed}, {0, 63, kWhite}, {16, 55, kWhite}, {8, 39, kRed}, {16, 39, kWhite}}},
    {"DotsStaggered",
     {{"kind", "dots"}, {"colors", {"#ffffff", "#ff0000"}}, {"spacing", 16}, {"radius", 4}},
     64,
     64,
     {{8, 55, kRed}, {16, 39, kRed}, {8, 39, kWhite}, {0, 39, kRed}}},
    {"GradientVerticalEndsExactly",
     {{"kind", "gradient"}, {"stops", {"#000000", "#ffffff"}}},
     64,
     64,
     {{0, 63, kBlack}, {40, 0, kWhite}}},
    {"GradientHorizontalWithPositions",
     {{"kind", "gradient"},
      {"size", {65, 1}},
      {"direction", "horizontal"},
      {"stops",
       {{{"position", 0}, {"color", "#ff0000"}},
        {{"position", 0.5}, {"color", "#00ff00"}},
        {{"position", 1}, {"color", "#0000ff"}}}}},
     65,
     1,
     {{0, 0, kRed}, {16, 0, {128, 128, 0, 255}}, {32, 0, kGreen}, {64, 0, kBlue}}},
    {"GradientHardStepWhereStopsMeet",
     {{"kind", "gradient"},
      {"size", {65, 1}},
      {"direction", "horizontal"},
      {"stops",
       {{{"position", 0}, {"color", "#ff0000"}},
        {{"position", 0.5}, {"color", "#ff0000"}},
        {{"position", 0.5}, {"color", "#0000ff"}},
        {{"position", 1}, {"color", "#0000ff"}}}}},
     65,
     1,
     {{32, 0, kRed}, {33, 0, kBlue}}},
    {"GradientRadialFromTheCentreOut",
     {{"kind", "gradient"},
      {"size", 65},
      {"direction", "radial"},
      {"stops", {"#ff0000", "#0000ff"}}},
     65,
     65,
     {{32, 32, kRed},
      {16, 32, {128, 0, 128, 255}},
      {32, 48, {128, 0, 128, 255}},
      {0, 32, kBlue},
      {0, 0, kBlue},
      {64, 64, kBlue}}},
    {"RoundedCornersOutsideTheRadiusAreClear",
     {{"kind", "rounded"}, {"size", {32, 16}}, {"color", "#ff0000"}, {"radius", 6}},
     32,
     16,
     {{0, 0, {255, 0, 0, 0}},
      {31, 15, {255, 0, 0, 0}},
      {16, 0, kRed},
      {0, 8, kRed},
      {2, 2, kRed},
      {16, 8, kRed}}},
    {"RoundedBorderRingsTheFill",
     {{"kind", "rounded"},
      {"size", 32},
      {"color", "#ff0000"},
      {"radius", 8},
      {"border", 3},
      {"borderColor", "#0000ff"}},
     32,
     32,
     {{16, 1, kBlue}, {1, 16, kBlue}, {16, 4, kRed}, {16, 16, kRed}, {0, 0, {0, 0, 255, 0}}}},
};

// In the radial case the centre is at 32: (16, 32) is 16 of 32 pixels out, so an even mix, while
// the corners, about 45 pixels out, lie past the last stop and keep its colour.
INSTANTIATE_TEST_SUITE_P(Kinds, TexturePatternTest, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return info.param.name; });

// Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void. After a
// failure the caller therefore goes on with the bitmap as it was constructed.
Bitmap Generate(const Json& description) {
    Bitmap bitmap;
    std::string error;
    EXPECT_TRUE(testing_support::Into(GenerateTexture(description), bitmap, error)) << error;
    return bitmap;
}

TEST(TextureStripes, SoftEdgesBlendOnlyAtTheBoundaries) {
    const Json soft = {
        {"kind", "stripes"}, {"colors", {"#ff0000", "#0000ff"}}, {"count", 4}, {"softness", 0.5}};
    const Bitmap bitmap = Generate(soft);
    // Stripes are 16 wide, so 15 and 16 lie on either side of a boundary. So do 63 and 0 once the
    // texture repeats: the last stripe has to blend into the first. The shares of the two colours
    // add up to 255, with 1 allowed for rounding.
    for (int x : {15, 16, 63, 0}) {
        const Rgba8 p = bitmap.Pixel(x, 10);
        EXPECT_TRUE(p.r > 0 && p.b > 0 && p.r + p.b >= 254) << "x " << x << " " << Describe(p);
    }
    // The middle of a stripe stays pure, so the blend must not reach that far at a softness of
    // 0.5.
    EXPECT_EQ(bitmap.Pixel(8, 10), kRed);
    EXPECT_EQ(bitmap.Pixel(24, 10), kBlue);
}

class TextureNoiseTest : public ::testing::Test {
  protected:
    // The colours are pure red and pure blue, so the red channel alone tells how the two mix at a
    // pixel.
    static Json Noise(int seed) {
        return {{"kind", "noise"},
                {"colors", {"#ff0000", "#0000ff"}},
                {"scale", 4},
                {"octaves", 3},
                {"seed", seed}};
    }
};

TEST_F(TextureNoiseTest, MixesItsTwoColoursAcrossMostOfTheRange) {
    const Bitmap bitmap = Generate(Noise(7));
    int least = 255;
    int most = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const Rgba8 p = bitmap.Pixel(x, y);
            // Fatal, so one bad pixel ends the test instead of reporting every other one as well.
            ASSERT_EQ(p.g, 0);
            // The shares add up to one, but each channel is rounded on its own: in an even mix
            // both are 127.5, become 128, and sum to 256.
            ASSERT_NEAR(p.r + p.b, 255, 1);
            least = std::min<int>(least, p.r);
            most = std::max<int>(most, p.r);
        }
    }
    // A noise stuck near one value would pass the checks above, so the spread is tested too.
    EXPECT_GT(most - least, 100) << "hardly any variation";
}

TEST_F(TextureNoiseTest, SameSeedSamePixelsOtherSeedOtherPixels) {
    // The first comparison fails if anything besides the description affects the pixels, the
    // second if the seed is ignored.
    EXPECT_EQ(Generate(Noise(7)).pixels(), Generate(Noise(7)).pixels());
    EXPECT_NE(Generate(Noise(7)).pixels(), Generate(Noise(8)).pixels());
}

// Seen tiled on a long track, a seam shows as a jump larger than any step inside the picture.
TEST_F(TextureNoiseTest, TilesWithoutASeam) {
    const Bitmap bitmap = Generate(Noise(3));
    const int w = bitmap.width();
    const int h = bitmap.height();
    // The red channel is enough here, as blue runs opposite to it.
    auto step = [&](int x0, int y0, int x1, int y1) {
        return std::abs(bitmap.Pixel(x0, y0).r - bitmap.Pixel(x1, y1).r);
    };
    int inside = 0;
    int across = 0;
    for (int i = 0; i < h; ++i) {
        for (int x = 0; x + 1 < w; ++x) {
            inside = std::max(inside, step(x, i, x + 1, i));
        }
        // The right edge against the left edge of the same row, which become neighbours when the
        // picture repeats.
        across = std::max(across, step(w - 1, i, 0, i));
    }
    for (int x = 0; x < w; ++x) {
        // The bottom row against the top one, for repeats in the other direction.
        across = std::max(across, step(x, h - 1, x, 0));
    }
    // One step of slack, since channels are rounded to whole numbers.
    EXPECT_LE(across, inside + 1);
}

// Large pictures are painted in bands of rows on several threads; each band must land on its own
// rows, so a wide vertical gradient matches, column by column, one a single texel wide.
TEST(TextureBands, EveryRowOfALargePictureIsPaintedWhereItBelongs) {
    // Height and stops are the same at any width, so a row's colour must not depend on the width.
    auto gradient = [](int width) {
        return Json{{"kind", "gradient"},
                    {"size", {width, 512}},
                    {"stops", {"#ff0000", "#00ff00", "#0000ff"}}};
    };
    Bitmap wide;
    Bitmap narrow;
    std::string error;
    ASSERT_TRUE(testing_support::Into(GenerateTexture(gradient(96)), wide, error)) << error;
    ASSERT_TRUE(testing_support::Into(GenerateTexture(gradient(1)), narrow, error)) << error;
    // Mismatches are counted, not reported one by one: a misplaced band could spoil thousands of
    // the 96 * 512 = 49152 pixels.
    int wrong = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 96; ++x) {
            wrong += wide.Pixel(x, y) == narrow.Pixel(0, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Two pictures that are wrong in the same way would still match each other, so the end rows
    // are also held against known colours.
    EXPECT_EQ(Describe(wide.Pixel(50, 511)), Describe(kRed)) << "the first stop on the bottom row";
    EXPECT_EQ(Describe(wide.Pixel(50, 0)), Describe(kBlue));
}

struct BadTexture {
    std::string name;
    Json description;
    // Each must occur somewhere in the message: mostly the key in quotes, the bad value or a valid
    // choice. The rest of the wording is free to change.
    std::vector<std::string> fragments;
};

void PrintTo(const BadTexture& c, std::ostream* os) {
    *os << c.name;
}

class TextureBadDescriptionTest : public ::testing::TestWithParam<BadTexture> {};

TEST_P(TextureBadDescriptionTest, FailsSayingWhatIsWrongAndLeavesTheOutputAlone) {
    // A small green picture to start from, so that a write to the output on failure shows in its
    // size or pixels.
    const Bitmap before(3, 3, kGreen);
    Bitmap bitmap = before;
    std::string error;
    EXPECT_FALSE(testing_support::Into(GenerateTexture(GetParam().description), bitmap, error));
    for (const std::string& fragment : GetParam().fragments) {
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_EQ(bitmap.pixels(), before.pixels());
    // Content is checked without painting; the check must refuse what painting refuses, alike.
    const Status checked = CheckTexture(GetParam().description);
    // Fatal, so the message is read only from a check that did fail.
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), error);
}

const BadTexture kBadTextures[] = {
    {"NotAnObject", "stripes", {"object", "'kind'"}},
    {"NoKind", Json::object(), {"'kind'", "nothing", "gradient"}},
    {"UnknownKind", {{"kind", "zigzag"}}, {"zigzag", "stripes"}},
    {"SizeZero", {{"kind", "solid"}, {"size", 0}}, {"'size'", "4096", "got 0"}},
    {"SizeTooLarge", {{"kind", "solid"}, {"size", 5000}}, {"'size'", "5000"}},
    {"SizeFractional", {{"kind", "checker"}, {"size", 64.5}}, {"checker", "'size'"}},
    {"SizeOfThree", {{"kind", "solid"}, {"size", {8, 8, 8}}}, {"'size'", "[width, height]"}},
    {"HexTooShort", {{"kind", "solid"}, {"color", "#12345"}}, {"'color'", "#12345", "#rrggbb"}},
    {"HexNotHex", {{"kind", "solid"}, {"color", "#gg0000"}}, {"'color'", "#gg0000"}},
    {"FloatOutOfRange", {{"kind", "solid"}, {"color", {2, 0, 0, 1}}}, {"'color'", "0 to 1"}},
    {"TooFewChannels", {{"kind", "solid"}, {"color", {1, 0}}}, {"'color'"}},
    {"BadColourInList",
     {{"kind", "stripes"}, {"colors", {"#ff0000", "red"}}},
     {"'colors[1]'", "red"}},
    {"CheckerOfOneColour",
     {{"kind", "checker"}, {"colors", {"#ff0000"}}},
     {"'colors'", "2 colours"}},
    {"StripesNone", {{"kind", "stripes"}, {"count", 0}}, {"stripes", "'count'"}},
    {"StripesDirectionAndAngle",
     {{"kind", "stripes"}, {"direction", "vertical"}, {"angle", 30}},
     {"'angle'", "'direction'"}},
    {"StripesDiagonalDirection",
     {{"kind", "stripes"}, {"direction", "diagonal"}},
     {"'direction'", "horizontal"}},
    {"DotsWithoutSpacing", {{"kind", "dots"}, {"spacing", 0}}, {"dots", "'spacing'"}},
    {"DotsNegativeRadius", {{"kind", "dots"}, {"radius", -1}}, {"'radius'"}},
    {"NoiseFractionalSeed", {{"kind", "noise"}, {"seed", 1.5}}, {"noise", "'seed'"}},
    {"GradientWithoutStops", {{"kind", "gradient"}}, {"'stops'"}},
    {"GradientStopsOutOfOrder",
     {{"kind", "gradient"},
      {"stops",
       {{{"position", 0.6}, {"color", "#ff0000"}}, {{"position", 0.2}, {"color", "#0000ff"}}}}},
     {"'stops[1]'"}},
    {"GradientStopPastTheEnd",
     {{"kind", "gradient"}, {"stops", {{{"position", 1.5}, {"color", "#ff0000"}}}}},
     {"'stops[0]'"}},
    {"MisspeltKey", {{"kind", "solid"}, {"colour", "#ff0000"}}, {"'colour'", "color"}},
};

// Messages about lists name the element, counted from 0: with stops at 0.6 and then 0.2 it is
// 'stops[1]', the one that steps back. A misspelt key is refused rather than ignored, and the
// message must also hold the right spelling.
INSTANTIATE_TEST_SUITE_P(Cases, TextureBadDescriptionTest, ::testing::ValuesIn(kBadTextures),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
