#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

using testing_support::TempFolder;

// Every pixel different, with the alpha values that encoders like to get wrong.
Bitmap Sample(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pixel's index cut to a byte. Green, 255 - i, alone tells up to 256 pixels apart;
            // the largest sample here has 64. Alpha wraps too: pixel 9 gets 279 - 256 = 23.
            const auto i = static_cast<uint8_t>(y * width + x);
            bitmap.SetPixel(x, y,
                            {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(x * 40), static_cast<uint8_t>(i * 31)});
        }
    }
    return bitmap;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before anyone reads it. No bytes still make a file, of length zero.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators take the raw bytes and, unlike formatted reading, skip no
    // whitespace. A missing file gives an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// GoogleTest makes a new fixture for each test, so each has its own folder and no file is left
// over from another.
class BitmapFileTest : public ::testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(BitmapFileTest, PngRoundTripKeepsEveryPixel) {
    const Bitmap original = Sample(5, 3);
    const std::string path = folder.File("sample.png");
    ASSERT_TRUE(original.WritePng(path));

    Bitmap loaded;
    std::string error;
    ASSERT_TRUE(testing_support::Into(Bitmap::LoadPng(path), loaded, error)) << error;
    EXPECT_EQ(loaded.width(), 5);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(loaded.pixels(), original.pixels());
}

// Any other PNG reader must see row y = 0 at the top, or every picture the game writes (icons,
// screenshots) comes out upside down.
TEST_F(BitmapFileTest, TopRowIsTheFirstRowOfTheFile) {
    const Bitmap original = Sample(4, 3);
    const std::string path = folder.File("rows.png");
    ASSERT_TRUE(original.WritePng(path));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes the decoded data four bytes a pixel whatever the file holds;
    // channels receives the file's own count.
    unsigned char* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    const Rgba8 first{decoded[0], decoded[1], decoded[2], decoded[3]};
    // Row 2 starts after two rows of 4 pixels at 4 bytes each, at byte 32.
    const unsigned char* last = decoded + (2 * 4) * 4;
    const Rgba8 lastRowStart{last[0], last[1], last[2], last[3]};
    // Both pixels were copied out above, so the decoded memory can go before the comparisons.
    stbi_image_free(decoded);
    EXPECT_EQ(first, original.Pixel(0, 0));
    EXPECT_EQ(lastRowStart, original.Pixel(0, 2));
}

TEST_F(BitmapFileTest, WriteFailsWhereNoFileCanBeMade) {
    // Writing must not create the missing parent folder.
    EXPECT_FALSE(Sample(2, 2).WritePng(folder.File("missing-folder/out.png")));
    // The folder exists here, so it is the default-made bitmap itself that has to be refused.
    EXPECT_FALSE(Bitmap().WritePng(folder.File("empty.png")));
}

// One way to spoil a file. The second argument of make is the path of a valid PNG, not its
// contents, for cases that start from a good file.
struct BadPng {
    std::string name;
    // Writes the file at the path, or leaves it missing.
    std::function<void(const std::string& path, const std::string& validPng)> make;
    // Only a part of the expected message; the test also looks for the path in it.
    std::string fragment;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const BadPng& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BitmapBadPngTest : public BitmapFileTest, public ::testing::WithParamInterface<BadPng> {};

TEST_P(BitmapBadPngTest, FailsNamingTheFileAndKeepsTheOldPicture) {
    const std::string valid = folder.File("valid.png");
    ASSERT_TRUE(Sample(8, 8).WritePng(valid));
    const std::string path = folder.File("broken.png");
    GetParam().make(path, valid);

    const Bitmap before = Sample(2, 2);
    // Starts with a picture so that a failed load which clears or half fills its target is
    // noticed.
    Bitmap bitmap = before;
    std::string error;
    EXPECT_FALSE(testing_support::Into(Bitmap::LoadPng(path), bitmap, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    EXPECT_EQ(bitmap.width(), 2);
    EXPECT_EQ(bitmap.pixels(), before.pixels());
}

const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A PNG of only its signature and header: 8-bit RGBA of the given size, whose CRC the header
// scan does not check.
std::function<void(const std::string&, const std::string&)> HeaderOnly(std::uint32_t width,
                                                                       std::uint32_t height) {
    // The sizes are captured by value because the function lives on in the table after this call
    // returns.
    return [width, height](const std::string& path, const std::string&) {
        std::vector<unsigned char> bytes(std::begin(kSignature), std::end(kSignature));
        // The chunk's length, 13, counts only its data: four bytes each for width and height, and
        // five more below.
        const unsigned char chunk[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        bytes.insert(bytes.end(), std::begin(chunk), std::end(chunk));
        for (const std::uint32_t side : {width, height}) {
            // PNG stores numbers with the highest byte first: 4097 becomes 0, 0, 16, 1.
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<unsigned char>(side >> shift));
            }
        }
        // Bit depth 8 and colour type 6 (RGBA), three zero method bytes, then four zeros in the
        // place of the CRC.
        const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
        bytes.insert(bytes.end(), std::begin(rest), std::end(rest));
        WriteFile(path, bytes);
    };
}

const BadPng kBadPngs[] = {
    {"Missing", [](const std::string&, const std::string&) {}, "no such file"},
    {"Folder",
     [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); },
     "is a folder"},
    {"Empty", [](const std::string& path, const std::string&) { WriteFile(path, {}); }, "empty"},
    {"NotAPng",
     [](const std::string& path, const std::string&) {
         WriteFile(path, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
     },
     "not a PNG"},
    {"GarbageAfterSignature",
     [](const std::string& path, const std::string&) {
         // Made at its full size: growing it by an insert, GCC 12 at -O3 warns of a copy out of
         // bounds inside the vector (a false -Warray-bounds), which stops a Release build.
         std::vector<unsigned char> bytes(std::size(kSignature) + 64, 0xab);
         std::copy(std::begin(kSignature), std::end(kSignature), bytes.begin());
         WriteFile(path, bytes);
     },
     "corrupt"},
    {"Truncated",
     [](const std::string& path, const std::string& valid) {
         std::vector<unsigned char> bytes = ReadFile(valid);
         bytes.resize(bytes.size() / 2);
         WriteFile(path, bytes);
     },
     "corrupt"},
    // Larger than a texture may be: refused from the header, before decoding allocates for it.
    {"Huge", HeaderOnly(16384, 16384), "more than the 4096x4096"},
    {"OneTooWide", HeaderOnly(4097, 1), "more than the 4096x4096"},
    {"OneTooTall", HeaderOnly(1, 4097), "more than the 4096x4096"},
    // At the limit the header passes, and the missing pixels are what is wrong.
    {"LargestWithoutPixels", HeaderOnly(4096, 4096), "corrupt"},
};

INSTANTIATE_TEST_SUITE_P(Files, BitmapBadPngTest, ::testing::ValuesIn(kBadPngs),
                         [](const auto& info) { return info.param.name; });

TEST(Bitmap, FlipVerticallyReversesTheRows) {
    // Covers a single row, which has no partner, and odd and even heights: of 3 rows the outer two
    // swap and the middle one stays.
    for (int height : {1, 2, 3, 4}) {
        SCOPED_TRACE("height " + std::to_string(height));
        const Bitmap original = Sample(3, height);
        Bitmap flipped = original;
        flipped.FlipVertically();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(flipped.Pixel(x, y), original.Pixel(x, height - 1 - y));
            }
        }
    }
}

TEST(BitmapTest, MakingOpaqueSetsEveryAlphaAndKeepsTheColours) {
    Bitmap picture(3, 2, Rgba8{10, 20, 30, 0});
    // Alpha starts at 0 in the other pixels and at 137 here, so both clear and half-clear pixels
    // must end at 255 with their colours unchanged.
    picture.SetPixel(1, 1, Rgba8{200, 100, 50, 137});
    picture.MakeOpaque();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(picture.Pixel(x, y).a, 255) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.Pixel(1, 1), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(picture.Pixel(0, 0), (Rgba8{10, 20, 30, 255}));
}

TEST(BitmapTest, HalvingAveragesEachTwoByTwoRoundedAndStopsAtOnePixel) {
    // The four pixels under each half-size pixel: means of 0.25 and 1.25 round down.
    Bitmap picture(4, 2);
    // The first block has a single alpha of 1, mean 1/4; the second has three ones and a two, mean
    // 5/4.
    const Rgba8 quarter[4][4] = {
        {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}},
    };
    const int corner[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 4; ++i) {
            // Block 1 starts at x = 2, so its last corner, (1, 1), lands on pixel (3, 1).
            picture.SetPixel(2 * half + corner[i][0], corner[i][1], quarter[half][i]);
        }
    }
    const Bitmap half = picture.HalfSize();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.Pixel(0, 0), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(half.Pixel(1, 0), (Rgba8{1, 1, 1, 1}));

    // A height of 1 cannot shrink further, so only the two pixels side by side are averaged: green
    // gives (100 + 200) / 2 = 150.
    Bitmap stripe(2, 1);
    stripe.SetPixel(0, 0, {0, 100, 255, 255});
    stripe.SetPixel(1, 0, {1, 200, 0, 255});
    const Bitmap dot = stripe.HalfSize();
    ASSERT_EQ(dot.width(), 1);
    ASSERT_EQ(dot.height(), 1);
    EXPECT_EQ(dot.Pixel(0, 0), (Rgba8{1, 150, 128, 255}));  // 0.5 and 127.5 round up
    // A single pixel halves to itself, so repeated halving never reaches an empty picture.
    const Bitmap last = dot.HalfSize();
    EXPECT_EQ(last.width(), 1);
    EXPECT_EQ(last.height(), 1);
    EXPECT_EQ(last.Pixel(0, 0), dot.Pixel(0, 0));
}

}  // namespace
}  // namespace engine
