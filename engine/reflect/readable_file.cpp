#include "engine/reflect/readable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

Status CheckReadableFile(const std::string& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Fail(file + ": there is no such file");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Fail(file + ": is a folder, not a file");
    }
    // Opening a pipe waits for a writer that may never come, and a device may never end.
    if (!ec && status.type() != std::filesystem::file_type::regular) {
        return Fail(file + ": is not a regular file (a pipe, a socket or a device)");
    }
    if (ec) {
        return Fail(file + ": cannot be read (" + ec.message() + ")");
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Out of descriptors is trouble of the moment, not a file to fix: say which it is.
        const int error = errno;
        return Fail(file + ": cannot be read (" +
                    (error == EACCES || error == EPERM ? std::string("no permission")
                                                       : std::strerror(error)) +
                    ")");
    }
    ::close(fd);
    return {};
}

Result<std::vector<unsigned char>> ReadFileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes;
    char chunk[1 << 16];
    // istream::read turns a failing read (a folder's EISDIR) into badbit, where the stream
    // buffer's iterators would throw.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (!in.eof()) {
        const Status readable = CheckReadableFile(file);
        return Fail(readable ? file + ": cannot be read" : readable.error());
    }
    return bytes;
}

}  // namespace engine
