/*
 * Appends bytes to a binary file through stdio, patches earlier bytes in place and gives one
 * verdict on closing. The first failure is kept as text in error_; from then on writes return
 * without touching the file, and Close hands that text back. The open handle has a single owner,
 * and null marks a writer that is closed or moved from, on which the write and close calls assert.
 */
#include "engine/core/file_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

Result<FileWriter> FileWriter::Create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return engine::Fail(path + ": cannot be written (" + std::strerror(errno) + ")");
    }
    return FileWriter(file, path);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      size_(other.size_) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        size_ = other.size_;
    }
    return *this;
}

// A writer dropped without Close still releases its file, but the outcome of that last flush goes
// unreported.
FileWriter::~FileWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileWriter::Fail(const std::string& reason) {
    if (error_.empty()) {
        error_ = path_ + ": " + reason;
    }
}

void FileWriter::FailWithErrno() {
    Fail(std::string("writing failed (") + std::strerror(errno) + ")");
}

void FileWriter::Write(std::string_view bytes) {
    CAKERUN_ASSERT(file_ != nullptr, "a write to a closed file writer");
    if (failed()) {
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        FailWithErrno();
        return;
    }
    size_ += bytes.size();
}

void FileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
    CAKERUN_ASSERT(file_ != nullptr, "a write to a closed file writer");
    if (failed()) {
        return;
    }
    // With size_ at 100, offset 96 takes 4 bytes but not 5: a patch never lengthens the file, so
    // size_ stays unchanged.
    CAKERUN_ASSERT(offset + bytes.size() <= size_, "WriteAt past what was written");
    // The last seek matters to the next Write, which would otherwise overwrite what follows the
    // patch.
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fseek(file_, 0, SEEK_END) != 0) {
        FailWithErrno();
    }
}

Status FileWriter::Close() {
    CAKERUN_ASSERT(file_ != nullptr, "a file writer closed twice");
    if (std::fflush(file_) != 0) {
        FailWithErrno();
    }
    // Nulled before the result is known, because fclose gives up the handle even when it fails and
    // the destructor must not close it again.
    if (std::fclose(std::exchange(file_, nullptr)) != 0) {
        FailWithErrno();
    }
    if (failed()) {
        return engine::Fail(error_);
    }
    return {};
}

Status WriteFile(const std::string& path, std::string_view bytes) {
    Result<FileWriter> writer = FileWriter::Create(path);
    if (!writer) {
        return engine::Fail(writer.error());
    }
    writer->Write(bytes);
    return writer->Close();
}

}  // namespace engine
