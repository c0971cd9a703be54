#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/damaged_store_file.h"
#include "engine/prefs/log_capture.h"
#include "engine/prefs/memory_settings_store.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "engine/prefs/store_kind.h"
#include "support/faulty_vfs.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::IsSqlite;
using prefs_test::LogCapture;
using testing_support::FaultyVfs;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::VfsCall;
using testing_support::VfsFault;
using Value = MemorySettingsStore::Value;

struct Setting {
    std::string key;
    Value value;
};

// What the player had when the trouble came: a few numbers and, as the shop keeps them, a flag
// per item, enough rows to fill several pages of the file.
const std::vector<Setting> kEarlier = [] {
    std::vector<Setting> settings = {{"CA", 4242}, {"level", 12}, {"sound", 1}, {"volume", 0.5f}};
    for (int item = 1; item <= 200; ++item) {
        settings.push_back({"Recipe" + std::to_string(item) + "IsActive", item % 2});
    }
    return settings;
}();

std::optional<Value> ValueIn(const SettingsStore& store, const std::string& key,
                             const Value& like) {
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    if (std::holds_alternative<int>(like)) {
        return Value(store.GetInt(key));
    }
    return Value(store.GetFloat(key));
}

void Set(SettingsStore& store, const Setting& setting) {
    if (const int* number = std::get_if<int>(&setting.value)) {
        store.SetInt(setting.key, *number);
    } else {
        store.SetFloat(setting.key, std::get<float>(setting.value));
    }
}

std::string ShownValue(const std::optional<Value>& value) {
    if (!value) {
        return "nothing";
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return std::to_string(*number);
    }
    return std::to_string(std::get<float>(*value)) + "f";
}

// A store holding kEarlier, closed cleanly.
void WriteEarlierSettings(const std::string& path) {
    auto store = SqliteSettingsStore::Open(path);
    for (const Setting& setting : kEarlier) {
        Set(*store, setting);
    }
}

// What SQLite itself makes of the file, through the default file system.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = sqlite3_step(check) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

std::vector<std::string> SetAside(const TempFolder& folder) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            copies.push_back(entry.path().filename().string());
        }
    }
    return copies;
}

// One kind of disk call failing: at the nth call only, or from the nth on.
struct IoFault {
    VfsCall call;
    bool lasting;
    // 0 for the call's own I/O error.
    int error;
};

std::string NameOf(const IoFault& fault) {
    return std::string(testing_support::VfsCallName(fault.call)) +
           (fault.error == SQLITE_FULL ? "Full" : "") + (fault.lasting ? "FromThenOn" : "Once");
}

void PrintTo(const IoFault& fault, std::ostream* out) {
    *out << NameOf(fault);
}

// Each call kind failing once and for good; writes also as a full disk.
std::vector<IoFault> Faults(std::initializer_list<VfsCall> calls) {
    std::vector<IoFault> faults;
    for (const VfsCall call : calls) {
        for (const bool lasting : {false, true}) {
            faults.push_back({call, lasting, 0});
            if (call == VfsCall::Write) {
                faults.push_back({call, lasting, SQLITE_FULL});
            }
        }
    }
    return faults;
}

// Sweeps a fault over every call of its kind that a run makes, each run on a fresh copy of a
// good store, so that no run sees what the one before it left.
class PrefsIoFaultSweep : public ::testing::TestWithParam<IoFault> {
  protected:
    void SetUp() override {
        TempFolder maker;
        WriteEarlierSettings(maker.File("settings.db"));
        ASSERT_FALSE(fs::exists(maker.File("settings.db-wal")));
        good_ = ReadFileBytes(maker.File("settings.db"));
    }

    // A fresh copy of the good file; its path.
    std::string PlaceGoodFile(const TempFolder& folder) const {
        return folder.Write("settings.db", good_);
    }

    // How many calls of the fault's kind `play` makes on a fresh good file without faults, from
    // the moment it calls the trouble in on.
    template <class Play>
    int CallsOf(Play play) {
        TempFolder folder;
        const std::string path = PlaceGoodFile(folder);
        LogCapture quiet;
        play(path, [this] { vfs.Arm({}); });
        return vfs.Calls(GetParam().call);
    }

    void Arm(int nth) {
        const IoFault& fault = GetParam();
        vfs.Arm({{fault.call, nth, fault.lasting, fault.error}});
    }

    FaultyVfs vfs;
    std::string good_;
};

class PrefsOpenIoFaultTest : public PrefsIoFaultSweep {};

// Opening a good store while one kind of disk call fails, at every call an open (and the close
// after it) makes: the file is never set aside or written over, the store says so in one line
// and plays on all it read or on defaults, and once the trouble passes every value is back.
TEST_P(PrefsOpenIoFaultTest, KeepsAGoodFileWholeAndPlaysOnWhatItRead) {
    const int calls = CallsOf([this](const std::string& path, auto startTrouble) {
        startTrouble();
        SqliteSettingsStore::Open(path, vfs.Name()).reset();
    });
    ASSERT_GT(calls, 0) << "opening a store makes no such call";
    for (int nth = 1; nth <= calls && !HasFailure(); ++nth) {
        SCOPED_TRACE("failing call " + std::to_string(nth) + " of " + std::to_string(calls));
        TempFolder folder;
        const std::string path = PlaceGoodFile(folder);
        LogCapture log;
        Arm(nth);
        auto store = SqliteSettingsStore::Open(path, vfs.Name());
        int served = 0;
        for (const Setting& setting : kEarlier) {
            const std::optional<Value> value = ValueIn(*store, setting.key, setting.value);
            served += value.has_value();
            EXPECT_TRUE(!value || *value == setting.value)
                << setting.key << " reads " << ShownValue(value);
        }
        const bool sqlite = IsSqlite(store);
        if (!sqlite) {
            // What a game does next, which must not reach the file: spend the coins and quit.
            store->SetInt("CA", 1);
            store->Sync();
        }
        store.reset();
        vfs.Disarm();
        EXPECT_GE(vfs.Failures(), 1);
        const std::size_t warnings = log.Warnings().size();

        if (sqlite) {
            // Trouble at the close, after everything was read, may take a line.
            EXPECT_EQ(served, static_cast<int>(kEarlier.size()));
            EXPECT_LE(log.Warnings().size(), 1u) << log.Warnings().back();
        } else {
            EXPECT_TRUE(served == 0 || served == static_cast<int>(kEarlier.size()))
                << "served " << served << " of the settings";
            ASSERT_EQ(log.Warnings().size(), 1u) << log.Warnings().back();
            EXPECT_NE(log.Warnings()[0].find(path), std::string::npos) << log.Warnings()[0];
            EXPECT_NE(log.Warnings()[0].find("untouched"), std::string::npos) << log.Warnings()[0];
        }
        EXPECT_TRUE(SetAside(folder).empty()) << SetAside(folder).front() << " was set aside";
        EXPECT_TRUE(ReadFileBytes(path) == good_) << "the file changed";

        auto reopened = SqliteSettingsStore::Open(path);
        EXPECT_TRUE(IsSqlite(reopened));
        for (const Setting& setting : kEarlier) {
            EXPECT_EQ(ValueIn(*reopened, setting.key, setting.value), setting.value)
                << setting.key << " once the trouble passed";
        }
        EXPECT_EQ(log.Warnings().size(), warnings) << log.Warnings().back();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PrefsOpenIoFaultTest,
                         ::testing::ValuesIn(Faults(
                             {VfsCall::Open, VfsCall::Access, VfsCall::Read, VfsCall::FileSize,
                              VfsCall::Lock, VfsCall::Delete, VfsCall::ShmMap, VfsCall::ShmLock})),
                         [](const auto& info) { return NameOf(info.param); });

// A store that cannot open for trouble of the moment reads the file again for what it can
// serve; a read failing then, at any of those reads, is no sign of damage either.
TEST(PrefsIoFaultTest, AReadFailingAfterTheOpenFailedNeverSetsTheFileAside) {
    TempFolder maker;
    WriteEarlierSettings(maker.File("settings.db"));
    const std::string good = ReadFileBytes(maker.File("settings.db"));
    FaultyVfs vfs;
    // The store's first lock fails, as another program holding the file would make it.
    const VfsFault lockTaken = {VfsCall::Lock, 1};
    int reads = 0;
    {
        TempFolder folder;
        LogCapture quiet;
        const std::string path = folder.Write("settings.db", good);
        vfs.Arm({lockTaken});
        SqliteSettingsStore::Open(path, vfs.Name()).reset();
        reads = vfs.Calls(VfsCall::Read);
    }
    ASSERT_GT(reads, 0);
    for (int nth = 1; nth <= reads && !::testing::Test::HasFailure(); ++nth) {
        SCOPED_TRACE("failing read " + std::to_string(nth) + " of " + std::to_string(reads));
        TempFolder folder;
        LogCapture log;
        const std::string path = folder.Write("settings.db", good);
        vfs.Arm({lockTaken, {VfsCall::Read, nth}});
        auto store = SqliteSettingsStore::Open(path, vfs.Name());
        EXPECT_FALSE(IsSqlite(store));
        store.reset();
        vfs.Disarm();
        EXPECT_EQ(vfs.Failures(), 2);
        ASSERT_EQ(log.Warnings().size(), 1u) << log.Warnings().back();
        EXPECT_NE(log.Warnings()[0].find("untouched"), std::string::npos) << log.Warnings()[0];
        EXPECT_TRUE(SetAside(folder).empty()) << SetAside(folder).front() << " was set aside";
        EXPECT_TRUE(ReadFileBytes(path) == good) << "the file changed";
    }
}

// Damage is acted on only when the store's own open meets it: a file whose open failed for
// another reason stays where it is, damaged or not, until an open that gets as far as the damage.
TEST(PrefsIoFaultTest, ADamagedFileIsSetAsideOnlyByAnOpenThatMeetsTheDamage) {
    TempFolder folder;
    const std::string path = folder.File("settings.db");
    WriteEarlierSettings(path);
    // Page 2 is the table's root; the header on page 1 stays valid.
    std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 8192u);
    bytes.replace(4096, 4096, std::string(4096, '\xab'));
    folder.Write("settings.db", bytes);
    FaultyVfs vfs;
    LogCapture log;

    vfs.Arm({{VfsCall::Lock, 1}});
    auto store = SqliteSettingsStore::Open(path, vfs.Name());
    EXPECT_FALSE(IsSqlite(store));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("untouched"), std::string::npos) << log.Warnings()[0];
    EXPECT_TRUE(SetAside(folder).empty()) << SetAside(folder).front() << " was set aside";
    EXPECT_TRUE(ReadFileBytes(path) == bytes);

    vfs.Disarm();
    store = SqliteSettingsStore::Open(path, vfs.Name());
    EXPECT_TRUE(IsSqlite(store));
    EXPECT_FALSE(store->HasKey("CA"));
    EXPECT_FALSE(SetAside(folder).empty()) << "the damaged file is still in the way";
}

// The check that decides whether a file is set aside, on a good file while reads fail at each
// read it makes: a page it could not read is no finding.
TEST(PrefsIntegrityCheckTest, APageThatCannotBeReadIsNoSignOfDamage) {
    TempFolder folder;
    const std::string path = folder.File("settings.db");
    WriteEarlierSettings(path);
    FaultyVfs vfs;
    vfs.Arm({});
    ASSERT_FALSE(FailsIntegrityCheck(path, vfs.Name()));
    const int reads = vfs.Calls(VfsCall::Read);
    ASSERT_GT(reads, 2) << "the file should span several pages";
    for (const bool lasting : {false, true}) {
        for (int nth = 1; nth <= reads; ++nth) {
            vfs.Arm({{VfsCall::Read, nth, lasting}});
            EXPECT_FALSE(FailsIntegrityCheck(path, vfs.Name()))
                << "read " << nth << " of " << reads << (lasting ? " on" : " alone") << " failing";
            EXPECT_GE(vfs.Failures(), 1);
        }
    }
}

// Later writes: new keys, one of the earlier ones and one key twice.
const std::vector<Setting> kWrites = {
    {"coins", 10}, {"CA", 5000}, {"speed", 2.5f}, {"coins", 11}, {"fresh", 3}};

// What the store said while it wrote: warnings so far after each write, and around the sync.
struct WriteReport {
    std::vector<std::size_t> warningsAfterWrite;
    std::size_t warningsBeforeSync = 0;
    std::size_t warningsAfterSync = 0;
};

class PrefsWriteIoFaultTest : public PrefsIoFaultSweep {
  protected:
    // The game's writes on a store opened before the trouble, then a sync and the close.
    template <class StartTrouble>
    WriteReport Write(const std::string& path, const LogCapture& log, StartTrouble startTrouble) {
        WriteReport report;
        auto store = SqliteSettingsStore::Open(path, vfs.Name());
        EXPECT_TRUE(IsSqlite(store));
        startTrouble();
        for (const Setting& setting : kWrites) {
            Set(*store, setting);
            report.warningsAfterWrite.push_back(log.Warnings().size());
        }
        report.warningsBeforeSync = log.Warnings().size();
        store->Sync();
        report.warningsAfterSync = log.Warnings().size();
        store.reset();
        return report;
    }
};

// Writing while one kind of disk call fails, at every call the writes, the sync and the close
// make. A write that returned before the store had warned of any trouble is in the file, and so
// is every write when the sync said nothing; whatever was lost was warned of. The file stays a
// database SQLite finds whole, with every earlier value that was not written over, and a key
// holds only a value it was given.
TEST_P(PrefsWriteIoFaultTest, KeepsWhatItReportedStoredAndTheFileWhole) {
    const int calls = CallsOf([this](const std::string& path, auto startTrouble) {
        LogCapture log;
        Write(path, log, startTrouble);
    });
    ASSERT_GT(calls, 0) << "writing makes no such call";
    for (int nth = 1; nth <= calls && !HasFailure(); ++nth) {
        SCOPED_TRACE("failing call " + std::to_string(nth) + " of " + std::to_string(calls));
        TempFolder folder;
        const std::string path = PlaceGoodFile(folder);
        LogCapture log;
        const WriteReport report = Write(path, log, [&] { Arm(nth); });
        vfs.Disarm();
        EXPECT_GE(vfs.Failures(), 1);
        const std::size_t warnings = log.Warnings().size();

        EXPECT_EQ(IntegrityCheck(path), "ok");
        EXPECT_TRUE(SetAside(folder).empty()) << SetAside(folder).front() << " was set aside";
        auto reopened = SqliteSettingsStore::Open(path);
        EXPECT_TRUE(IsSqlite(reopened));
        EXPECT_EQ(log.Warnings().size(), warnings) << log.Warnings().back();

        // Per key, the values it was given in order (its earlier one first) and the newest of
        // them that the store reported stored: the file must hold that one or a later one.
        struct History {
            std::vector<Value> values;
            std::optional<std::size_t> reported;
        };
        std::map<std::string, History> histories;
        for (const Setting& setting : kEarlier) {
            histories[setting.key] = {{setting.value}, 0};
        }
        const bool syncSaidAll = report.warningsAfterSync == report.warningsBeforeSync;
        for (std::size_t i = 0; i < kWrites.size(); ++i) {
            History& history = histories[kWrites[i].key];
            history.values.push_back(kWrites[i].value);
            if (report.warningsAfterWrite[i] == 0 || syncSaidAll) {
                history.reported = history.values.size() - 1;
            }
        }
        for (const auto& [key, history] : histories) {
            const std::optional<Value> value = ValueIn(*reopened, key, history.values.back());
            if (!value) {
                EXPECT_FALSE(history.reported) << key << " was reported stored but is gone";
                continue;
            }
            const auto newest = std::find(history.values.rbegin(), history.values.rend(), *value);
            ASSERT_NE(newest, history.values.rend()) << key << " holds " << ShownValue(value);
            const auto at = static_cast<std::size_t>(history.values.rend() - newest - 1);
            EXPECT_GE(at, history.reported.value_or(0))
                << key << " holds " << ShownValue(value) << ", older than what was reported stored";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PrefsWriteIoFaultTest,
                         ::testing::ValuesIn(Faults({VfsCall::Read, VfsCall::Write,
                                                     VfsCall::Truncate, VfsCall::Sync,
                                                     VfsCall::FileSize, VfsCall::Lock,
                                                     VfsCall::Delete, VfsCall::ShmLock})),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace engine
