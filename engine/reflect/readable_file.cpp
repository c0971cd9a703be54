#include "engine/reflect/readable_file.h"

#include <filesystem>
#include <fstream>

#include "engine/reflect/asset_path.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {

Status CheckReadableFile(const std::string& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Fail(file + ": there is no such file");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Fail(file + ": is a folder, not a file");
    }
    if (ec || !std::ifstream(file, std::ios::binary)) {
        return Fail(file + ": cannot be read (no permission, or not a file)");
    }
    return {};
}

Result<std::string> ResolveAssetFile(const std::string& root, const std::string& assetPath,
                                     const std::string& extension) {
    if (!IsAssetPath(assetPath)) {
        return Fail(
            "expected an asset path inside the content folder such as \"Gates/SellGate\", "
            "got " +
            Shown(nlohmann::json(assetPath)));
    }
    std::string file = root + "/" + assetPath + extension;
    if (const Status readable = CheckReadableFile(file); !readable) {
        return Fail(readable.error());
    }
    return file;
}

}  // namespace engine
