/*
 * Checks that a data folder has one holder at a time, and that a folder which cannot be locked
 * does not count as taken. Take has three outcomes here: a held lock, an error when another holder
 * has the folder, and a success that holds nothing and logs one warning. Callers therefore need
 * both ok() and held() to know whether they own the folder.
 */
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/log_capture.h"
#include "support/temp_folder.h"

namespace engine::platform {
namespace {

using prefs_test::LogCapture;
using testing_support::TempFolder;

// flock locks belong to an open file, not to a process, so two locks taken here contend just as
// two games would.
TEST(PrefsDataFolderLockTest, OneHolderPerFolderUntilItLetsGo) {
    LogCapture log;
    TempFolder root;
    const std::string folder = root.File("data/nested");
    {
        // Not const, because the lock is moved out of it further down.
        Result<DataFolderLock> first = DataFolderLock::Take(folder);
        ASSERT_TRUE(first.ok()) << first.error();
        EXPECT_TRUE(first->held());
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a missing folder is made";

        const Result<DataFolderLock> second = DataFolderLock::Take(folder);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("another cakerun"), std::string::npos) << second.error();
        EXPECT_NE(second.error().find(folder), std::string::npos) << second.error();

        const Result<DataFolderLock> elsewhere = DataFolderLock::Take(root.File("other"));
        EXPECT_TRUE(elsewhere.ok() && elsewhere->held()) << "folders do not share a lock";

        // Ownership passes to moved, which is the one that must release the folder at the end of
        // this block.
        DataFolderLock moved = std::move(*first);
        EXPECT_TRUE(moved.held());
        EXPECT_FALSE(DataFolderLock::Take(folder).ok()) << "a moved lock is still held";
    }
    const Result<DataFolderLock> after = DataFolderLock::Take(folder);
    EXPECT_TRUE(after.ok() && after->held()) << "the lock goes with its holder";
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

TEST(PrefsDataFolderLockTest, AFolderThatCannotHoldALockDoesNotStopTheGame) {
    LogCapture log;
    TempFolder root;
    // A file where the folder should be stops even root, unlike permission bits.
    const std::string blocker = root.Write("blocker", "in the way");
    // The path runs through a regular file, so the folder cannot be created.
    const Result<DataFolderLock> lock = DataFolderLock::Take(blocker + "/data");
    ASSERT_TRUE(lock.ok()) << lock.error();
    EXPECT_FALSE(lock->held());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(blocker), std::string::npos) << log.Warnings()[0];
}

}  // namespace
}  // namespace engine::platform
