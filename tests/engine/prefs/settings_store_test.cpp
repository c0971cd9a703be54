/*
 * Runs the same tests against the memory store and the SQLite store, so both keep one contract for
 * types, rounding and keys. A test writes through the fixture's store and hands its checks to
 * CheckNowAndAfterReopen, which runs them on the live store and again after the backend has
 * reopened it. Warnings are captured throughout, and any warning fails the test at teardown.
 */
#include "engine/prefs/settings_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/log_capture.h"
#include "engine/prefs/memory_settings_store.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using prefs_test::LogCapture;
using testing_support::TempFolder;

// Has nothing outside the object to reopen from, so Reopen hands the same store back and the
// second pass repeats the checks on it.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> Open() { return std::make_unique<MemorySettingsStore>(); }
    std::unique_ptr<SettingsStore> Reopen(std::unique_ptr<SettingsStore> store) { return store; }
};

struct SqliteBackend {
    TempFolder folder;

    std::unique_ptr<SettingsStore> Open() {
        auto store = SqliteSettingsStore::Open(folder.File("prefs.db"));
        // A silent fall back to memory would make every test here pass without touching SQLite.
        EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
        return store;
    }
    std::unique_ptr<SettingsStore> Reopen(std::unique_ptr<SettingsStore> store) {
        // The old store is closed before the file is opened again, so the new one can only answer
        // from what was written to disk.
        store.reset();
        return Open();
    }
};

template <class Backend>
class PrefsStoreTest : public ::testing::Test {
  protected:
    // Runs while the members are still alive, so it also sees warnings logged when the store was
    // opened or reopened.
    void TearDown() override { EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front(); }

    // Runs the checks on the store as written, then after closing and opening it again: for the
    // SQLite backend the second pass reads what the previous run left in the file.
    template <class Check>
    void CheckNowAndAfterReopen(Check check) {
        {
            // The label is added to any failure inside this block; the braces end it before the
            // second pass sets its own.
            SCOPED_TRACE("as written");
            check(*store);
        }
        store = backend.Reopen(std::move(store));
        SCOPED_TRACE("after reopen");
        check(*store);
    }

    // The order of these members matters. The log comes first, so it already captures when the
    // store's initializer opens the backend, and the backend comes before the store that is opened
    // from it. Destruction runs the other way: the store closes before its folder goes.
    LogCapture log;
    Backend backend;
    std::unique_ptr<SettingsStore> store = backend.Open();
};

class BackendNames {
  public:
    template <class T>
    static std::string GetName(int) {
        // Turns the backend type into the suite's name, so a failure shows which store it came
        // from.
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsStoreTest, Backends, BackendNames);

TYPED_TEST(PrefsStoreTest, ValuesReadBackBitForBit) {
    const std::vector<int> ints = {0, 1, -1, 42, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       0.1f,
                                       -3.25e-20f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        this->store->SetInt("int." + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        this->store->SetFloat("float." + std::to_string(i), floats[i]);
    }
    // Kept out of the list because its bits are not compared; it only has to come back as a NaN.
    this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    this->CheckNowAndAfterReopen([&](const SettingsStore& store) {
        for (std::size_t i = 0; i < ints.size(); ++i) {
            // The default of 7 is not among the written values, so a lost key cannot pass for a
            // stored one.
            EXPECT_EQ(store.GetInt("int." + std::to_string(i), 7), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float read = store.GetFloat("float." + std::to_string(i), 7.0f);
            // Compared as bits because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
                << "wrote " << floats[i] << ", read " << read;
        }
        EXPECT_TRUE(store.HasKey("nan"));
        EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7.0f)));
    });
}

TYPED_TEST(PrefsStoreTest, LastWriteDecidesTheTypeAndEitherReadGivesTheNumber) {
    using Write = std::variant<int, float>;
    // The writes go to one key in order; the other members say what must be read once the last is
    // done.
    struct Case {
        const char* key;
        std::vector<Write> writes;
        bool hasKey;
        int asInt;
        float asFloat;
    };
    // Neither default equals a number stored below, so a read that falls back is told apart from a
    // stored zero.
    constexpr int kIntDefault = -5;
    constexpr float kFloatDefault = -0.5f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Reading a float as an int rounds to the nearest, with halves away from zero: 2.5 gives 3,
    // -2.5 gives -3 and 2.25 gives 2. A float with no int value, such as 3e9 or NaN, gives the
    // caller's default although the key exists. 2147483520 is the largest float that still fits an
    // int.
    const std::vector<Case> cases = {
        {"never written", {}, false, kIntDefault, kFloatDefault},
        {"int", {3}, true, 3, 3.0f},
        {"zero int", {0}, true, 0, 0.0f},
        {"float", {2.5f}, true, 3, 2.5f},
        {"negative half", {-2.5f}, true, -3, -2.5f},
        {"just under a whole", {4241.9995f}, true, 4242, 4241.9995f},
        {"whole float", {3.0f}, true, 3, 3.0f},
        {"zero float", {0.0f}, true, 0, 0.0f},
        {"float past int", {3e9f}, true, kIntDefault, 3e9f},
        {"largest int as float", {2147483520.0f}, true, 2147483520, 2147483520.0f},
        {"int then int", {4, 9}, true, 9, 9.0f},
        {"int then float", {4, 2.25f}, true, 2, 2.25f},
        {"float then int", {2.5f, 4}, true, 4, 4.0f},
        {"float then whole float", {2.5f, 8.0f}, true, 8, 8.0f},
        {"not a number", {nan}, true, kIntDefault, nan},
    };
    for (const Case& c : cases) {
        for (const Write& write : c.writes) {
            // The literal's type picks the call: 4 is held as an int, 2.25f as a float.
            if (const int* number = std::get_if<int>(&write)) {
                this->store->SetInt(c.key, *number);
            } else {
                this->store->SetFloat(c.key, std::get<float>(write));
            }
        }
    }

    this->CheckNowAndAfterReopen([&](const SettingsStore& store) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store.HasKey(c.key), c.hasKey);
            EXPECT_EQ(store.GetInt(c.key, kIntDefault), c.asInt);
            const float asFloat = store.GetFloat(c.key, kFloatDefault);
            // NaN is unequal even to itself, so that row needs the second half of the test.
            EXPECT_TRUE(asFloat == c.asFloat || (std::isnan(asFloat) && std::isnan(c.asFloat)))
                << asFloat;
        }
    });
}

TYPED_TEST(PrefsStoreTest, AwkwardKeysAreJustData) {
    // Keys are told apart by their full bytes, with case, spaces and embedded zeros included.
    // Strings with a zero inside are built with an explicit length, since the constructor would
    // otherwise stop at the zero.
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "a;b",
        "x'); DROP TABLE prefs;--",
        "?1",
        "ключ 🎂",
        "nul",
        std::string("nul\0byte", 8),
        std::string(1, '\0'),
        " padded ",
        "NUL",
        "\xff\xfe not text",
        std::string(5000, 'k'),
    };
    // Written before the awkward keys, so it shows whether one of them damaged what was already
    // stored.
    this->store->SetInt("plain", 1234);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, so keys that run together are noticed: if "nul\0byte" were
        // cut at the zero, "nul" would read 108 instead of 107.
        this->store->SetInt(keys[i], 100 + static_cast<int>(i));
    }

    this->CheckNowAndAfterReopen([&](const SettingsStore& store) {
        EXPECT_EQ(store.GetInt("plain"), 1234);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(::testing::PrintToString(keys[i]));
            EXPECT_TRUE(store.HasKey(keys[i]));
            EXPECT_EQ(store.GetInt(keys[i]), 100 + static_cast<int>(i));
        }
        // None of these three was written. They would exist only if a key had been cut at its
        // quote, cut just after its zero byte, or trimmed of its spaces.
        EXPECT_FALSE(store.HasKey("x'"));
        EXPECT_FALSE(store.HasKey(std::string("nul\0", 4)));
        EXPECT_FALSE(store.HasKey("padded"));
    });
    // The reopened store must still take writes after all those keys, not just answer reads.
    this->store->SetFloat("after", 0.25f);
    EXPECT_EQ(this->store->GetFloat("after"), 0.25f);
}

}  // namespace
}  // namespace engine
