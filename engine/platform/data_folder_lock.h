#pragma once

#include <string>

#include "engine/core/result.h"

namespace engine::platform {

// Keeps every other game off one data folder and off the settings store in it while it lives.
// Each game reads its settings into memory when it starts, so two games on one store would write
// over each other's coins. The locks are advisory (flock) and the system drops them when the
// process ends, however it ends. One is on a file in the folder; the other is on the store's
// file itself, so that it follows the file whatever path reaches it (a settings file linked
// from two folders) and stays while the folder's lock file is deleted under a running game.
class DataFolderLock {
  public:
    // Takes the lock on "<folder>/cakerun.lock", making the folder when it is missing, and on the
    // settings file `store`, making it empty when missing (SQLite takes an empty file for a new
    // database). Fails, with one line naming the folder or the store's real file, while another
    // process holds either. A folder where no lock file can be made or locked (read-only and
    // never played on, not a folder at all) is no reason to stop: the lock is then not held and a
    // warning says so. A store that is no regular file is not locked: the store keeps nothing in
    // it.
    static Result<DataFolderLock> Take(const std::string& folder, const std::string& store);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    // Let go only once the store has closed: closing a descriptor of the store's file drops the
    // POSIX locks SQLite holds on it in this process.
    ~DataFolderLock();

    bool held() const { return folderFd_ >= 0; }

  private:
    DataFolderLock(int folderFd, int storeFd) : folderFd_(folderFd), storeFd_(storeFd) {}

    int folderFd_;
    int storeFd_;
};

}  // namespace engine::platform
