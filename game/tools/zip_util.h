#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// Archive helpers that the game keeps for its tools; none of them does anything.
class ZipUtil {
  public:
    static void Unzip(const std::string& zipFilePath, const std::string& location);
    static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
    // Gives no list at all, for any input.
    static std::optional<std::vector<std::string>> ZipDirectoryContents(
        const std::string& zipFileName, const std::string& directoryPath);
};

}  // namespace game
