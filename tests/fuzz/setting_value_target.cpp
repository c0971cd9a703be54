// The settings store's reading of one stored value, whatever a hand-edited or damaged file
// holds there. The first byte picks the SQLite type the rest is stored as, the way another
// program could have written it.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/prefs/sqlite_setting_value.h"

namespace {

sqlite3* Database() {
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        if (sqlite3_open(":memory:", &opened) != SQLITE_OK) {
            std::abort();
        }
        return opened;
    }();
    return db;
}

template <typename T>
T Read(const std::uint8_t* data, std::size_t size) {
    T value{};
    std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
    return value;
}

void Bind(sqlite3_stmt* statement, std::uint8_t type, const std::uint8_t* data, std::size_t size) {
    switch (type % 5) {
        case 0:
            sqlite3_bind_int64(statement, 1, Read<sqlite3_int64>(data, size));
            break;
        case 1:
            sqlite3_bind_double(statement, 1, Read<double>(data, size));
            break;
        case 2:
            sqlite3_bind_text(statement, 1, reinterpret_cast<const char*>(data),
                              static_cast<int>(size), SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(statement, 1, data, static_cast<int>(size), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(statement, 1);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(Database(), "SELECT ?1", -1, &statement, nullptr) != SQLITE_OK) {
        std::abort();
    }
    Bind(statement, data[0], data + 1, size - 1);
    if (sqlite3_step(statement) != SQLITE_ROW) {
        std::abort();
    }
    const auto value = engine::SettingFromColumn(statement, 0);
    if (value) {
        // An infinity may be stored and read back; a finite number must not become one.
        const float* number = std::get_if<float>(&*value);
        if (number && std::isinf(*number) && !std::isinf(sqlite3_column_double(statement, 0))) {
            std::abort();
        }
    }
    // The warning that names a row is one line, however large the row.
    const std::string shown = engine::ShownColumn(statement, 0);
    if (shown.size() > 160 || shown.find('\n') != std::string::npos) {
        std::abort();
    }
    sqlite3_finalize(statement);
    return 0;
}
