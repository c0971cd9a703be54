#include "engine/reflect/content_root.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/reflect/asset_path.h"
#include "engine/reflect/json_excerpt.h"
#include "engine/reflect/readable_file.h"

namespace engine {
namespace {

// Whether `inner` is `outer` or lies below it; both are canonical, so a comparison of their
// parts is enough ("/a/bc" is not below "/a/b").
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

}  // namespace

ContentRoot::ContentRoot(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        return;
    }
    std::error_code ec;
    real_ = std::filesystem::weakly_canonical(path_, ec);
    if (ec) {
        // A root that cannot be resolved holds no file either: every path is refused below.
        real_.clear();
    }
}

Result<std::string> ContentRoot::Resolve(const std::string& assetPath,
                                         const std::string& extension) const {
    if (!IsAssetPath(assetPath)) {
        return Fail(
            "expected an asset path inside the content folder such as \"Gates/SellGate\", "
            "got " +
            Shown(nlohmann::json(assetPath)));
    }
    std::string file = path_ + "/" + assetPath + extension;
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec) {
        return Fail(file + ": cannot be read (" + ec.message() + ")");
    }
    if (real_.empty() || !IsWithin(real, real_)) {
        return Fail(file + ": leads outside the content folder (to " + real.string() + ")");
    }
    if (const Status readable = CheckReadableFile(file); !readable) {
        return Fail(readable.error());
    }
    return file;
}

}  // namespace engine
