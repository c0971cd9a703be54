// Reopens what prefs_writer left, the way the game opens its settings, and prints every key of
// its numbering that is there with its value, so that a probe can compare them with what the
// writer acknowledged.
//   prefs_reader <db path> <count>      prints "<index> <value>" for each k<index> stored

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/sqlite_settings_store.h"
#include "support/numbered_key.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <db path> <count>\n", argv[0]);
        return 2;
    }
    auto store = engine::SqliteSettingsStore::Open(argv[1]);
    // A store that fell back to memory has read nothing from the file.
    if (dynamic_cast<engine::SqliteSettingsStore*>(store.get()) == nullptr) {
        std::fprintf(stderr, "prefs_reader: %s did not open as a SQLite store\n", argv[1]);
        return 3;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    for (long i = 0; i < count; ++i) {
        const std::string key = testing_support::NumberedKey(i);
        if (store->HasKey(key)) {
            std::printf("%ld %d\n", i, store->GetInt(key));
        }
    }
    return 0;
}
