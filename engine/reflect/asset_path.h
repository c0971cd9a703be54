#pragma once

#include <string>

namespace engine {

// An asset path is relative to the content root and names a file without its extension:
// "Gates/SellGate" is <root>/Gates/SellGate.json.
bool IsAssetPath(const std::string& path);

}  // namespace engine
