#include "engine/prefs/sqlite_setting_value.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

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

// A warning names several rows on one line; a row of a megabyte must not make it that long.
constexpr std::size_t kShownBytes = 32;
constexpr char kHex[] = "0123456789abcdef";

std::string_view Bytes(sqlite3_stmt* row, int column, const void* data) {
    return std::string_view(static_cast<const char*>(data),
                            static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

std::string Quoted(std::string_view bytes, char quote) {
    std::string shown(1, quote);
    for (const char c : bytes.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            if (c == quote) {
                shown += quote;
            }
            shown += c;
        }
    }
    shown += quote;
    return bytes.size() > kShownBytes ? shown + "..." : shown;
}

}  // namespace

std::string ShownKey(std::string_view bytes) {
    return Quoted(bytes, '"');
}

std::string ShownColumn(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(row, column));
        case SQLITE_FLOAT: {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(row, column));
            return number;
        }
        case SQLITE_TEXT:
            return Quoted(Bytes(row, column, sqlite3_column_text(row, column)), '\'');
        case SQLITE_BLOB: {
            const std::string_view bytes = Bytes(row, column, sqlite3_column_blob(row, column));
            std::string shown = "x'";
            for (const char c : bytes.substr(0, kShownBytes)) {
                shown += kHex[static_cast<unsigned char>(c) >> 4];
                shown += kHex[c & 0xf];
            }
            shown += "'";
            return bytes.size() > kShownBytes ? shown + "..." : shown;
        }
        default:
            return "NULL";
    }
}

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
