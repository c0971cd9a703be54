#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// A file's whole content, byte for byte; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
