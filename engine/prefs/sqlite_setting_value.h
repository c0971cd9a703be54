#pragma once

#include <optional>

#include "engine/prefs/memory_settings_store.h"

struct sqlite3_stmt;

namespace engine {

// The setting a column of a row holds. This store writes INTEGER for ints and REAL for floats
// (SQLite keeps a bound NaN as NULL); a hand-edited file may hold a number as TEXT ("12",
// "2.5"), which reads as that number. Nothing for what no setting could be: a blob, other text,
// a number beyond an int's or a float's range.
std::optional<MemorySettingsStore::Value> SettingFromColumn(sqlite3_stmt* row, int column);

}  // namespace engine
