#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

#include "engine/math/types.h"

namespace engine {

class ContentFolder;

// How a surface looks. Content keeps one shared instance per asset path
// ("Materials/Track"); a renderer that game code recolours gets its own copy first, so one
// cake turning gold does not turn every cake gold.
//   { "color": "#ffd8e4", "texture": "Textures/Track", "offset": [0, 0], "scale": [1, 4],
//     "transparent": false, "unlit": false }
struct Material {
    std::string name;
    Color color;
    // Asset path of the main texture; empty is plain colour.
    std::string mainTexture;
    Vector2 mainTextureOffset{0.0f};
    Vector2 mainTextureScale{1.0f};
    bool transparent = false;
    bool unlit = false;
};

// Reads a material description, its texture checked in `content` (none: no texture loads);
// what is wrong (naming the key) otherwise.
Result<Material> ParseMaterial(const nlohmann::json& description, ContentFolder* content);

}  // namespace engine
