#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/memory_settings_store.h"
#include "engine/prefs/settings_store.h"
#include "engine/prefs/unreadable_rows.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings kept in one SQLite file. Every row is read into memory when the store opens, so reads
// never wait on the disk; each write commits on its own, so a process that is killed keeps every
// value whose Set* call had returned without a warning. A write that fails stays in memory and is
// tried again a second after (Advance counts the frames' time) and at each Sync, which warns
// while any is still not in the file. A row the game cannot read (see UnreadableRows) is named
// at open and left as it is until its key gets a new value; it is then copied, as it was, into
// the table unreadable_prefs of the same file. Used from the main thread only.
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
    // call. The keys `isCount` is true for are read by the game as whole numbers: a float under
    // one of them that no int read gives (a NaN, 3.4e38) is as unreadable as a blob there. Other
    // keys keep any float.
    using CountKeys = std::function<bool(const std::string& key)>;
    static std::unique_ptr<SettingsStore> Open(const std::string& path, const char* vfs = nullptr,
                                               const CountKeys& isCount = {});

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void Sync() override;
    void Advance(float seconds) override;

    // How long a failed write waits in memory before it is tried again.
    static constexpr float kRetrySeconds = 1.0f;

    const std::string& Path() const { return path_; }

  private:
    SqliteSettingsStore(std::string path, sqlite3* db, sqlite3_stmt* upsert,
                        MemorySettingsStore values, UnreadableRows unreadable);

    void Set(const std::string& key, const MemorySettingsStore::Value& value);

    // Writes one value to the file; false, with SQLite's reason in *error, when it is left in
    // unsaved_.
    bool Save(const std::string& key, const MemorySettingsStore::Value& value, std::string* error);
    // Save, warning once per run of failures.
    void Persist(const std::string& key, const MemorySettingsStore::Value& value);
    // Saves the unsaved settings until one fails; SQLite's reason for that one, if any.
    std::string RetryUnsaved();

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_;
    MemorySettingsStore values_;
    UnreadableRows unreadable_;
    // Keys whose last write did not reach the file; Sync tries them again.
    std::set<std::string> unsaved_;
    // A full disk fails every write; one warning per run of failures is enough.
    bool writeFailing_ = false;
    bool syncFailing_ = false;
    // Seconds of frames since a write last failed or was retried.
    float sinceTry_ = 0.0f;
    // How many unsaved settings the last warning of a failing sync counted.
    std::size_t unsavedSaid_ = 0;
};

}  // namespace engine
