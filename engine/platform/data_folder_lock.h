#pragma once

#include <string>

#include "engine/core/result.h"

namespace engine::platform {

// Keeps every other game off one data folder while it lives. Each game reads its settings into
// memory when it starts, so two games on one folder would write over each other's coins. The
// lock is advisory (flock on a file in the folder) and the system drops it when the process
// ends, however it ends.
class DataFolderLock {
  public:
    // Takes the lock on "<folder>/cakerun.lock", making the folder when it is missing. Fails,
    // with one line naming the folder, while another process holds it. A folder where no lock
    // file can be made or locked (read-only and never played on, not a folder at all) is no
    // reason to stop: the lock is then not held and a warning says so.
    static Result<DataFolderLock> Take(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();

    bool held() const { return fd_ >= 0; }

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace engine::platform
