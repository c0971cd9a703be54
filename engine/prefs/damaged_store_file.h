#pragma once

#include <string>

namespace engine {

// Whether an error of SQLite says the file is damaged or no database at all (rather than that
// the disk, a lock or the system failed it).
bool ReportsDamage(int rc);

// True only when SQLite itself finds the file at `path` damaged: it is not a database at all, or
// its integrity check reports a fault. A check that cannot run for another reason (no
// descriptor, no permission, a lock), or that could not read every page, proves nothing, so it
// gives false. `vfs` names the SQLite file system to read through, null the default.
bool FailsIntegrityCheck(const std::string& path, const char* vfs);

// Renames the file to "<path>.corrupt-<unix seconds>" (counting on past names already taken),
// with its -wal and -shm files next to it, so SQLite can still open the kept copy. False, with
// the reason in *error, when a rename fails; *aside is the name chosen either way.
bool MoveAside(const std::string& path, std::string* aside, std::string* error);

}  // namespace engine
