#include "engine/prefs/unreadable_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/log_capture.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "engine/prefs/store_kind.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using prefs_test::IsSqlite;
using prefs_test::LogCapture;
using testing_support::FileSizeLimit;
using testing_support::TempFolder;

// Every key in these files is a count, as the coins are.
bool IsCount(const std::string&) {
    return true;
}

// A value a hand or a fault put under the coins' key, which no count can be read from.
struct UnreadableCoins {
    const char* name;
    const char* sql;
    // How the warning names the row.
    const char* shown;
};

void PrintTo(const UnreadableCoins& c, std::ostream* out) {
    *out << c.name;
}

// The results of one statement on the file, each row as "a|b".
std::vector<std::string> Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    row += (i > 0 ? "|" : "") +
                           std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(row);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The coins' row as SQL writes it, with its type.
std::vector<std::string> CoinsRow(const std::string& path) {
    return Query(path,
                 "SELECT typeof(value), quote(value) FROM prefs WHERE key = CAST('CA' AS BLOB)");
}

// The copies kept of replaced rows.
std::vector<std::string> KeptRows(const std::string& path) {
    const std::vector<std::string> table =
        Query(path, "SELECT name FROM sqlite_master WHERE name = 'unreadable_prefs'");
    return table.empty() ? table
                         : Query(path,
                                 "SELECT CAST(key AS TEXT), typeof(value), quote(value), "
                                 "replaced_at > 0 FROM unreadable_prefs");
}

class PrefsUnreadableRowTest : public ::testing::TestWithParam<UnreadableCoins> {
  protected:
    void SetUp() override {
        Exec(path,
             std::string("CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO prefs VALUES (CAST('HS' AS BLOB), 77);"
                         "INSERT INTO prefs VALUES (CAST('CA' AS BLOB), ") +
                 GetParam().sql + ");");
        raw = CoinsRow(path);
        ASSERT_EQ(raw.size(), 1u);
    }

    // Opens the store as the game does: one warning naming the row, the coins read as unset.
    std::unique_ptr<SettingsStore> Open() {
        const std::size_t before = log.Warnings().size();
        auto store = SqliteSettingsStore::Open(path, nullptr, IsCount);
        EXPECT_TRUE(IsSqlite(store));
        EXPECT_EQ(log.Warnings().size(), before + 1);
        if (log.Warnings().size() == before + 1) {
            const std::string& line = log.Warnings().back();
            EXPECT_NE(line.find(std::string("1 rows of ") + path), std::string::npos) << line;
            EXPECT_NE(line.find(std::string("\"CA\" = ") + GetParam().shown), std::string::npos)
                << line;
        }
        EXPECT_EQ(store->GetInt("CA", -1), -1);
        EXPECT_EQ(store->GetInt("CA", 0), 0);
        return store;
    }

    LogCapture log;
    TempFolder folder;
    std::string path = folder.File("settings.db");
    std::vector<std::string> raw;
};

TEST_P(PrefsUnreadableRowTest, StaysUntilTheKeyEarnsANewValueAndIsThenKeptBesideIt) {
    {
        // A run that earns nothing: the game writes back what it read, and other keys change.
        auto store = Open();
        EXPECT_EQ(store->GetInt("HS"), 77);
        store->SetInt("CA", store->GetInt("CA", 0));
        store->SetInt("HS", 78);
        store->Sync();
    }
    EXPECT_EQ(CoinsRow(path), raw) << "a run that earned nothing rewrote the row";
    EXPECT_TRUE(KeptRows(path).empty());

    {
        auto store = Open();
        store->SetInt("CA", store->GetInt("CA", 0));
        store->SetInt("CA", 50);
        EXPECT_EQ(store->GetInt("CA", -1), 50);
        store->SetInt("CA", 60);
    }
    EXPECT_EQ(CoinsRow(path), (std::vector<std::string>{"integer|60"}));
    const std::vector<std::string> kept = KeptRows(path);
    ASSERT_EQ(kept.size(), 1u) << "copied once, when the first new value replaced it";
    EXPECT_EQ(kept[0], "CA|" + raw[0] + "|1");

    auto store = SqliteSettingsStore::Open(path, nullptr, IsCount);
    EXPECT_EQ(store->GetInt("CA"), 60);
    EXPECT_EQ(store->GetInt("HS"), 78);
    EXPECT_TRUE(log.Warnings().size() == 2u) << log.Warnings().back();
}

// The copy and the new value go in together: a full disk fails both, and the row is still
// there, unread, to be copied when the write is tried again.
TEST_P(PrefsUnreadableRowTest, AReplacementThatCannotBeWrittenLosesNothing) {
    auto store = Open();
    {
        FileSizeLimit full;
        ASSERT_TRUE(full.ok());
        store->SetInt("CA", 50);
    }
    EXPECT_EQ(CoinsRow(path), raw);
    EXPECT_TRUE(KeptRows(path).empty());
    store->Sync();
    EXPECT_EQ(CoinsRow(path), (std::vector<std::string>{"integer|50"}));
    const std::vector<std::string> kept = KeptRows(path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], "CA|" + raw[0] + "|1");
}

INSTANTIATE_TEST_SUITE_P(
    Coins, PrefsUnreadableRowTest,
    ::testing::Values(
        UnreadableCoins{"TwoToTheThirtyFirst", "2147483648", "2147483648"},
        UnreadableCoins{"LargestInteger", "9223372036854775807", "9223372036854775807"},
        UnreadableCoins{"SmallestInteger", "-9223372036854775807 - 1", "-9223372036854775808"},
        UnreadableCoins{"BeyondAFloat", "1e300", "1.0000000000000001e+300"},
        UnreadableCoins{"Blob", "x'34323432'", "x'34323432'"},
        UnreadableCoins{"LeadingSpace", "' 4242'", "' 4242'"},
        UnreadableCoins{"TrailingLetters", "'4242abc'", "'4242abc'"},
        UnreadableCoins{"Null", "NULL", "NULL"},
        UnreadableCoins{"TextBeyondAnInt", "'1e10'", "'1e10'"},
        UnreadableCoins{"FloatBeyondAnInt", "3.4e38", "3.4e+38"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsUnreadableRowsTest, OneLineNamesTheFirstDozenAndCountsTheRest) {
    UnreadableRows rows;
    EXPECT_EQ(rows.Warning("prefs.db"), "");
    for (int i = 0; i < 14; ++i) {
        rows.Add("k" + std::to_string(i), "\"k" + std::to_string(i) + "\" = NULL", true);
    }
    const std::string line = rows.Warning("prefs.db");
    EXPECT_NE(line.find("14 rows of prefs.db"), std::string::npos) << line;
    EXPECT_NE(line.find("\"k11\" = NULL and 2 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"k12\""), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

// Only the value a read gave back is no news: another value, or the same number in the other
// type, is a new value for the key.
TEST(PrefsUnreadableRowsTest, OnlyTheLastReadGivenBackIsNoNewValue) {
    UnreadableRows rows;
    rows.Add("CA", "\"CA\" = NULL", true);
    rows.Add("", "text key 'CA' = 1", false);
    EXPECT_TRUE(rows.Holds("CA"));
    EXPECT_FALSE(rows.Holds(""));
    EXPECT_FALSE(rows.GivesBack("CA", 0)) << "nothing was read yet";
    rows.Read("CA", 0);
    EXPECT_TRUE(rows.GivesBack("CA", 0));
    EXPECT_FALSE(rows.GivesBack("CA", 1));
    EXPECT_FALSE(rows.GivesBack("CA", 0.0f));
    rows.Read("CA", -0.0f);
    EXPECT_FALSE(rows.GivesBack("CA", 0)) << "the later read counts";
    EXPECT_FALSE(rows.GivesBack("CA", 0.0f));
    EXPECT_TRUE(rows.GivesBack("CA", -0.0f));
    rows.Release("CA");
    EXPECT_FALSE(rows.Holds("CA"));
    EXPECT_FALSE(rows.GivesBack("CA", -0.0f));
}

}  // namespace
}  // namespace engine
