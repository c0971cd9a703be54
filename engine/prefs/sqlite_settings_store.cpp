#include "engine/prefs/sqlite_settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/damaged_store_file.h"
#include "engine/prefs/sqlite_setting_value.h"
#include "engine/prefs/unreadable_rows.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder lock keeps other games out, so only a tool holding the file, or a game that is just
// closing it, could make us wait; a game must not stall long on that.
constexpr int kBusyTimeoutMs = 200;

// The value column has no declared type, so SQLite keeps each value in the class it was bound
// with: INTEGER for ints, REAL for floats. That is what records a key's type, and why a table
// whose columns carry other types (an affinity would turn 3.0 into 3) is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
// Where a row the game could not read goes when its key gets a new value. A table of its own
// rather than a key such as "CA.unreadable" beside it in prefs: such a copy would itself be an
// unreadable row, named at every open and copied again once written, and could meet a key the
// game uses. Readers of prefs alone, this store's earlier versions too, never see it. Every copy
// is kept, with the time it was replaced.
constexpr const char* kCreateKeptTable =
    "CREATE TABLE IF NOT EXISTS unreadable_prefs (key BLOB NOT NULL, value, replaced_at INTEGER)";
constexpr const char* kKeepRow =
    "INSERT INTO unreadable_prefs (key, value, replaced_at) "
    "SELECT key, value, unixepoch() FROM prefs WHERE key = ?1";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

StatementHandle Prepare(sqlite3* db, const char* sql, unsigned flags, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr);
    return StatementHandle(statement);
}

// Runs a fixed statement to the end; the first column of its first row goes to *firstColumn.
int Exec(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    int rc = SQLITE_OK;
    StatementHandle statement = Prepare(db, sql, 0, &rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstColumn != nullptr) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstColumn = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Column {
    std::string name;
    std::string type;
    int primaryKey;
    bool operator==(const Column&) const = default;
};

int ReadLayout(sqlite3* db, std::vector<Column>* columns) {
    int rc = SQLITE_OK;
    StatementHandle info = Prepare(db, "PRAGMA table_info(prefs)", 0, &rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(info.get(), column);
            return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
        };
        columns->push_back({text(1), text(2), sqlite3_column_int(info.get(), 5)});
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string BlobText(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return size > 0 ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

// Reads every row into *values. Rows this store could not have written or that hold no setting
// (a text key, a blob value, a number out of range) go to *unreadable, and so do floats no int
// read gives under a key the game reads as a count; those are still read, as GetFloat gives them.
int LoadRows(sqlite3* db, const SqliteSettingsStore::CountKeys& isCount,
             MemorySettingsStore* values, UnreadableRows* unreadable) {
    int rc = SQLITE_OK;
    StatementHandle select = Prepare(db, kSelectAll, 0, &rc);
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlite3_stmt* row = select.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const std::optional<MemorySettingsStore::Value> value = SettingFromColumn(row, 1);
        if (sqlite3_column_type(row, 0) != SQLITE_BLOB) {
            unreadable->Add("", "text key " + ShownColumn(row, 0) + " = " + ShownColumn(row, 1),
                            false);
            continue;
        }
        const std::string key = BlobText(row, 0);
        if (value) {
            values->Set(key, *value);
        }
        if (!value || (isCount && isCount(key) && !MemorySettingsStore::AsInt(*value))) {
            unreadable->Add(key, ShownKey(key) + " = " + ShownColumn(row, 1), true);
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Copies the row of `key` into unreadable_prefs, as it is.
int KeepUnreadableRow(sqlite3* db, const std::string& key) {
    int rc = Exec(db, kCreateKeptTable);
    StatementHandle keep = rc == SQLITE_OK ? Prepare(db, kKeepRow, 0, &rc) : StatementHandle();
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_blob(keep.get(), 1, key.data(), static_cast<int>(key.size()),
                               SQLITE_STATIC);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(keep.get());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A usable connection with its rows, or why there is none (then db is null).
struct Connection {
    DbHandle db;
    StatementHandle upsert;
    MemorySettingsStore values;
    UnreadableRows unreadable;
    std::string journalMode;
    int errorCode = SQLITE_OK;
    // The file is a database, but its prefs table is not the one this store writes.
    bool foreignLayout = false;
    std::string error;
};

Connection Failed(Connection connection, int rc, std::string message = "") {
    connection.errorCode = rc & 0xff;
    if (message.empty()) {
        message =
            connection.db != nullptr ? sqlite3_errmsg(connection.db.get()) : sqlite3_errstr(rc);
    }
    connection.error = std::move(message);
    connection.upsert.reset();
    connection.db.reset();
    connection.values = MemorySettingsStore();
    connection.unreadable = UnreadableRows();
    return connection;
}

// Opens `name` and reads its rows, touching nothing in the file.
Connection OpenAndRead(const std::string& name, int flags, const char* vfs,
                       const SqliteSettingsStore::CountKeys& isCount) {
    Connection connection;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, vfs);
    // Even a failed open hands back a handle that has to be closed.
    connection.db.reset(raw);
    if (rc != SQLITE_OK) {
        return Failed(std::move(connection), rc);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing would checkpoint and delete a -wal file, even a garbage one, so that is off until
    // the file has proved to be ours.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<Column> layout;
    if ((rc = ReadLayout(raw, &layout)) != SQLITE_OK) {
        return Failed(std::move(connection), rc);
    }
    const std::vector<Column> expected = {{"key", "BLOB", 1}, {"value", "", 0}};
    if (!layout.empty() && layout != expected) {
        connection.foreignLayout = true;
        return Failed(std::move(connection), SQLITE_CORRUPT, "the prefs table has another layout");
    }
    if (!layout.empty() &&
        (rc = LoadRows(raw, isCount, &connection.values, &connection.unreadable)) != SQLITE_OK) {
        return Failed(std::move(connection), rc);
    }
    return connection;
}

// Everything that can tell a foreign or damaged file runs before the first write, so that a file
// we move aside keeps the bytes it had.
Connection Connect(const std::string& path, const char* vfs,
                   const SqliteSettingsStore::CountKeys& isCount) {
    Connection connection =
        OpenAndRead(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, isCount);
    sqlite3* db = connection.db.get();
    if (db == nullptr) {
        return connection;
    }
    // SQLite opens a file it may not write read-only without a word; every write would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Failed(std::move(connection), SQLITE_READONLY, "the file is read-only");
    }
    int rc = SQLITE_OK;
    // WAL with synchronous=NORMAL: a commit is in the WAL file (in the OS's hands) when it
    // returns, so a killed process loses nothing committed; only a power cut can lose the latest
    // commits, and then the file rolls back to an earlier consistent state.
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &connection.journalMode)) != SQLITE_OK ||
        (rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Exec(db, kCreateTable)) != SQLITE_OK) {
        return Failed(std::move(connection), rc);
    }
    connection.upsert = Prepare(db, kUpsert, SQLITE_PREPARE_PERSISTENT, &rc);
    if (rc != SQLITE_OK) {
        return Failed(std::move(connection), rc);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

// A URI naming the file, whatever characters its path holds.
std::string FileUri(const std::string& path, const char* query) {
    std::error_code ec;
    const std::string absolute = fs::absolute(path, ec).lexically_normal().string();
    std::string uri = "file:";
    for (const char c : ec ? path : absolute) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// The rows of a file that cannot be written to. Plain read-only mode still needs the -wal and
// -shm files (to create them, when they are not there); a read-only folder, a full disk or too
// few descriptors deny that, and an immutable open then reads the database file alone, which the
// folder lock makes safe: no other game is writing it.
Connection ReadOnly(const std::string& path, const char* vfs,
                    const SqliteSettingsStore::CountKeys& isCount) {
    Connection connection;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        connection =
            OpenAndRead(FileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs, isCount);
        if (connection.db != nullptr) {
            break;
        }
    }
    return connection;
}

const char* const kNotKept = "settings will not be kept after this run";

// Opened for reading, a pipe waits for a writer that may never come, and a device never ends or
// keeps nothing: only a regular file, or none yet, can hold the settings.
bool IsSpecialFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_type type = fs::status(file, ec).type();
    return type == fs::file_type::fifo || type == fs::file_type::socket ||
           type == fs::file_type::character || type == fs::file_type::block;
}

}  // namespace

std::unique_ptr<SettingsStore> SqliteSettingsStore::Open(const std::string& path, const char* vfs,
                                                         const CountKeys& isCount) {
    auto reportUnreadable = [&path](const Connection& connection) {
        if (const std::string line = connection.unreadable.Warning(path); !line.empty()) {
            Log::Warning("%s", line.c_str());
        }
    };
    auto adopt = [&](Connection connection) -> std::unique_ptr<SettingsStore> {
        if (connection.journalMode != "wal") {
            Log::Warning("settings: %s cannot use a write-ahead log (journal mode is %s)",
                         path.c_str(), connection.journalMode.c_str());
        }
        reportUnreadable(connection);
        return std::unique_ptr<SettingsStore>(new SqliteSettingsStore(
            path, connection.db.release(), connection.upsert.release(),
            std::move(connection.values), std::move(connection.unreadable)));
    };

    const fs::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Warning("settings: cannot create folder %s (%s); %s", file.parent_path().c_str(),
                         ec.message().c_str(), kNotKept);
            return std::make_unique<MemorySettingsStore>();
        }
    }

    if (IsSpecialFile(file)) {
        Log::Warning(
            "settings: %s is not a regular file (a pipe, a socket or a device); left it "
            "untouched, starting on defaults; %s",
            path.c_str(), kNotKept);
        return std::make_unique<MemorySettingsStore>();
    }

    Connection connection = Connect(path, vfs, isCount);
    if (connection.db != nullptr) {
        return adopt(std::move(connection));
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        Log::Warning("settings: cannot create %s (%s); %s", path.c_str(), connection.error.c_str(),
                     kNotKept);
        return std::make_unique<MemorySettingsStore>();
    }

    // Anything short of a file SQLite finds damaged is trouble of the moment (a full disk, no
    // descriptor, no permission, a lock): the file stays as it is, and the game plays on what it
    // could read without ever writing over it. The whole-file check runs only where the open
    // itself met damage, so a failing disk alone never sends the file aside.
    if (!connection.foreignLayout &&
        !(ReportsDamage(connection.errorCode) && FailsIntegrityCheck(path, vfs))) {
        Connection readable = ReadOnly(path, vfs, isCount);
        if (readable.db == nullptr) {
            Log::Warning(
                "settings: cannot read %s (%s); left it untouched, starting on defaults; %s",
                path.c_str(), connection.error.c_str(), kNotKept);
            return std::make_unique<MemorySettingsStore>();
        }
        Log::Warning(
            "settings: cannot write %s (%s); left it untouched, playing on its %zu "
            "settings; %s",
            path.c_str(), connection.error.c_str(), readable.values.Size(), kNotKept);
        reportUnreadable(readable);
        return std::make_unique<MemorySettingsStore>(std::move(readable.values));
    }

    std::string aside;
    std::string moveError;
    if (!MoveAside(path, &aside, &moveError)) {
        Log::Warning("settings: %s is unusable (%s) and cannot be moved to %s (%s); %s",
                     path.c_str(), connection.error.c_str(), aside.c_str(), moveError.c_str(),
                     kNotKept);
        return std::make_unique<MemorySettingsStore>();
    }
    Log::Warning("settings: %s was unusable (%s); moved it to %s and started on defaults",
                 path.c_str(), connection.error.c_str(), aside.c_str());

    connection = Connect(path, vfs, isCount);
    if (connection.db != nullptr) {
        return adopt(std::move(connection));
    }
    Log::Warning("settings: cannot create a fresh store at %s (%s); %s", path.c_str(),
                 connection.error.c_str(), kNotKept);
    return std::make_unique<MemorySettingsStore>();
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db, sqlite3_stmt* upsert,
                                         MemorySettingsStore values, UnreadableRows unreadable)
    : path_(std::move(path)),
      db_(db),
      upsert_(upsert),
      values_(std::move(values)),
      unreadable_(std::move(unreadable)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    Sync();
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const int value = values_.GetInt(key, defaultValue);
    unreadable_.Read(key, value);
    return value;
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const float value = values_.GetFloat(key, defaultValue);
    unreadable_.Read(key, value);
    return value;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void SqliteSettingsStore::Set(const std::string& key, const MemorySettingsStore::Value& value) {
    // The game writing back the default it read for an unreadable row has earned nothing: the
    // row stays, and so does the key's reading as unset.
    if (unreadable_.GivesBack(key, value)) {
        return;
    }
    values_.Set(key, value);
    Persist(key, value);
}

bool SqliteSettingsStore::Save(const std::string& key, const MemorySettingsStore::Value& value,
                               std::string* error) {
    // The copy of an unreadable row and the value replacing it commit together, so that no
    // failure in between loses the row.
    const bool replacing = unreadable_.Holds(key);
    int rc = replacing ? Exec(db_, "BEGIN IMMEDIATE") : SQLITE_OK;
    if (rc == SQLITE_OK && replacing) {
        rc = KeepUnreadableRow(db_, key);
    }
    if (rc == SQLITE_OK) {
        rc = key.size() > static_cast<std::size_t>(INT_MAX)
                 ? SQLITE_TOOBIG
                 : sqlite3_bind_blob(upsert_, 1, key.data(), static_cast<int>(key.size()),
                                     SQLITE_STATIC);
    }
    if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(upsert_, 2, *number);
        } else {
            rc = sqlite3_bind_double(upsert_, 2, static_cast<double>(std::get<float>(value)));
        }
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(upsert_);
    }
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db_);
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (replacing) {
        if (rc == SQLITE_DONE && Exec(db_, "COMMIT") != SQLITE_OK) {
            rc = SQLITE_ERROR;
            *error = sqlite3_errmsg(db_);
        }
        // A failed commit may leave the transaction open; the row stays as it was.
        if (sqlite3_get_autocommit(db_) == 0) {
            Exec(db_, "ROLLBACK");
        }
    }

    if (rc == SQLITE_DONE) {
        if (replacing) {
            unreadable_.Release(key);
        }
        if (!unsaved_.empty()) {
            unsaved_.erase(key);
        }
        return true;
    }
    unsaved_.insert(key);
    return false;
}

void SqliteSettingsStore::Persist(const std::string& key, const MemorySettingsStore::Value& value) {
    std::string error;
    // A write made during a frame does not wait for another program's lock (a stall of the busy
    // timeout per setting): the value waits in memory for the next retry or sync, which does.
    sqlite3_busy_timeout(db_, 0);
    const bool saved = Save(key, value, &error);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (saved) {
        writeFailing_ = false;
        return;
    }
    sinceTry_ = 0.0f;
    if (!writeFailing_) {
        writeFailing_ = true;
        Log::Warning(
            "settings: cannot save \"%s\" to %s (%s); kept in memory, retried every second "
            "until it is saved",
            key.c_str(), path_.c_str(), error.c_str());
    }
}

std::string SqliteSettingsStore::RetryUnsaved() {
    const std::vector<std::string> retry(unsaved_.begin(), unsaved_.end());
    std::string error;
    // The first that fails again stops the retry: the rest would meet the same full disk or
    // held lock, each waiting out the busy timeout on the game's thread.
    for (const std::string& key : retry) {
        if (!Save(key, *values_.Find(key), &error)) {
            break;
        }
    }
    return error;
}

void SqliteSettingsStore::Advance(float seconds) {
    if (unsaved_.empty()) {
        return;
    }
    sinceTry_ += seconds;
    if (sinceTry_ < kRetrySeconds) {
        return;
    }
    sinceTry_ = 0.0f;
    // In a frame, as a write is: a lock held by another program fails the retry at once, and
    // the next one comes a second later. Said nothing of: the write that failed first warned,
    // and the sync at the end says what still waits.
    sqlite3_busy_timeout(db_, 0);
    RetryUnsaved();
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    writeFailing_ = !unsaved_.empty();
}

void SqliteSettingsStore::Sync() {
    const std::string error = RetryUnsaved();
    // With synchronous=NORMAL a WAL commit is written but not fsynced; SQLite syncs the WAL only
    // when it checkpoints. A FULL checkpoint syncs the WAL, copies every frame into the database
    // and syncs that, so all commits so far survive a power cut. Raising synchronous to FULL here
    // would not do it: that only syncs the commits made after the switch.
    int walFrames = 0;
    int copiedFrames = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &walFrames, &copiedFrames);
    // A retry that fails again leaves a setting to be lost, which matters more than durability.
    // The warning of the first failed write promised the retry, so its failing gets a line of its
    // own even in a run of failures.
    // Said again only when more are waiting, not at every sync while the same ones do.
    writeFailing_ = !unsaved_.empty();
    if (writeFailing_) {
        if (unsaved_.size() != unsavedSaid_) {
            Log::Warning(
                "settings: %zu settings could not be saved to %s (%s); kept in memory only, "
                "retried every second and at each sync",
                unsaved_.size(), path_.c_str(), error.c_str());
        }
        unsavedSaid_ = unsaved_.size();
        return;
    }
    unsavedSaid_ = 0;
    // Once per run of failing syncs, as a failing write warns: a lock another program holds
    // would otherwise repeat the line at every sync until it lets go.
    const bool durable = rc == SQLITE_OK && copiedFrames == walFrames;
    if (!durable && !syncFailing_) {
        Log::Warning("settings: cannot make %s durable (%s)", path_.c_str(), sqlite3_errmsg(db_));
    }
    syncFailing_ = !durable;
}

}  // namespace engine
