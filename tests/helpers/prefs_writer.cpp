// Writes settings as fast as it can and says which ones have been stored, so that a test can kill
// it in the middle and check that every acknowledged write survived.
//   prefs_writer <db path> <count>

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
    if (dynamic_cast<engine::SqliteSettingsStore*>(store.get()) == nullptr) {
        std::fprintf(stderr, "prefs_writer: %s did not open as a SQLite store\n", argv[1]);
        return 3;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    for (long i = 0; i < count; ++i) {
        store->SetInt(testing_support::NumberedKey(i), static_cast<int>(i * 7 + 1));
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    // Stay alive until killed. The test holds our stdin open, so end of input means it is gone
    // and nobody is left to kill us.
    while (std::getchar() != EOF) {
    }
    return 0;
}
