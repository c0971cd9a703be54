#include "engine/reflect/content_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/asset_path.h"

namespace engine {
namespace {

// Every folder that is open, the current one last; closing one in any order never leaves
// Current() pointing at a closed folder.
std::vector<ContentFolder*>& OpenFolders() {
    static std::vector<ContentFolder*> folders;
    return folders;
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the
// part after "parse error " is what a designer needs.
std::string ParseErrorText(const std::string& what) {
    const std::string marker = "parse error ";
    const std::size_t at = what.find(marker);
    return at == std::string::npos ? what : what.substr(at + marker.size());
}

}  // namespace

ContentFolder::ContentFolder(std::string root) : root_(std::move(root)) {
    OpenFolders().push_back(this);
}

ContentFolder::~ContentFolder() {
    std::erase(OpenFolders(), this);
}

ContentFolder* ContentFolder::Current() {
    return OpenFolders().empty() ? nullptr : OpenFolders().back();
}

std::string ContentFolder::FileOf(const std::string& assetPath) const {
    return root_ + "/" + assetPath + ".json";
}

Result<const nlohmann::ordered_json*> ContentFolder::Document(const std::string& assetPath) {
    if (const auto it = documents_.find(assetPath); it != documents_.end()) {
        return it->second.get();
    }
    const std::string file = FileOf(assetPath);
    if (!IsAssetPath(assetPath)) {
        return Fail("expected an asset path such as \"Gates/SellGate\", got \"" + assetPath + "\"");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail(file + ": there is no such file");
    }
    std::stringstream text;
    text << in.rdbuf();
    auto document = std::make_unique<nlohmann::ordered_json>();
    try {
        *document = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        return Fail(file + ": malformed JSON " + ParseErrorText(e.what()));
    }
    const nlohmann::ordered_json* kept = document.get();
    documents_[assetPath] = std::move(document);
    return kept;
}

Status ContentFolder::CheckTemplate(const std::string& templatePath) {
    if (!IsAssetPath(templatePath)) {
        return Fail("not an asset path");
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileOf(templatePath), ec)) {
        return Fail("there is no file " + FileOf(templatePath));
    }
    Result<const nlohmann::ordered_json*> document = Document(templatePath);
    if (!document) {
        return Fail(document.error());
    }
    if (!(*document)->is_object() || !(*document)->contains("object")) {
        return Fail(FileOf(templatePath) + " is not a template");
    }
    return {};
}

Status ContentFolder::CheckTemplateRoot(const std::string& templatePath,
                                        const std::string& typeName) {
    std::string path = templatePath;
    // A template may place another at its root; a chain that loops is not a template.
    for (int depth = 0; depth < 16; ++depth) {
        if (const Status found = CheckTemplate(path); !found) {
            return found;
        }
        const nlohmann::ordered_json& root = (**Document(path))["object"];
        if (root.is_object() && root.contains("components") && root["components"].is_object() &&
            root["components"].contains(typeName)) {
            return {};
        }
        if (!root.is_object() || !root.contains("template") || !root["template"].is_string()) {
            break;
        }
        path = root["template"].get<std::string>();
    }
    return Fail(FileOf(templatePath) + ": its root object has no " + typeName);
}

}  // namespace engine
