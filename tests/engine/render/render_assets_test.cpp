#include "engine/render/render_assets.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// Counts the opens of one file from the kernel's notices: opens the code under test makes
// through any library, with nothing to stub. Each open is followed by its close, so no two
// notices in a row are alike and none is merged.
class OpenCounter {
  public:
    // The file must already exist, since the watch is put on it here; otherwise watch_ is -1. The
    // non-blocking flag makes a read on an empty queue fail at once, which is how Opens() knows it
    // is done.
    explicit OpenCounter(const std::string& file)
        : fd_(inotify_init1(IN_NONBLOCK)),
          watch_(inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_CLOSE_NOWRITE)) {}
    // Closing the descriptor removes its watch as well.
    ~OpenCounter() { close(fd_); }
    // A copy would close the same descriptor a second time.
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool watching() const { return watch_ >= 0; }

    // Empties the queue as it counts, so a second call would report only the opens made since the
    // first.
    int Opens() {
        // Aligned because the bytes are read in place as inotify_event structures.
        alignas(inotify_event) char buffer[4096];
        int opens = 0;
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                // Records vary in length: an optional name of `len` bytes follows the fixed part,
                // and stepping by the structure alone could land inside it.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

  private:
    // Has to stay above watch_: members are initialised in the order of declaration, and the watch
    // is added to this descriptor.
    int fd_;
    int watch_;
};

class RenderAssetsTest : public ::testing::Test {
  protected:
    void Open() {
        folder_.Write("project.json", R"({ "tags": [], "layers": {}, "scenes": [] })");
        std::string error;
        database_ = testing_support::ValueOr(AssetDatabase::Open(folder_.Path()), error);
        ASSERT_TRUE(database_) << error;
        // What is found, not checked, loads from the running game's content.
        world_.Provide<ContentFolder>(database_.get());
    }
    // Materials Materials/M0.. naming one texture.
    void WriteMaterials(int count, const std::string& texture) {
        for (int i = 0; i < count; ++i) {
            folder_.Write("Materials/M" + std::to_string(i) + ".json",
                          R"({ "texture": ")" + texture + R"(" })");
        }
    }
    // Opens of the picture while a fresh RenderAssets checks `count` materials naming it and
    // then draws each.
    int OpensForMaterials(int count) {
        RenderAssets assets;
        OpenCounter counter(picture_);
        EXPECT_TRUE(counter.watching());
        for (int i = 0; i < count; ++i) {
            const Status checked =
                assets.CheckMaterial(database_.get(), "Materials/M" + std::to_string(i));
            EXPECT_TRUE(checked) << checked.error();
            EXPECT_NE(assets.FindMaterial("Materials/M" + std::to_string(i)), nullptr);
            EXPECT_NE(assets.FindBitmap("Textures/Pic"), nullptr);
        }
        return counter.Opens();
    }

    // The picture with a header that reads and pixels that do not.
    void WriteCorruptPicture() {
        std::filesystem::create_directories(folder_.File("Textures"));
        ASSERT_TRUE(Bitmap(16, 16, Rgba8{0, 200, 0, 255}).WritePng(picture_));
        std::ifstream in(picture_, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::size_t data = bytes.find("IDAT");
        ASSERT_NE(data, std::string::npos);
        bytes.replace(data + 4, 2, "\xff\xff");
        folder_.Write("Textures/Pic.png", bytes);
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<AssetDatabase> database_;
    World world_;
    // Has to stay below folder_, which must be constructed before its File() is called here.
    std::string picture_ = folder_.File("Textures/Pic.png");
};

TEST_F(RenderAssetsTest, OnePictureNamedByManyMaterialsIsOpenedAsOftenAsForOne) {
    std::filesystem::create_directories(folder_.File("Textures"));
    // Written before the counter exists, both because the watch needs the file and so that this
    // open is not counted.
    ASSERT_TRUE(Bitmap(4, 4, Rgba8{255, 0, 0, 255}).WritePng(picture_));
    WriteMaterials(12, "Textures/Pic");
    Open();
    // The number for one material is measured and not written down, as a library may open a file
    // more than once. It must be above zero, or a counter that sees nothing would pass with 0
    // equal to 0.
    const int forOne = OpensForMaterials(1);
    EXPECT_GT(forOne, 0) << "the counter saw no open at all";
    EXPECT_EQ(OpensForMaterials(12), forOne);
}

// A way to put something unusable at the picture's path, and the words the error must give as the
// reason.
struct BadPicture {
    std::string name;
    std::function<void(const std::string& picture)> make;
    std::string fragment;
};

void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface because RenderAssetsTest is already a Test;
// TestWithParam would bring in that base a second time.
class RenderAssetsBadPictureTest : public RenderAssetsTest,
                                   public ::testing::WithParamInterface<BadPicture> {};

// The start-up check decodes the picture, so a bad one stops the level before its first frame.
TEST_P(RenderAssetsBadPictureTest, FailsTheMaterialCheckNamingMaterialAndPicture) {
    std::filesystem::create_directories(folder_.File("Textures"));
    GetParam().make(picture_);
    WriteMaterials(1, "Textures/Pic");
    Open();
    RenderAssets assets;
    const Status checked = assets.CheckMaterial(database_.get(), "Materials/M0");
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.error().find("M0.json"), std::string::npos) << checked.error();
    EXPECT_NE(checked.error().find(picture_), std::string::npos) << checked.error();
    EXPECT_NE(checked.error().find(GetParam().fragment), std::string::npos) << checked.error();
    EXPECT_EQ(assets.FindBitmap("Textures/Pic"), nullptr);
}

// The oversized picture contains zero bytes, so its length of 33 is passed along; without it the
// string would end at the first zero. The 33 are 8 for the signature and 25 for the header chunk,
// enough to state a size of 8192, twice what is allowed on each side.
const BadPicture kBadPictures[] = {
    {"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder"},
    {"NotAPng", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "GIF89a"; },
     "not a PNG"},
    {"TooLarge",
     [](const std::string& p) {
         // The signature and a header of 8192 x 8192 RGBA, with no pixels.
         std::ofstream(p, std::ios::binary) << std::string(
             "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0"
             "\0\0\0\0",
             33);
     },
     "more than the 4096x4096"},
};

// A picture whose header reads but whose pixels do not: the check takes it, the decoding of
// everything checked stops on it.
// Which folders' pictures wait for their first draw, and whether the broken one stops the
// start-up or is logged and drawn as the placeholder when it is first wanted.
struct WaitCase {
    std::string name;
    std::vector<std::string_view> later;
    bool stopsStartUp;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderAssetsWaitTest : public RenderAssetsTest,
                             public ::testing::WithParamInterface<WaitCase> {};

// A picture whose header reads but whose pixels do not: the check takes it; the decoding of
// everything checked stops on it, unless its folder waits, and then its first use names it.
TEST_P(RenderAssetsWaitTest, PixelsThatDoNotDecodeStopTheStartUpOrShowThePlaceholder) {
    WriteCorruptPicture();
    WriteMaterials(1, "Textures/Pic");
    Open();
    RenderAssets assets;
    const Status checked = assets.CheckMaterial(database_.get(), "Materials/M0");
    ASSERT_TRUE(checked) << checked.error();
    testing_support::LogCapture log;
    const Status decoded = assets.DecodeChecked(GetParam().later);
    if (GetParam().stopsStartUp) {
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().find(picture_), std::string::npos) << decoded.error();
        EXPECT_NE(decoded.error().find("corrupt PNG"), std::string::npos) << decoded.error();
        EXPECT_EQ(assets.FindBitmap("Textures/Pic"), nullptr);
        return;
    }
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(log.Lines().empty()) << "decoded before it was wanted";
    const Bitmap* first = assets.FindBitmap("Textures/Pic");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 1);
    EXPECT_EQ(first->height(), 1);
    EXPECT_EQ(first->Pixel(0, 0), RenderAssets::kPlaceholder);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(picture_)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("corrupt PNG")) << log.Lines()[0];
    // Reported once: the placeholder is kept as the picture.
    EXPECT_EQ(assets.FindBitmap("Textures/Pic"), first);
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RenderAssetsWaitTest,
    ::testing::Values(WaitCase{"NoneWaits", {}, true},
                      WaitCase{"AnotherFolderWaits", {"Textures/Icons/"}, true},
                      WaitCase{"ANameThatOnlyBeginsTheSame", {"Textures/Pi/"}, true},
                      WaitCase{"ItsFolderWaits", {"Textures/"}, false},
                      WaitCase{"ItsFolderAmongOthers", {"Icons/", "Textures/"}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderAssetsTest, PicturesDecodedTogetherOrOnFirstUseEachKeepTheirOwnPixels) {
    std::filesystem::create_directories(folder_.File("Textures"));
    constexpr int Count = 24;
    for (int i = 0; i < Count; ++i) {
        const Rgba8 colour{static_cast<uint8_t>(i * 10), static_cast<uint8_t>(255 - i), 7, 255};
        ASSERT_TRUE(Bitmap(8 + i, 8, colour)
                        .WritePng(folder_.File("Textures/P" + std::to_string(i) + ".png")));
        folder_.Write("Materials/M" + std::to_string(i) + ".json",
                      R"({ "texture": "Textures/P)" + std::to_string(i) + R"(" })");
    }
    Open();
    RenderAssets assets;
    for (int i = 0; i < Count; ++i) {
        ASSERT_TRUE(assets.CheckMaterial(database_.get(), "Materials/M" + std::to_string(i)));
    }
    // P1 and P10 to P19 wait for their first use, which must find their own pixels too.
    const std::string_view later[] = {"Textures/P1"};
    const Status decoded = assets.DecodeChecked(later);
    ASSERT_TRUE(decoded) << decoded.error();
    for (int i = 0; i < Count; ++i) {
        const Bitmap* picture = assets.FindBitmap("Textures/P" + std::to_string(i));
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_EQ(picture->width(), 8 + i);
        EXPECT_EQ(picture->Pixel(3, 3).r, i * 10);
        EXPECT_EQ(picture->Pixel(3, 3).g, 255 - i);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, RenderAssetsBadPictureTest, ::testing::ValuesIn(kBadPictures),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
