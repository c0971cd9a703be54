#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// A file written front to back that keeps the first thing that went wrong, so a writer that
// appends for a whole run asks once, at Close, whether every byte reached the disk. Buffered
// writes fail late (a full disk shows only when the buffer is flushed), which is why Close, and
// not each write, gives the verdict.
class FileWriter {
  public:
    // Fails with the reason when the file cannot be created.
    static Result<FileWriter> Create(const std::string& path);
    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    ~FileWriter();

    void Write(std::string_view bytes);
    // Overwrites bytes already written (a header whose sizes are known only at the end) and
    // goes on writing at the end.
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // Stops writing; Close reports `reason`. Later failures do not replace the first.
    void Fail(const std::string& reason);
    bool failed() const { return !error_.empty(); }
    std::uint64_t size() const { return size_; }
    const std::string& path() const { return path_; }

    // Flushes and closes the file: the first failure of any write, or of closing.
    Status Close();

  private:
    FileWriter(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void FailWithErrno();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    std::uint64_t size_ = 0;
};

// Writes the whole of `bytes` to `path`, or fails with the reason.
Status WriteFile(const std::string& path, std::string_view bytes);

}  // namespace engine
