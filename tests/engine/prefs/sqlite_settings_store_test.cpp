#include "engine/prefs/sqlite_settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/log_capture.h"
#include "engine/prefs/memory_settings_store.h"
#include "engine/prefs/store_kind.h"
#include "engine/runtime/engine.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/numbered_key.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::IsSqlite;
using prefs_test::LogCapture;
using testing_support::FileSizeLimit;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(const std::string& text) {
    std::string bytes = text;
    for (int i = 0; bytes.size() < 3000; ++i) {
        bytes += static_cast<char>(i * 37 + 11);
    }
    return bytes;
}

long long UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Builds a database the way some other program might have, with its own connection.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The moved-aside copies of the store, by file name; companions are reached through them.
std::map<std::string, std::string> KeptCopies(const TempFolder& folder) {
    static const std::regex name(R"(prefs\.db\.corrupt-\d+(-\d+)?)");
    std::map<std::string, std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, name)) {
            copies[file] = ReadFileBytes(entry.path().string());
        }
    }
    return copies;
}

class PrefsSqliteFileTest : public ::testing::Test {
  protected:
    LogCapture log;
    TempFolder folder;
    std::string path = folder.File("prefs.db");
};

struct UnusableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class PrefsUnusableFileTest : public PrefsSqliteFileTest,
                              public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(PrefsUnusableFileTest, IsKeptAsideAndTheStoreStartsOnDefaults) {
    GetParam().make(path);
    std::map<std::string, std::string> original;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(path + suffix)) {
            original[suffix] = ReadFileBytes(path + suffix);
        }
    }
    const long long before = UnixSeconds();
    auto store = SqliteSettingsStore::Open(path);
    const long long after = UnixSeconds();

    ASSERT_TRUE(IsSqlite(store));
    EXPECT_FALSE(store->HasKey("score"));

    const auto copies = KeptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    const std::string aside = folder.File(copies.begin()->first);
    const long long stamp = std::stoll(aside.substr(aside.rfind('-') + 1));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    for (const auto& [suffix, bytes] : original) {
        const std::string kept = ReadFileBytes(aside + suffix);
        EXPECT_TRUE(kept == bytes) << "the copy of " << path << suffix << " has " << kept.size()
                                   << " bytes, not the original " << bytes.size();
    }

    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(path), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].find(aside), std::string::npos) << log.Warnings()[0];

    store->SetInt("fresh", 5);
    store.reset();
    store = SqliteSettingsStore::Open(path);
    EXPECT_EQ(store->GetInt("fresh"), 5);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

const UnusableFile kUnusableFiles[] = {
    {"Garbage",
     [](const std::string& path) {
         WriteBytes(path, Garbage("these are not the settings you are looking for"));
         WriteBytes(path + "-wal", Garbage("nor is this a log"));
     }},
    {"TextKeysAndRealValues",
     [](const std::string& path) {
         MakeDatabase(path,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value REAL);"
                      "INSERT INTO prefs VALUES ('score', 3);");
     }},
    {"OtherColumns",
     [](const std::string& path) {
         MakeDatabase(path,
                      "CREATE TABLE prefs (name TEXT, score INTEGER);"
                      "INSERT INTO prefs VALUES ('score', 3);");
     }},
    {"DamagedPages",
     [](const std::string& path) {
         MakeDatabase(path,
                      "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "INSERT INTO prefs VALUES (CAST('score' AS BLOB), 3);");
         // Page 2 holds the table; the header on page 1 stays valid.
         std::string bytes = ReadFileBytes(path);
         ASSERT_GE(bytes.size(), 8192u);
         bytes.replace(4096, 4096, std::string(4096, '\xab'));
         WriteBytes(path, bytes);
     }},
};

INSTANTIATE_TEST_SUITE_P(Sqlite, PrefsUnusableFileTest, ::testing::ValuesIn(kUnusableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsSqliteFileTest, EveryUnusableFileKeepsItsOwnCopy) {
    // Take the names the next few seconds would give, so the store has to count past them.
    std::map<std::string, std::string> occupied;
    const long long now = UnixSeconds();
    for (long long second = now; second <= now + 30; ++second) {
        const std::string name = "prefs.db.corrupt-" + std::to_string(second);
        occupied[name] = "an older copy from second " + std::to_string(second);
        WriteBytes(folder.File(name), occupied[name]);
    }
    const std::vector<std::string> garbage = {Garbage("first"), Garbage("second")};
    for (const std::string& bytes : garbage) {
        WriteBytes(path, bytes);
        EXPECT_TRUE(IsSqlite(SqliteSettingsStore::Open(path)));
    }

    std::vector<std::string> moved;
    for (const auto& [name, bytes] : KeptCopies(folder)) {
        auto old = occupied.find(name);
        if (old != occupied.end()) {
            EXPECT_TRUE(bytes == old->second) << name << " was overwritten";
        } else {
            moved.push_back(bytes);
        }
    }
    EXPECT_EQ(moved.size(), garbage.size());
    for (const std::string& bytes : garbage) {
        EXPECT_EQ(std::count(moved.begin(), moved.end(), bytes), 1) << bytes.substr(0, 6);
    }
    EXPECT_EQ(log.Warnings().size(), garbage.size());
}

TEST_F(PrefsSqliteFileTest, UnusableFolderFallsBackToMemory) {
    // A file where the folder should be stops even root, unlike permission bits.
    const std::string blocker = folder.File("blocker");
    WriteBytes(blocker, "in the way");
    auto store = SqliteSettingsStore::Open(blocker + "/settings/prefs.db");

    ASSERT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(blocker), std::string::npos) << log.Warnings()[0];
    store->SetInt("volume", 8);
    EXPECT_EQ(store->GetInt("volume"), 8);
    EXPECT_EQ(ReadFileBytes(blocker), "in the way");
}

TEST_F(PrefsSqliteFileTest, SpecialFilesAreLeftAloneAndTheStoreStartsOnDefaults) {
    struct Special {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    // The test keeps a writer on the pipe, so that a store that opens it for reading fails here
    // instead of waiting for ever.
    int writer = -1;
    const Special specials[] = {
        {"pipe",
         [&writer](const std::string& at) {
             ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
             writer = open(at.c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_GE(writer, 0);
         }},
        {"link to /dev/zero", [](const std::string& at) { fs::create_symlink("/dev/zero", at); }},
        {"link to /dev/null", [](const std::string& at) { fs::create_symlink("/dev/null", at); }},
    };
    for (const Special& special : specials) {
        SCOPED_TRACE(special.name);
        TempFolder place;
        const std::string at = place.File("prefs.db");
        special.make(at);
        const fs::file_type type = fs::symlink_status(at).type();
        const std::size_t warned = log.Warnings().size();

        auto store = SqliteSettingsStore::Open(at);

        EXPECT_FALSE(IsSqlite(store));
        ASSERT_EQ(log.Warnings().size(), warned + 1);
        EXPECT_NE(log.Warnings().back().find(at + " is not a regular file"), std::string::npos)
            << log.Warnings().back();
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(fs::symlink_status(at).type(), type);
        EXPECT_EQ(std::distance(fs::directory_iterator(place.Path()), fs::directory_iterator()), 1)
            << "nothing was moved aside or made beside it";
    }
    close(writer);
}

// A value put in the file by hand, or by another program, in a type this store does not write.
struct ForeignValue {
    const char* sql;
    bool readable;
    int asInt;
    float asFloat;
};

TEST_F(PrefsSqliteFileTest, ValuesOfAnotherTypeReadAsTheNumberTheyHold) {
    const ForeignValue values[] = {
        {"4242.0", true, 4242, 4242.0f}, {"4241.9999", true, 4242, 4241.9999f},
        {"-2.5", true, -3, -2.5f},       {"'12'", true, 12, 12.0f},
        {"'2.5'", true, 3, 2.5f},        {"'-7'", true, -7, -7.0f},
        {"'1e3'", true, 1000, 1000.0f},  {"'12 coins'", false, 0, 0.0f},
        {"' 12'", false, 0, 0.0f},       {"''", false, 0, 0.0f},
        {"'1e400'", false, 0, 0.0f},     {"5000000000", false, 0, 0.0f},
        {"x'3132'", false, 0, 0.0f},
    };
    std::string sql = "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    for (std::size_t i = 0; i < std::size(values); ++i) {
        sql += "INSERT INTO prefs VALUES (CAST('k" + std::to_string(i) + "' AS BLOB), " +
               values[i].sql + ");";
    }
    MakeDatabase(path, sql.c_str());
    const auto skipped = std::count_if(std::begin(values), std::end(values),
                                       [](const ForeignValue& v) { return !v.readable; });

    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = testing_support::NumberedKey(static_cast<long>(i));
        SCOPED_TRACE(values[i].sql);
        EXPECT_EQ(store->HasKey(key), values[i].readable);
        EXPECT_EQ(store->GetInt(key, -1), values[i].readable ? values[i].asInt : -1);
        EXPECT_EQ(store->GetFloat(key, -1.0f), values[i].readable ? values[i].asFloat : -1.0f);
    }
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(std::to_string(skipped) + " rows of " + path),
              std::string::npos)
        << log.Warnings()[0];

    // The game writes back what it read: the coins stay, now in the type this store writes.
    store->SetInt("k0", store->GetInt("k0"));
    store.reset();
    store = SqliteSettingsStore::Open(path);
    EXPECT_EQ(store->GetInt("k0"), 4242);
    EXPECT_EQ(store->GetFloat("k0"), 4242.0f);
}

TEST_F(PrefsSqliteFileTest, FailingWritesWarnOnceAndAreSavedBySync) {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    store->SetInt("before", 1);
    {
        FileSizeLimit full;
        ASSERT_TRUE(full.ok());
        store->SetInt("lives", 1);
        store->SetFloat("speed", 2.5f);
        store->SetInt("lives", 3);
    }
    EXPECT_EQ(store->GetInt("lives"), 3);
    EXPECT_EQ(store->GetFloat("speed"), 2.5f);
    EXPECT_EQ(log.Warnings().size(), 1u);

    store->SetInt("coins", 4);
    {
        FileSizeLimit full;
        ASSERT_TRUE(full.ok());
        store->SetInt("level", 5);
        store->SetInt("level", 6);
    }
    EXPECT_EQ(log.Warnings().size(), 2u) << "a write that succeeded should re-arm the warning";

    store->Sync();
    store.reset();
    store = SqliteSettingsStore::Open(path);
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("lives"), 3);
    EXPECT_EQ(store->GetFloat("speed"), 2.5f);
    EXPECT_EQ(store->GetInt("coins"), 4);
    EXPECT_EQ(store->GetInt("level"), 6);
    EXPECT_EQ(log.Warnings().size(), 2u);
}

// What another program reading the file finds under `key` while the store is open; -1 if
// nothing.
int IntInFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int found = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = CAST(?1 AS BLOB)", -1, &select,
                           nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            found = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return found;
}

// The engine's frames bring the retry: once the disk has room, a claim reaches the file within a
// second of game time, with no sync, and a game killed then keeps it.
TEST_F(PrefsSqliteFileTest, AFailedWriteReachesTheFileASecondAfterTheDiskHasRoom) {
    Engine engine;
    engine.SetSettings(SqliteSettingsStore::Open(path));
    engine.Settings().SetInt("coins", 1);
    {
        FileSizeLimit full;
        ASSERT_TRUE(full.ok());
        engine.Settings().SetInt("coins", 40);
        engine.Settings().SetInt("level", 2);
        // Still full: the retries fail, and say nothing more.
        for (int frame = 0; frame < 8; ++frame) {
            engine.Tick(0.25f);
        }
    }
    EXPECT_EQ(log.Warnings().size(), 1u) << log.Warnings().back();
    EXPECT_EQ(IntInFile(path, "coins"), 1);

    // The last retry came at the eighth frame; the next one is due a second later.
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_EQ(IntInFile(path, "coins"), 1) << "retried before its second was up";
    engine.Tick(0.25f);
    EXPECT_EQ(IntInFile(path, "coins"), 40);
    EXPECT_EQ(IntInFile(path, "level"), 2);

    {
        FileSizeLimit full;
        ASSERT_TRUE(full.ok());
        engine.Settings().SetInt("coins", 41);
    }
    EXPECT_EQ(log.Warnings().size(), 2u) << "a retry that saved everything re-arms the warning";
}

// Another program holding the write lock: the settings wait in memory; each sync says so once for
// as many as wait, and again only when more do; once the lock goes, one sync saves them all.
TEST_F(PrefsSqliteFileTest, SettingsWaitingOnAHeldLockAreSaidOnceAndSavedWhenItGoes) {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    store->SetInt("coins", 1);
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &tool), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(tool, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto waitingLines = [this] {
        return std::count_if(log.Warnings().begin(), log.Warnings().end(), [](const auto& line) {
            return line.find("could not be saved") != std::string::npos;
        });
    };
    store->SetInt("coins", 2);
    store->SetInt("level", 3);
    for (int i = 0; i < 3; ++i) {
        store->Sync();
    }
    EXPECT_EQ(waitingLines(), 1);
    store->SetInt("sound", 0);
    store->Sync();
    EXPECT_EQ(waitingLines(), 2) << "a third setting waiting is news";
    ASSERT_EQ(sqlite3_exec(tool, "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(tool);
    store->Sync();
    EXPECT_EQ(waitingLines(), 2);
    store.reset();
    store = SqliteSettingsStore::Open(path);
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetInt("sound", 7), 0);
}

// A reader that holds its snapshot (another program looking at the file) keeps every sync from
// copying the log into the file: said once, and again only after a sync got through.
TEST_F(PrefsSqliteFileTest, SyncsThatCannotMakeTheFileDurableWarnOncePerRun) {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    store->SetInt("coins", 1);
    store->Sync();
    const auto durableWarnings = [this] {
        return std::count_if(log.Warnings().begin(), log.Warnings().end(), [](const auto& line) {
            return line.find("durable") != std::string::npos;
        });
    };
    ASSERT_EQ(durableWarnings(), 0);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    const auto holdSnapshot = [reader] {
        ASSERT_EQ(
            sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    };
    holdSnapshot();
    for (int coins = 2; coins <= 4; ++coins) {
        store->SetInt("coins", coins);
        store->Sync();
    }
    EXPECT_EQ(durableWarnings(), 1);
    ASSERT_EQ(sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    store->Sync();
    EXPECT_EQ(durableWarnings(), 1);
    holdSnapshot();
    store->SetInt("coins", 5);
    store->Sync();
    EXPECT_EQ(durableWarnings(), 2) << "a sync that got through should re-arm the warning";
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

}  // namespace
}  // namespace engine
