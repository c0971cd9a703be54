/*
 * Registers an SQLite file system that forwards to the default one but can make chosen calls fail.
 * SQLite enters through the static hooks, which find the FaultyVfs through pAppData or through the
 * open file's owner. Calls that can fail first ask Outcome, which counts them by kind and checks
 * the armed faults; an error goes straight back to SQLite and the real file system is not touched.
 * Arm sets the faults and restarts the counts, Disarm drops the faults.
 */
#include "support/faulty_vfs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace testing_support {

// An open file: ours in front, the default file system's right behind it in the same block,
// which SQLite allocates at the size the file system asks for.
struct FaultyFile {
    // Must stay the first member, since SQLite hands back a sqlite3_file pointer that Of casts
    // straight to FaultyFile.
    sqlite3_file base;
    FaultyVfs* owner;
    sqlite3_file* real;
};

// The callbacks SQLite is given, as static functions because its tables take plain function
// pointers. Path, library loading, clock and randomness calls pass through uncounted, and so do
// closing and unlocking, so cleanup after an injected fault still reaches the real file.
struct FaultyVfsHooks {
    static FaultyVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }
    static FaultyFile& Of(sqlite3_file* file) { return *reinterpret_cast<FaultyFile*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }
    static const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
        return *Real(file)->pMethods;
    }
    static int Outcome(sqlite3_file* file, VfsCall call) { return Of(file).owner->Outcome(call); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FaultyVfs& self = Of(vfs);
        FaultyFile& faulty = Of(file);
        // SQLite closes a file whose methods are set, even after a failed open.
        faulty.base.pMethods = nullptr;
        if (const int rc = self.Outcome(VfsCall::Open); rc != SQLITE_OK) {
            return rc;
        }
        faulty.owner = &self;
        // The real file's storage starts right after ours; szOsFile in the constructor reserves
        // room for both.
        faulty.real = reinterpret_cast<sqlite3_file*>(&faulty + 1);
        faulty.real->pMethods = nullptr;
        const int rc = self.real_->xOpen(self.real_, name, faulty.real, flags, outFlags);
        // The real open decides whether there is a file to close. If it sets its methods, even
        // while returning an error, ours are set too, so that SQLite's close is passed on to it.
        if (faulty.real->pMethods != nullptr) {
            // Capped at 2 because the hooks have no version 3 fetch calls. A real version 1 file
            // gets the table without shared memory, so SQLite is never offered calls that the file
            // underneath lacks.
            const int version = std::min(faulty.real->pMethods->iVersion, 2);
            faulty.base.pMethods = &self.methods_[static_cast<std::size_t>(version)];
        }
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        FaultyVfs& self = Of(vfs);
        const int rc = self.Outcome(VfsCall::Delete);
        return rc != SQLITE_OK ? rc : self.real_->xDelete(self.real_, name, syncDir);
    }
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        FaultyVfs& self = Of(vfs);
        const int rc = self.Outcome(VfsCall::Access);
        return rc != SQLITE_OK ? rc : self.real_->xAccess(self.real_, name, flags, result);
    }
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        // Forwarded calls pass the real file system, not ours, as its functions may read their own
        // data from that argument.
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xFullPathname(real, name, size, out);
    }
    static void* DlOpen(sqlite3_vfs* vfs, const char* name) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xDlOpen(real, name);
    }
    static void DlError(sqlite3_vfs* vfs, int size, char* out) {
        sqlite3_vfs* real = Of(vfs).real_;
        real->xDlError(real, size, out);
    }
    static void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xDlSym(real, library, symbol);
    }
    static void DlClose(sqlite3_vfs* vfs, void* library) {
        sqlite3_vfs* real = Of(vfs).real_;
        real->xDlClose(real, library);
    }
    static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xRandomness(real, size, out);
    }
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xSleep(real, microseconds);
    }
    static int CurrentTime(sqlite3_vfs* vfs, double* now) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xCurrentTime(real, now);
    }
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xGetLastError(real, size, out);
    }
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
        sqlite3_vfs* real = Of(vfs).real_;
        return real->xCurrentTimeInt64(real, now);
    }

    static int Close(sqlite3_file* file) { return RealMethods(file).xClose(Real(file)); }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        const int rc = Outcome(file, VfsCall::Read);
        return rc != SQLITE_OK ? rc : RealMethods(file).xRead(Real(file), buffer, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        const int rc = Outcome(file, VfsCall::Write);
        return rc != SQLITE_OK ? rc : RealMethods(file).xWrite(Real(file), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        const int rc = Outcome(file, VfsCall::Truncate);
        return rc != SQLITE_OK ? rc : RealMethods(file).xTruncate(Real(file), size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        const int rc = Outcome(file, VfsCall::Sync);
        return rc != SQLITE_OK ? rc : RealMethods(file).xSync(Real(file), flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        const int rc = Outcome(file, VfsCall::FileSize);
        return rc != SQLITE_OK ? rc : RealMethods(file).xFileSize(Real(file), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        const int rc = Outcome(file, VfsCall::Lock);
        return rc != SQLITE_OK ? rc : RealMethods(file).xLock(Real(file), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return RealMethods(file).xUnlock(Real(file), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* reserved) {
        const int rc = Outcome(file, VfsCall::CheckReservedLock);
        return rc != SQLITE_OK ? rc : RealMethods(file).xCheckReservedLock(Real(file), reserved);
    }
    static int FileControl(sqlite3_file* file, int op, void* argument) {
        return RealMethods(file).xFileControl(Real(file), op, argument);
    }
    static int SectorSize(sqlite3_file* file) { return RealMethods(file).xSectorSize(Real(file)); }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return RealMethods(file).xDeviceCharacteristics(Real(file));
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        const int rc = Outcome(file, VfsCall::ShmMap);
        return rc != SQLITE_OK ? rc
                               : RealMethods(file).xShmMap(Real(file), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
        // SQLite takes and releases shared memory locks through this one call. Only taking one is
        // counted and can fail; a release goes straight through, as Unlock does for file locks.
        const int rc = (flags & SQLITE_SHM_LOCK) != 0 ? Outcome(file, VfsCall::ShmLock) : SQLITE_OK;
        return rc != SQLITE_OK ? rc : RealMethods(file).xShmLock(Real(file), offset, count, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { RealMethods(file).xShmBarrier(Real(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return RealMethods(file).xShmUnmap(Real(file), deleteFlag);
    }

    // Builds the method table for one interface version. SQLite reads iVersion to learn which
    // entries it may call, so the shared memory hooks are filled in only from version 2 and stay
    // null below it.
    static sqlite3_io_methods Methods(int version) {
        sqlite3_io_methods methods{};
        methods.iVersion = version;
        methods.xClose = Close;
        methods.xRead = Read;
        methods.xWrite = Write;
        methods.xTruncate = Truncate;
        methods.xSync = Sync;
        methods.xFileSize = FileSize;
        methods.xLock = Lock;
        methods.xUnlock = Unlock;
        methods.xCheckReservedLock = CheckReservedLock;
        methods.xFileControl = FileControl;
        methods.xSectorSize = SectorSize;
        methods.xDeviceCharacteristics = DeviceCharacteristics;
        if (version >= 2) {
            methods.xShmMap = ShmMap;
            methods.xShmLock = ShmLock;
            methods.xShmBarrier = ShmBarrier;
            methods.xShmUnmap = ShmUnmap;
        }
        return methods;
    }
};

// The names are indexed by the enum's value, so their order must follow VfsCall, as must the error
// codes in IoErrorOf.
const char* VfsCallName(VfsCall call) {
    static const char* const kNames[kVfsCallKinds] = {
        "Open",     "Delete", "Access",   "Read", "Write",
        "Truncate", "Sync",   "FileSize", "Lock", "CheckReservedLock",
        "ShmMap",   "ShmLock"};
    return kNames[static_cast<int>(call)];
}

// The extended SQLite code that fits each kind of call, used when a fault names no error of its
// own.
int IoErrorOf(VfsCall call) {
    static const int kErrors[kVfsCallKinds] = {SQLITE_CANTOPEN,     SQLITE_IOERR_DELETE,
                                               SQLITE_IOERR_ACCESS, SQLITE_IOERR_READ,
                                               SQLITE_IOERR_WRITE,  SQLITE_IOERR_TRUNCATE,
                                               SQLITE_IOERR_FSYNC,  SQLITE_IOERR_FSTAT,
                                               SQLITE_IOERR_LOCK,   SQLITE_IOERR_CHECKRESERVEDLOCK,
                                               SQLITE_IOERR_SHMMAP, SQLITE_IOERR_SHMLOCK};
    return kErrors[static_cast<int>(call)];
}

FaultyVfs::FaultyVfs(std::string name) : name_(std::move(name)), real_(sqlite3_vfs_find(nullptr)) {
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes per open file: our header plus whatever the real file
    // system needs.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    // SQLite keeps these pointers rather than copies, so neither the name nor this object may move
    // or change while registered.
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = FaultyVfsHooks::Open;
    vfs_.xDelete = FaultyVfsHooks::Delete;
    vfs_.xAccess = FaultyVfsHooks::Access;
    vfs_.xFullPathname = FaultyVfsHooks::FullPathname;
    vfs_.xDlOpen = FaultyVfsHooks::DlOpen;
    vfs_.xDlError = FaultyVfsHooks::DlError;
    vfs_.xDlSym = FaultyVfsHooks::DlSym;
    vfs_.xDlClose = FaultyVfsHooks::DlClose;
    vfs_.xRandomness = FaultyVfsHooks::Randomness;
    vfs_.xSleep = FaultyVfsHooks::Sleep;
    vfs_.xCurrentTime = FaultyVfsHooks::CurrentTime;
    vfs_.xGetLastError = FaultyVfsHooks::GetLastError;
    vfs_.xCurrentTimeInt64 = FaultyVfsHooks::CurrentTimeInt64;
    // The index is the interface version, which lets Open pick a table directly by the real file's
    // version.
    for (std::size_t version = 0; version < methods_.size(); ++version) {
        methods_[version] = FaultyVfsHooks::Methods(static_cast<int>(version));
    }
    // The 0 keeps this from becoming the default file system, so a connection uses it only when it
    // asks for it by name.
    if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK) {
        std::abort();
    }
}

// Connections opened through this file system must be closed first, because their files still
// point to this object and its method tables.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

// Counting starts afresh, so a fault's nth is relative to this call and not to the file system's
// creation.
void FaultyVfs::Arm(std::vector<VfsFault> faults) {
    faults_ = std::move(faults);
    calls_.fill(0);
    failures_ = 0;
}

// Leaves the call and failure counts as they are, so they can still be read afterwards; calls made
// from here on are still counted.
void FaultyVfs::Disarm() {
    faults_.clear();
}

// Counts the call, then returns the error of the first matching fault, or SQLITE_OK. Counts start
// at 1 and are kept per kind, so reads do not advance a fault on writes. With nth 2, a single
// fault fails only the second call and lets the third through, while a lasting one fails the
// second and every later call until Disarm or a new Arm.
int FaultyVfs::Outcome(VfsCall call) {
    const int count = ++calls_[static_cast<int>(call)];
    for (const VfsFault& fault : faults_) {
        if (fault.call == call && (count == fault.nth || (fault.lasting && count > fault.nth))) {
            ++failures_;
            // An error of 0 means the kind's usual code; it could not stand for itself, as 0 is
            // SQLITE_OK.
            return fault.error != 0 ? fault.error : IoErrorOf(call);
        }
    }
    return SQLITE_OK;
}

}  // namespace testing_support
