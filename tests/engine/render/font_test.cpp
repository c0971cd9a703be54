#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

const std::string kShippedFont = std::string(CAKERUN_CONTENT_DIR) + "/Fonts/DejaVuSans-Bold.ttf";

// Stream buffer iterators take the raw bytes and skip no whitespace. A file that does not open
// gives an empty result, not an error.
Bytes ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before a
// test loads the file.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// TrueType numbers are big-endian: the bytes 0, 0, 1, 2 read as 258. The caller must make sure
// that `at + 3` is inside the data.
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// The offset of a table's directory record in a TrueType file.
std::size_t RecordOf(const Bytes& font, const std::string& tag) {
    const std::size_t tables = (std::size_t{font[4]} << 8) | font[5];
    for (std::size_t i = 0; i < tables; ++i) {
        // The directory follows a 12-byte header in records of 16 bytes: tag, checksum, offset at
        // +8 and length at +12. The third record, i = 2, starts at byte 44.
        const std::size_t record = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<std::ptrdiff_t>(record),
                        font.begin() + static_cast<std::ptrdiff_t>(record + 4)) == tag) {
            return record;
        }
    }
    // A fatal assertion needs a function returning void, so this marks the test as failed and lets
    // it run on.
    ADD_FAILURE() << "the shipped font has no " << tag << " table";
    return 0;
}

// Points a table's directory record past the end of the file.
Bytes WithTablePastTheEnd(Bytes font, const std::string& tag) {
    const std::size_t record = RecordOf(font, tag);
    // The length in the record stays as it was; with the start 4096 bytes beyond the end, no byte
    // of the table lies in the file.
    const std::uint32_t past = static_cast<std::uint32_t>(font.size()) + 4096;
    for (int k = 0; k < 4; ++k) {
        font[record + 8 + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(past >> (24 - 8 * k));
    }
    return font;
}

// Cut inside the named table: the file ends halfway through it.
Bytes CutInside(Bytes font, const std::string& tag) {
    const std::size_t record = RecordOf(font, tag);
    // The offset and length are read before the resize takes effect. A table at 1000 that is 300
    // long leaves a file of 1150 bytes, and whatever lay after it is gone too.
    font.resize(ReadU32(font, record + 8) + ReadU32(font, record + 12) / 2);
    return font;
}

Bytes CutAt(Bytes font, std::size_t size) {
    font.resize(size);
    return font;
}

struct BadFont {
    std::string name;
    std::function<Bytes(const Bytes& shipped)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const BadFont& c, std::ostream* os) {
    *os << c.name;
}

struct FitCase {
    std::string name;
    std::string text;
    float width;
    TextAnchor alignment;
    bool shrinks;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FontFitTest : public ::testing::TestWithParam<FitCase> {
  protected:
    static void SetUpTestSuite() {
        font_ = new Font();
        ASSERT_TRUE(font_->Load(kShippedFont));
    }
    static void TearDownTestSuite() { delete font_; }

    static Font* font_;
};

Font* FontFitTest::font_ = nullptr;

// A string that fits keeps its size; one too wide is laid out smaller, its ink (not only its
// advances) inside the box and filling most of its width, however it is aligned.
TEST_P(FontFitTest, AStringTooWideShrinksUntilItsInkFitsTheWidth) {
    const FitCase c = GetParam();
    constexpr float Size = 124.0f;
    const float fitted = font_->FittedSize(c.text, Size, c.width);
    if (!c.shrinks) {
        EXPECT_EQ(fitted, Size);
        return;
    }
    EXPECT_LT(fitted, Size);
    const std::vector<Font::Quad> quads =
        font_->Layout(c.text, fitted, {0.0f, 0.0f, c.width, 200.0f}, c.alignment);
    ASSERT_FALSE(quads.empty());
    float left = c.width;
    float right = 0.0f;
    for (const Font::Quad& q : quads) {
        left = std::min(left, q.screen.x);
        right = std::max(right, q.screen.x + q.screen.width);
    }
    EXPECT_GE(left, -1e-3f);
    EXPECT_LE(right, c.width + 1e-3f);
    EXPECT_GT(right - left, 0.9f * c.width) << "no smaller than it needs to be";
}

INSTANTIATE_TEST_SUITE_P(
    Strings, FontFitTest,
    ::testing::Values(
        FitCase{"AShortCount", "$0", 316.0f, TextAnchor::MiddleCenter, false},
        FitCase{"ALongCountCentred", "$888.89K", 316.0f, TextAnchor::MiddleCenter, true},
        FitCase{"ALongCountToTheLeft", "$888.89K", 316.0f, TextAnchor::MiddleLeft, true},
        FitCase{"ALongCountToTheRight", "$888888", 264.0f, TextAnchor::MiddleRight, true},
        FitCase{"TheWidestOfTwoLines", "$1\n$888.89K", 316.0f, TextAnchor::UpperCenter, true},
        FitCase{"NoBoxAtAll", "$888.89K", 0.0f, TextAnchor::MiddleCenter, false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

class FontTest : public ::testing::Test {
  protected:
    testing_support::TempFolder folder;
};

TEST_F(FontTest, TheShippedFontBakesEveryCharacter) {
    Font font;
    const Status loaded = font.Load(kShippedFont);
    ASSERT_TRUE(loaded) << loaded.error();
    const float one = font.Measure("W", 72.0f);
    EXPECT_GT(one, 20.0f);
    // Width adds up per character and scales with the size in a straight line, so both checks
    // derive from the one measured W.
    EXPECT_NEAR(font.Measure("WW", 72.0f), 2.0f * one, 0.01f);
    EXPECT_NEAR(font.Measure("W", 36.0f), one / 2.0f, 0.01f);
    const std::vector<Font::Quad> quads =
        font.Layout("Hi", 72.0f, {0, 0, 400, 100}, TextAnchor::UpperLeft);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_LT(quads[0].screen.x + quads[0].screen.width, quads[1].screen.x + 1.0f);
    // The atlas holds ink where the first glyph's box says.
    const std::vector<std::uint8_t>& atlas = font.atlas();
    const auto size = static_cast<std::size_t>(font.atlasSize());
    // The column through the middle of the H, in texels: texture coordinates are fractions of the
    // square atlas, so a box from 0.25 to 0.5 in an atlas of 1024 gives column 384.
    const auto u = static_cast<std::size_t>((quads[0].uvMin.x + quads[0].uvMax.x) * 0.5f *
                                            static_cast<float>(size));
    std::size_t inked = 0;
    for (std::size_t y = 0; y < size; ++y) {
        inked += atlas[y * size + u] > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 10u);
}

class FontBadFileTest : public FontTest, public ::testing::WithParamInterface<BadFont> {};

TEST_P(FontBadFileTest, IsOneLineNamingTheFileAndKeepsTheFontBefore) {
    Font font;
    ASSERT_TRUE(font.Load(kShippedFont));
    const float before = font.Measure("W", 72.0f);
    const std::string path = folder.File("Broken.ttf");
    WriteAll(path, GetParam().make(ReadAll(kShippedFont)));

    const Status loaded = font.Load(path);
    ASSERT_FALSE(loaded);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the path.
    EXPECT_EQ(loaded.error().rfind(path + ": ", 0), 0u) << loaded.error();
    EXPECT_GT(loaded.error().size(), path.size() + 2);
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
    // Exact equality is meant: the same font must do the same arithmetic, so any difference shows
    // that the failed load changed something.
    EXPECT_EQ(font.Measure("W", 72.0f), before);
}

const BadFont kBadFonts[] = {
    {"Empty", [](const Bytes&) { return Bytes{}; }},
    {"OneByte", [](const Bytes& f) { return CutAt(f, 1); }},
    {"OnlyTheHeader", [](const Bytes& f) { return CutAt(f, 12); }},
    {"InsideTheTableDirectory", [](const Bytes& f) { return CutAt(f, 100); }},
    {"InsideCmap", [](const Bytes& f) { return CutInside(f, "cmap"); }},
    {"InsideGlyf", [](const Bytes& f) { return CutInside(f, "glyf"); }},
    {"InsideHead", [](const Bytes& f) { return CutInside(f, "head"); }},
    {"InsideLoca", [](const Bytes& f) { return CutInside(f, "loca"); }},
    {"GlyfPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "glyf"); }},
    {"HheaPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "hhea"); }},
    {"HmtxPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "hmtx"); }},
    {"MaxpPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "maxp"); }},
    {"LocaPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "loca"); }},
    {"HeadPastTheEnd", [](const Bytes& f) { return WithTablePastTheEnd(f, "head"); }},
    {"Text", [](const Bytes&) { return Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}; }},
};

INSTANTIATE_TEST_SUITE_P(Files, FontBadFileTest, ::testing::ValuesIn(kBadFonts),
                         [](const auto& info) { return info.param.name; });

TEST_F(FontTest, AFolderOrAMissingFileIsNamedAsSuch) {
    Font font;
    const Status folderLoad = font.Load(folder.Path());
    ASSERT_FALSE(folderLoad);
    EXPECT_NE(folderLoad.error().find("is a folder"), std::string::npos) << folderLoad.error();
    const Status missing = font.Load(folder.File("Missing.ttf"));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("no such file"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace engine
