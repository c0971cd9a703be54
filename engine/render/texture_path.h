#pragma once

#include <string>

namespace engine {

// A picture named by content ("Textures/Sponge", "Icons/Recipe/Version3"): a PNG beside the JSON
// files or a generator description. Checked when the content loads, as mesh and material paths
// are, so a missing icon stops the load with its name.
struct TexturePath {
    std::string path;

    bool empty() const { return path.empty(); }
    bool operator==(const TexturePath&) const = default;
};

}  // namespace engine
