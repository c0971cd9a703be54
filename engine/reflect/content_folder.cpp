#include "engine/reflect/content_folder.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/json_reader.h"

namespace engine {

ContentFolder::ContentFolder(std::string root) : root_(std::move(root)) {}

ContentFolder::~ContentFolder() = default;

std::string ContentFolder::FileOf(const std::string& assetPath) const {
    return root() + "/" + assetPath + ".json";
}

Result<std::string> ContentFolder::Resolve(const std::string& assetPath,
                                           const std::string& extension) const {
    return root_.Resolve(assetPath, extension);
}

Result<const nlohmann::ordered_json*> ContentFolder::Document(const std::string& assetPath) {
    if (const auto it = documents_.find(assetPath); it != documents_.end()) {
        return it->second.get();
    }
    const Result<std::string> file = Resolve(assetPath, ".json");
    if (!file) {
        return Fail(file.error());
    }
    Result<nlohmann::ordered_json> read = JsonReader::ReadFile(*file);
    if (!read) {
        // Failures are not cached, so a later call for the same path tries the file again.
        return Fail(read.error());
    }
    // The document gets its own heap allocation, so the pointer handed out survives changes to the
    // map around it.
    auto document = std::make_unique<nlohmann::ordered_json>(std::move(*read));
    const nlohmann::ordered_json* kept = document.get();
    documents_[assetPath] = std::move(document);
    return kept;
}

Status ContentFolder::CheckTemplate(const std::string& templatePath) {
    Result<const nlohmann::ordered_json*> document = Document(templatePath);
    if (!document) {
        return Fail(document.error());
    }
    // The order matters: looking up a missing key in a const document is undefined, so contains
    // must come before the brackets.
    if (!(*document)->is_object() || !(*document)->contains("object") ||
        !(**document)["object"].is_object()) {
        return Fail(FileOf(templatePath) + " is not a template {\"object\": {...}}");
    }
    return {};
}

Status ContentFolder::CheckTemplateRoot(const std::string& templatePath,
                                        const std::string& typeName) {
    std::string path = templatePath;
    // A template may place another at its root; a chain that loops is not a template.
    for (int depth = 0; depth < 16; ++depth) {
        // With A's root placing B and B's root listing the component, the second pass succeeds. If
        // A and B place each other, the loop ends after 16 passes and the check fails.
        if (const Status found = CheckTemplate(path); !found) {
            return found;
        }
        // Dereferenced without a test because CheckTemplate has just succeeded, which leaves this
        // document in the cache.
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
    // Names the template the caller asked about, even when the search ended in one further down
    // the chain.
    return Fail(FileOf(templatePath) + ": its root object has no " + typeName);
}

}  // namespace engine
