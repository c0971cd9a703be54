#include "engine/assets/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/content_builder.h"
#include "engine/assets/engine_components.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Every database that is open, the current one last; closing one in any order never leaves
// Current() pointing at a closed database.
std::vector<AssetDatabase*>& OpenDatabases() {
    static std::vector<AssetDatabase*> databases;
    return databases;
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the
// part after "parse error " is what a designer needs.
std::string ParseErrorText(const std::string& what) {
    const std::string marker = "parse error ";
    const std::size_t at = what.find(marker);
    return at == std::string::npos ? what : what.substr(at + marker.size());
}

}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {
    OpenDatabases().push_back(this);
}

AssetDatabase::~AssetDatabase() {
    std::erase(OpenDatabases(), this);
}

AssetDatabase* AssetDatabase::Current() {
    return OpenDatabases().empty() ? nullptr : OpenDatabases().back();
}

std::unique_ptr<AssetDatabase> AssetDatabase::Open(const std::string& root, std::string& error) {
    RegisterEngineComponents();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        error = root + ": there is no such content folder";
        return nullptr;
    }
    std::string trimmed = root;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    std::unique_ptr<AssetDatabase> database(new AssetDatabase(trimmed));
    const nlohmann::ordered_json* document = database->Document("project", error);
    if (document == nullptr ||
        !Project::Parse(*document, database->FileOf("project"), database->project_, error)) {
        return nullptr;
    }
    return database;
}

std::string AssetDatabase::FileOf(const std::string& assetPath) const {
    return root_ + "/" + assetPath + ".json";
}

void AssetDatabase::ApplyProject(Engine& engine) const {
    for (const std::string& tag : project_.tags.Tags()) {
        engine.tags.AddTag(tag);
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (!project_.tags.LayerToName(layer).empty()) {
            engine.tags.SetLayerName(layer, project_.tags.LayerToName(layer));
        }
    }
}

const nlohmann::ordered_json* AssetDatabase::Document(const std::string& assetPath,
                                                      std::string& error) {
    if (const auto it = documents_.find(assetPath); it != documents_.end()) {
        return it->second.get();
    }
    const std::string file = FileOf(assetPath);
    if (!IsAssetPath(assetPath)) {
        error = "expected an asset path such as \"Gates/SellGate\", got \"" + assetPath + "\"";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": there is no such file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto document = std::make_unique<nlohmann::ordered_json>();
    try {
        *document = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        error = file + ": malformed JSON " + ParseErrorText(e.what());
        return nullptr;
    }
    const nlohmann::ordered_json* kept = document.get();
    documents_[assetPath] = std::move(document);
    return kept;
}

std::string AssetDatabase::CheckTemplate(const std::string& templatePath) {
    if (!IsAssetPath(templatePath)) {
        return "not an asset path";
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileOf(templatePath), ec)) {
        return "there is no file " + FileOf(templatePath);
    }
    std::string error;
    const nlohmann::ordered_json* document = Document(templatePath, error);
    if (document == nullptr) {
        return error;
    }
    if (!document->is_object() || !document->contains("object")) {
        return FileOf(templatePath) + " is not a template";
    }
    return {};
}

bool AssetDatabase::BuildScene(Engine& engine, const std::string& scenePath,
                               std::vector<GameObject*>& roots, std::string& error) {
    return ContentBuilder(engine, *this).BuildScene(scenePath, roots, error);
}

GameObject* AssetDatabase::BuildTemplate(Engine& engine, const std::string& templatePath,
                                         std::string& error) {
    return ContentBuilder(engine, *this).BuildTemplate(templatePath, error);
}

GameObject* AssetDatabase::Instantiate(const std::string& templatePath, Transform* parent) {
    return InstantiateAt(templatePath, nullptr, nullptr, parent);
}

GameObject* AssetDatabase::Instantiate(const std::string& templatePath, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) {
    return InstantiateAt(templatePath, &position, &rotation, parent);
}

GameObject* AssetDatabase::InstantiateAt(const std::string& templatePath, const Vector3* position,
                                         const Quaternion* rotation, Transform* parent) {
    if (!Engine::HasCurrent()) {
        Log::Error("cannot instantiate \"%s\": no engine is running", templatePath.c_str());
        return nullptr;
    }
    Engine& engine = Engine::Current();
    std::string error;
    GameObject* root = BuildTemplate(engine, templatePath, error);
    if (root == nullptr) {
        Log::Error("cannot instantiate \"%s\": %s", templatePath.c_str(), error.c_str());
        return nullptr;
    }
    if (position != nullptr) {
        // Adopt reads the staged local placement as the world placement to keep.
        root->transform()->SetLocalPosition(*position);
        root->transform()->SetLocalRotation(*rotation);
    }
    engine.Adopt(root, parent, position != nullptr);
    return root;
}

std::string AssetDatabase::ValidateAll(Engine& engine) {
    std::string error;
    std::set<std::string> built;
    for (const std::string& scene : project_.scenes) {
        if (!built.insert(scene).second) {
            continue;
        }
        std::vector<GameObject*> roots;
        if (!BuildScene(engine, scene, roots, error)) {
            return error;
        }
        for (GameObject* root : roots) {
            engine.DiscardStaged(root);
        }
    }
    std::vector<std::string> templates;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            std::filesystem::path relative = std::filesystem::relative(it->path(), root_, ec);
            templates.push_back(relative.replace_extension().generic_string());
        }
    }
    // Directory order differs between machines; messages should not.
    std::sort(templates.begin(), templates.end());
    for (const std::string& path : templates) {
        if (path == "project" || built.count(path) != 0) {
            continue;
        }
        const nlohmann::ordered_json* document = Document(path, error);
        if (document == nullptr) {
            return error;
        }
        if (!document->is_object() || !document->contains("object")) {
            continue;
        }
        GameObject* root = BuildTemplate(engine, path, error);
        if (root == nullptr) {
            return error;
        }
        engine.DiscardStaged(root);
    }
    return {};
}

}  // namespace engine
