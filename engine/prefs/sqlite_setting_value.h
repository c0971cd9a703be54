#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/memory_settings_store.h"

struct sqlite3_stmt;

namespace engine {

// The setting a column of a row holds. This store writes INTEGER for ints and REAL for floats
// (SQLite keeps a bound NaN as NULL); a hand-edited file may hold a number as TEXT ("12",
// "2.5"), which reads as that number. Nothing for what no setting could be: a blob, other text,
// a number beyond an int's or a float's range.
std::optional<MemorySettingsStore::Value> SettingFromColumn(sqlite3_stmt* row, int column);

// A column as SQL would write it (NULL, 2147483648, 3.4e+38, ' 4242', x'00ff'), for a person
// looking for it in the file; a long text or blob is cut short after its first bytes.
std::string ShownColumn(sqlite3_stmt* row, int column);

// Bytes between double quotes, with the unprintable ones escaped and a long run cut short.
std::string ShownKey(std::string_view bytes);

}  // namespace engine
