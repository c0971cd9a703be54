/*
 * Accepts relative, slash-separated paths and refuses empty ones, backslashes, empty segments and
 * dot segments.
 */
#include "engine/reflect/asset_path.h"

namespace engine {

bool IsAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string::npos || path.find("//") != std::string::npos) {
        return false;
    }
    // Paths stay inside the content root.
    const std::string padded = "/" + path + "/";
    // The padding lets whole segments match: "../a" becomes "/../a/" and fails, "a..b" passes.
    return padded.find("/../") == std::string::npos && padded.find("/./") == std::string::npos;
}

}  // namespace engine
