#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/memory_settings_store.h"
#include "engine/prefs/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings kept in one SQLite file. Every row is read into memory when the store opens, so reads
// never wait on the disk; each write commits on its own, so a process that is killed keeps every
// value whose Set* call had returned without a warning. A write that fails stays in memory and is
// tried again at each Sync, which warns while any is still not in the file. Used from the main
// thread only.
class SqliteSettingsStore final : public SettingsStore {
  public:
    // Always gives a usable store, which is why it returns the interface. Only a file that is not
    // a settings store of ours (not a database, or another layout) or that SQLite finds damaged
    // (and its integrity check confirms it) is moved aside to "<path>.corrupt-<unix seconds>",
    // with its -wal and -shm files next to it, and a fresh store takes its place. Any other
    // failure (a full disk, too few descriptors, no permission, a read-only folder, a lock)
    // leaves the file untouched: the result is a MemorySettingsStore holding what could be read
    // from it, so the game plays on the player's settings and never writes over them. Each of
    // these cases logs one warning. Every file goes through the SQLite file system named `vfs`
    // (registered by the caller; null is SQLite's default), which lets tests fail a chosen disk
    // call.
    static std::unique_ptr<SettingsStore> Open(const std::string& path, const char* vfs = nullptr);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void Sync() override;

    const std::string& Path() const { return path_; }

  private:
    SqliteSettingsStore(std::string path, sqlite3* db, sqlite3_stmt* upsert,
                        MemorySettingsStore values);

    // Writes one value to the file; false, with SQLite's reason in *error, when it is left in
    // unsaved_.
    bool Save(const std::string& key, const MemorySettingsStore::Value& value, std::string* error);
    // Save, warning once per run of failures.
    void Persist(const std::string& key, const MemorySettingsStore::Value& value);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_;
    MemorySettingsStore values_;
    // Keys whose last write did not reach the file; Sync tries them again.
    std::set<std::string> unsaved_;
    // A full disk fails every write; one warning per run of failures is enough.
    bool writeFailing_ = false;
    bool syncFailing_ = false;
    // How many unsaved settings the last warning of a failing sync counted.
    std::size_t unsavedSaid_ = 0;
};

}  // namespace engine
