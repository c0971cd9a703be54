/*
 * Turns a SQLite column into an int or float setting according to the type stored in that row, or
 * into nothing when it fits neither. Text is parsed first and then passes the same range checks as
 * a stored number.
 */
#include "engine/prefs/sqlite_setting_value.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine {
namespace {

std::optional<MemorySettingsStore::Value> FromInteger(sqlite3_int64 number) {
    if (number < INT_MIN || number > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<MemorySettingsStore::Value> FromReal(double number) {
    // Only finite numbers are checked: a float can hold infinity, while 1e300 is refused because
    // no float reaches it.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The whole text must be the number: "12 coins" is not 12.
std::optional<MemorySettingsStore::Value> FromText(std::string_view text) {
    const char* end = text.data() + text.size();
    long long integer = 0;
    // Integers are tried first, so "12" stays an int, while "2.5" stops at the dot and goes on to
    // the double below. "3000000000" parses here, exceeds int and gives nothing, without a second
    // try as a float.
    if (auto [last, ec] = std::from_chars(text.data(), end, integer);
        ec == std::errc() && last == end) {
        return FromInteger(integer);
    }
    double real = 0.0;
    if (auto [last, ec] = std::from_chars(text.data(), end, real);
        ec == std::errc() && last == end && std::isfinite(real)) {
        return FromReal(real);
    }
    return std::nullopt;
}

}  // namespace

std::optional<MemorySettingsStore::Value> SettingFromColumn(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return FromInteger(sqlite3_column_int64(row, column));
        case SQLITE_FLOAT:
            return FromReal(sqlite3_column_double(row, column));
        // A NaN written by SetFloat comes back as NULL, so it is restored as NaN and the key still
        // exists.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(row, column);
            return FromText(std::string_view(reinterpret_cast<const char*>(text),
                                             sqlite3_column_bytes(row, column)));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
