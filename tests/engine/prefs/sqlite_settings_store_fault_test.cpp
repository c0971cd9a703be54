#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/prefs/log_capture.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "support/file_bytes.h"
#include "support/nobody_child.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::LogCapture;
using testing_support::BecomeNobody;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

constexpr int kCoins = 4242;

// A fault of the moment, brought about inside a child process so that it dies with it. Limits
// and permissions are the system's own; root, whom permissions do not stop, becomes nobody.
struct PassingFault {
    const char* name;
    std::function<bool(const std::string& folder, const std::string& path)> bringAbout;
    // Whether the stored values can still be read while the fault lasts.
    bool readable;
};

void PrintTo(const PassingFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The lowest descriptor not in use: with a limit of n + k, k more files can be opened.
rlim_t LowestFreeDescriptor() {
    const int probe = open("/dev/null", O_RDONLY);
    close(probe);
    return static_cast<rlim_t>(probe);
}

bool LimitDescriptors(rlim_t more) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = LowestFreeDescriptor() + more;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

const PassingFault kPassingFaults[] = {
    {"FullDiskForTheSharedMemory",
     [](const std::string&, const std::string&) {
         // Every write past the first byte of a file fails, as on a full disk.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 1;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     true},
    {"OneDescriptorLeftForTheDatabaseOnly",
     [](const std::string&, const std::string&) { return LimitDescriptors(1); }, true},
    {"NoDescriptorLeft", [](const std::string&, const std::string&) { return LimitDescriptors(0); },
     false},
    {"FileThePlayerMayNotOpen",
     [](const std::string& folder, const std::string& path) {
         return chmod(folder.c_str(), 0755) == 0 && chmod(path.c_str(), 0) == 0 && BecomeNobody();
     },
     false},
    {"ReadOnlyFolder",
     [](const std::string& folder, const std::string& path) {
         return chmod(path.c_str(), 0444) == 0 && chmod(folder.c_str(), 0555) == 0 &&
                BecomeNobody();
     },
     true},
    {"HeldExclusivelyByAnotherConnection",
     [](const std::string&, const std::string& path) {
         // Left open until the child exits.
         sqlite3* holder = nullptr;
         return sqlite3_open(path.c_str(), &holder) == SQLITE_OK &&
                sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
     },
     true},
};

// What the store opened in the child showed, before the child wrote over what it read.
struct Seen {
    int broughtAbout = 0;
    int isSqlite = 0;
    int coins = 0;
    float volume = 0.0f;
    int warnings = 0;
    char firstWarning[512] = {};
};

class PrefsPassingFaultTest : public ::testing::TestWithParam<PassingFault> {
  protected:
    // Opens the store in a child process under the fault, plays a little on it and reports.
    Seen OpenUnderFault() {
        int report[2];
        if (pipe(report) != 0) {
            ADD_FAILURE() << "pipe failed";
            return {};
        }
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            Seen seen;
            LogCapture log;
            seen.broughtAbout = GetParam().bringAbout(folder.Path(), path) ? 1 : 0;
            auto store = SqliteSettingsStore::Open(path);
            seen.isSqlite = dynamic_cast<SqliteSettingsStore*>(store.get()) != nullptr;
            seen.coins = store->GetInt("CA", -1);
            seen.volume = store->GetFloat("volume", -1.0f);
            seen.warnings = static_cast<int>(log.Warnings().size());
            if (!log.Warnings().empty()) {
                std::strncpy(seen.firstWarning, log.Warnings()[0].c_str(),
                             sizeof seen.firstWarning - 1);
            }
            // What a game does next: spend the coins and quit.
            store->SetInt("CA", 1);
            store->Sync();
            store.reset();
            const bool sent = write(report[1], &seen, sizeof seen) == sizeof seen;
            _exit(sent ? 0 : 1);
        }
        close(report[1]);
        Seen seen;
        const bool received = read(report[0], &seen, sizeof seen) == sizeof seen;
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "status " << status;
        chmod(folder.Path().c_str(), 0755);
        chmod(path.c_str(), 0644);
        return seen;
    }

    TempFolder folder;
    std::string path = folder.File("settings.db");
};

TEST_P(PrefsPassingFaultTest, LeavesTheFileAsItWasAndPlaysOnWhatItCouldRead) {
    {
        auto store = SqliteSettingsStore::Open(path);
        store->SetInt("CA", kCoins);
        store->SetFloat("volume", 0.5f);
    }
    const std::string before = ReadFileBytes(path);

    const Seen seen = OpenUnderFault();
    ASSERT_EQ(seen.broughtAbout, 1) << "the fault could not be brought about";
    EXPECT_EQ(seen.isSqlite, 0) << "a store it cannot write must not act as one";
    if (GetParam().readable) {
        EXPECT_EQ(seen.coins, kCoins);
        EXPECT_EQ(seen.volume, 0.5f);
    } else {
        EXPECT_EQ(seen.coins, -1);
    }
    EXPECT_EQ(seen.warnings, 1) << seen.firstWarning;
    const std::string warning = seen.firstWarning;
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find("untouched"), std::string::npos) << warning;

    EXPECT_TRUE(ReadFileBytes(path) == before) << "the file changed under the fault";
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path() << " was set aside";
    }
    LogCapture log;
    auto store = SqliteSettingsStore::Open(path);
    EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("CA"), kCoins) << "once the trouble passes the coins are all there";
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PrefsPassingFaultTest, ::testing::ValuesIn(kPassingFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
