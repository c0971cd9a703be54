#include "game/tools/zip_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::ZipUtil;

// The archive helpers are kept as empty operations: nothing they are given may reach the disk,
// and nothing on the disk may change because of them.
class ZipUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        std::error_code ec;
        // Repeats until create_directory reports a folder made by this call, so the listing starts
        // from nothing but the files written below.
        do {
            root_ = fs::temp_directory_path() /
                    ("cakerun-zip-" + std::to_string(random()) + "-" + std::to_string(random()));
        } while (!fs::create_directory(root_, ec));
        fs::create_directory(root_ / "icons");
        Write(root_ / "icons" / "Cake1.png", "cake");
        Write(root_ / "icons" / "Pot1.png", "pot");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static void Write(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }

    // Every path under the root with the size of each file.
    std::set<std::string> Listing() const {
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            std::string line = fs::relative(entry.path(), root_).generic_string();
            if (entry.is_regular_file()) {
                // Two appends, not `" " + ...`: GCC 12 at -O3 takes that for an overlapping
                // copy (GCC bug 105329, a false -Wrestrict in std::string).
                line += ' ';
                line += std::to_string(entry.file_size());
            }
            entries.insert(line);
        }
        return entries;
    }

    std::string In(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
};

TEST_F(ZipUtilTest, ZippingAndUnzippingLeaveTheDiskAsItWas) {
    const std::set<std::string> before = Listing();
    ZipUtil::Zip(In("icons.zip"), {In("icons/Cake1.png"), In("icons/Pot1.png")});
    EXPECT_EQ(Listing(), before);
    // The archive was not created by the call above, so this one gets a path with no file behind
    // it and must still not make the target folder.
    ZipUtil::Unzip(In("icons.zip"), In("unpacked"));
    EXPECT_EQ(Listing(), before);
}

TEST_F(ZipUtilTest, BadInputIsIgnoredToo) {
    // Written before the snapshot, so "broken.zip 18" is part of what has to stay the same.
    Write(root_ / "broken.zip", "this is no archive");
    const std::set<std::string> before = Listing();
    ZipUtil::Unzip(In("broken.zip"), In("icons"));
    // The target has two missing levels; creating either of them would add an entry to the
    // listing.
    ZipUtil::Unzip(In("missing.zip"), In("nowhere/deeper"));
    ZipUtil::Unzip("", "");
    ZipUtil::Zip(In("nowhere/out.zip"), {In("missing.png")});
    ZipUtil::Zip("", {});
    EXPECT_EQ(Listing(), before);
}

// An existing folder, a missing one and empty paths all give no value, which callers can tell
// apart from an empty list.
TEST_F(ZipUtilTest, ZipDirectoryContentsGivesNoListForAnyInput) {
    const std::set<std::string> before = Listing();
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents(In("icons.zip"), In("icons")).has_value());
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents(In("icons.zip"), In("missing")).has_value());
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents("", "").has_value());
    EXPECT_EQ(Listing(), before);
}

}  // namespace
