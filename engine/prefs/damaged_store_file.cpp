#include "engine/prefs/damaged_store_file.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The check reports a page it could not read as one of its findings ("Page 2: unable to get the
// page. error code=266"), whatever kept it from the page; only a page that reads as damaged is
// a finding about the file.
bool CouldNotReadAPage(const std::string& findings) {
    static const std::string kUnread = "unable to get the page. error code=";
    for (std::size_t at = findings.find(kUnread); at != std::string::npos;
         at = findings.find(kUnread, at + kUnread.size())) {
        if (!ReportsDamage(std::atoi(findings.c_str() + at + kUnread.size()))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReportsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool FailsIntegrityCheck(const std::string& path, const char* vfs) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs);
    sqlite3_stmt* check = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    }
    bool damaged = ReportsDamage(rc);
    if (rc == SQLITE_OK) {
        // One row reading "ok", or rows of the faults found.
        std::string findings;
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            findings += text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        damaged = ReportsDamage(rc) ||
                  (rc == SQLITE_DONE && findings != "ok" && !CouldNotReadAPage(findings));
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    return damaged;
}

bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        path + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    auto taken = [](const std::string& name) {
        bool any = Exists(name);
        for (const char* companion : kCompanions) {
            any = any || Exists(name + companion);
        }
        return any;
    };
    *aside = base;
    for (int counter = 1; taken(*aside); ++counter) {
        *aside = base + "-" + std::to_string(counter);
    }
    std::error_code ec;
    fs::rename(path, *aside, ec);
    for (const char* companion : kCompanions) {
        if (!ec && Exists(path + companion)) {
            fs::rename(path + companion, *aside + companion, ec);
        }
    }
    if (ec) {
        *error = ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
