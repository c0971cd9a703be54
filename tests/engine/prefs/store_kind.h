#pragma once

#include <memory>

#include "engine/prefs/settings_store.h"
#include "engine/prefs/sqlite_settings_store.h"

namespace engine::prefs_test {

// Whether the store opened on its file, not on the in-memory fall-back.
inline bool IsSqlite(const std::unique_ptr<SettingsStore>& store) {
    return dynamic_cast<SqliteSettingsStore*>(store.get()) != nullptr;
}

}  // namespace engine::prefs_test
