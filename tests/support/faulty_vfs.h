#pragma once

#include <array>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace testing_support {

// The calls SQLite makes of a file system that a fault can hit. Only taking a lock can fail:
// an unlock that failed would leave the real lock held while SQLite believes it free, which no
// file system does.
enum class VfsCall {
    Open,
    Delete,
    Access,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    CheckReservedLock,
    ShmMap,
    ShmLock,
};
inline constexpr int kVfsCallKinds = static_cast<int>(VfsCall::ShmLock) + 1;

const char* VfsCallName(VfsCall call);

// The error a call of that kind gives on a real disk that fails (SQLITE_CANTOPEN for an open,
// SQLITE_IOERR_READ for a read ...).
int IoErrorOf(VfsCall call);

// One kind of call failing: its nth call (counted from the arming), and with `lasting` every
// later one too. `error` 0 stands for IoErrorOf(call).
struct VfsFault {
    VfsCall call;
    int nth;
    bool lasting = false;
    int error = 0;
};

// A SQLite file system, registered under its own name (never the default), that passes every
// call to the default one and counts them by kind; once armed, the faults it holds fail their
// calls until Disarm. A failing call does nothing else: a read leaves the buffer alone, a write
// writes nothing. Files are offered to SQLite without memory mapping, so that every read of a
// page is an xRead. One thread at a time.
class FaultyVfs {
  public:
    explicit FaultyVfs(std::string name = "faulty");
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // What to hand sqlite3_open_v2 (or a store) to go through this file system.
    const char* Name() const { return name_.c_str(); }

    // Counts every kind from zero again, and fails calls as the faults say. No faults: just
    // counting, to learn how many calls a run makes.
    void Arm(std::vector<VfsFault> faults);
    // No call fails from now on; the counts go on.
    void Disarm();

    // Calls of the kind since the last Arm (or since the start).
    int Calls(VfsCall call) const { return calls_[static_cast<int>(call)]; }
    // Calls that were made to fail since the last Arm.
    int Failures() const { return failures_; }

  private:
    // The entry points SQLite calls, in the source file.
    friend struct FaultyVfsHooks;

    // The error this call gives, SQLITE_OK when it goes through; counts it.
    int Outcome(VfsCall call);

    std::string name_;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    // By the io_methods version a file asks for, capped at 2 (no xFetch).
    std::array<sqlite3_io_methods, 3> methods_{};

    std::vector<VfsFault> faults_;
    std::array<int, kVfsCallKinds> calls_{};
    int failures_ = 0;
};

}  // namespace testing_support
