#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Whether the file can be opened for reading, and if not, which of the causes a designer can
// fix it is: missing, a directory, or not readable.
Status CheckReadableFile(const std::string& file);

// Every byte of the file, or, as above, why it cannot be read. A folder or a read that fails
// midway is an error, never an exception.
Result<std::vector<unsigned char>> ReadFileBytes(const std::string& file);

}  // namespace engine
