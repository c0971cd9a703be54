#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/log_capture.h"
#include "support/temp_folder.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;
using prefs_test::LogCapture;
using testing_support::TempFolder;

Result<DataFolderLock> TakeFolder(const std::string& folder) {
    return DataFolderLock::Take(folder, folder + "/settings.db");
}

// flock locks belong to an open file, not to a process, so two locks taken here contend just as
// two games would.
TEST(PrefsDataFolderLockTest, OneHolderPerFolderUntilItLetsGo) {
    LogCapture log;
    TempFolder root;
    const std::string folder = root.File("data/nested");
    {
        Result<DataFolderLock> first = TakeFolder(folder);
        ASSERT_TRUE(first.ok()) << first.error();
        EXPECT_TRUE(first->held());
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a missing folder is made";

        const Result<DataFolderLock> second = TakeFolder(folder);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("another cakerun"), std::string::npos) << second.error();
        EXPECT_NE(second.error().find(folder), std::string::npos) << second.error();

        const Result<DataFolderLock> elsewhere = TakeFolder(root.File("other"));
        EXPECT_TRUE(elsewhere.ok() && elsewhere->held()) << "folders do not share a lock";

        DataFolderLock moved = std::move(*first);
        EXPECT_TRUE(moved.held());
        EXPECT_FALSE(TakeFolder(folder).ok()) << "a moved lock is still held";
    }
    const Result<DataFolderLock> after = TakeFolder(folder);
    EXPECT_TRUE(after.ok() && after->held()) << "the lock goes with its holder";
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

// The store's own file is locked, so neither a deleted lock file nor a second path to the same
// file lets a second game in; it is told which real file is taken.
TEST(PrefsDataFolderLockTest, TheStoreFileItselfKeepsASecondGameOut) {
    LogCapture log;
    TempFolder root;
    const std::string folder = root.File("data");
    const std::string real = fs::canonical(root.Path()).string() + "/data/settings.db";
    struct Way {
        const char* name;
        std::function<std::string()> secondFolder;
    };
    const Way ways[] = {
        {"the lock file deleted",
         [&] {
             fs::remove(folder + "/cakerun.lock");
             return folder;
         }},
        {"another folder whose store links to this one",
         [&] {
             const std::string other = root.File("other");
             fs::create_directories(other);
             fs::create_symlink(real, other + "/settings.db");
             return other;
         }},
        {"a link to the folder",
         [&] {
             const std::string linked = root.File("linked");
             fs::create_directory_symlink(folder, linked);
             fs::remove(folder + "/cakerun.lock");
             return linked;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::string second;
        {
            Result<DataFolderLock> first = TakeFolder(folder);
            ASSERT_TRUE(first.ok()) << first.error();
            EXPECT_TRUE(fs::is_regular_file(folder + "/settings.db")) << "the store file is made";
            second = way.secondFolder();
            const Result<DataFolderLock> refused = TakeFolder(second);
            ASSERT_FALSE(refused.ok());
            EXPECT_NE(refused.error().find(
                          "another cakerun is already playing on the settings store " + real),
                      std::string::npos)
                << refused.error();
            EXPECT_EQ(fs::file_size(real), 0u) << "the lock writes nothing into the store";
        }
        EXPECT_TRUE(TakeFolder(second).ok()) << "the lock goes with its holder";
        fs::remove(root.File("other/settings.db"));
        fs::remove(root.File("linked"));
    }
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

TEST(PrefsDataFolderLockTest, AFolderThatCannotHoldALockDoesNotStopTheGame) {
    LogCapture log;
    TempFolder root;
    // A file where the folder should be stops even root, unlike permission bits.
    const std::string blocker = root.Write("blocker", "in the way");
    const Result<DataFolderLock> lock = TakeFolder(blocker + "/data");
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_FALSE(lock->held());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(blocker), std::string::npos) << log.Warnings()[0];
}

}  // namespace
}  // namespace engine::platform
