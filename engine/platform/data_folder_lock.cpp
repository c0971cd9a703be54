#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine::platform {

Result<DataFolderLock> DataFolderLock::Take(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / "cakerun.lock").string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // flock needs no write access, so a lock file left by an earlier run still serves in a
        // folder that has become read-only.
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return DataFolderLock(fd);
    }
    const int error = errno;
    if (fd >= 0) {
        close(fd);
    }
    if (error == EWOULDBLOCK) {
        return Fail("another cakerun is already playing on the data folder " + folder +
                    "; only one game at a time can use it");
    }
    Log::Warning("data folder: cannot lock %s (%s); nothing keeps a second game off it",
                 path.c_str(), std::strerror(error));
    return DataFolderLock(-1);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the only descriptor of the open file releases the lock.
    if (fd_ >= 0) {
        close(fd_);
    }
}

}  // namespace engine::platform
