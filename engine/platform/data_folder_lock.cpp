#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// flock needs no write access, so a file left by an earlier run still serves where it can no
// longer be written. Non-blocking, as the store's path may name a pipe.
int OpenForLock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    return fd >= 0 ? fd : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

void Close(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

// The store's own file, where it can be opened and is a regular file; -1 otherwise.
int OpenStore(const std::string& store) {
    const int fd = OpenForLock(store);
    struct stat info {};
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string RealPath(const std::string& path) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real.string();
}

}  // namespace

Result<DataFolderLock> DataFolderLock::Take(const std::string& folder, const std::string& store) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (fs::path(folder) / "cakerun.lock").string();
    int fd = OpenForLock(path);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        Close(fd);
        fd = -1;
        if (error == EWOULDBLOCK) {
            return Fail("another cakerun is already playing on the data folder " + folder +
                        "; only one game at a time can use it");
        }
        Log::Warning("data folder: cannot lock %s (%s); nothing keeps a second game off it",
                     path.c_str(), std::strerror(error));
    }
    const int storeFd = OpenStore(store);
    if (storeFd >= 0 && flock(storeFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(storeFd);
        if (error == EWOULDBLOCK) {
            Close(fd);
            return Fail("another cakerun is already playing on the settings store " +
                        RealPath(store) + " (" + store + "); only one game at a time can use it");
        }
        Log::Warning(
            "data folder: cannot lock %s (%s); only the folder's lock keeps a second game "
            "off it",
            store.c_str(), std::strerror(error));
        return DataFolderLock(fd, -1);
    }
    return DataFolderLock(fd, storeFd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)), storeFd_(std::exchange(other.storeFd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    std::swap(folderFd_, other.folderFd_);
    std::swap(storeFd_, other.storeFd_);
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the only descriptor of an open file releases its lock.
    Close(folderFd_);
    Close(storeFd_);
}

}  // namespace engine::platform
