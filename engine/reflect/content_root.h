#pragma once

#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace engine {

// A content folder as it was named, and where it really lies, found once. The folder may be
// reached through a symbolic link; a file inside it may not lead, through one, to a file
// outside it, or a modder's link would let any path field read any file of the machine.
class ContentRoot {
  public:
    ContentRoot() = default;
    explicit ContentRoot(std::string path);

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }

    // The readable file an asset path names: "Gates/SellGate" with ".json" is
    // <root>/Gates/SellGate.json, as messages name it. The path must stay inside the root (no
    // "../", not absolute), the file must lie inside it when every link is followed, and it
    // must be readable.
    Result<std::string> Resolve(const std::string& assetPath, const std::string& extension) const;

  private:
    std::string path_;
    std::filesystem::path real_;
};

}  // namespace engine
