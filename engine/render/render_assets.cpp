#include "engine/render/render_assets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/reflect/content_folder.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/texture_generator.h"

namespace engine {
namespace {

RenderAssets* current = nullptr;

// The parsed JSON of an asset path, through the open content.
const nlohmann::ordered_json* Describe(const std::string& path, std::string& error) {
    ContentFolder* database = ContentFolder::Current();
    if (database == nullptr) {
        error = "no content is open to load " + path + " from";
        return nullptr;
    }
    Result<const nlohmann::ordered_json*> document = database->Document(path);
    if (!document) {
        error = document.error();
        return nullptr;
    }
    return *document;
}

// Loads into the cache on first use; a failure is remembered, so it is reported only once.
template <class Map, class Load>
auto* Cached(Map& cache, std::map<std::string, std::string>& failures, const std::string& path,
             Load load) {
    using Pointer = typename Map::mapped_type;
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second.get();
    }
    if (failures.count(path) != 0) {
        return static_cast<decltype(cache.begin()->second.get())>(nullptr);
    }
    auto asset = Pointer(new typename Pointer::element_type());
    std::string error;
    if (!load(*asset, error)) {
        failures[path] = error;
        Log::Error("%s", error.c_str());
        return static_cast<decltype(asset.get())>(nullptr);
    }
    return cache.emplace(path, std::move(asset)).first->second.get();
}

}  // namespace

RenderAssets::RenderAssets() : previous_(current) {
    current = this;
}

RenderAssets::~RenderAssets() {
    if (current == this) {
        current = previous_;
    }
}

RenderAssets* RenderAssets::Current() {
    return current;
}

const Mesh* RenderAssets::FindMesh(const std::string& nameOrPath) {
    return Cached(meshes_, failures_, nameOrPath, [&](Mesh& mesh, std::string& error) {
        return LoadMesh(nameOrPath, mesh, error);
    });
}

std::shared_ptr<Material> RenderAssets::FindMaterial(const std::string& path) {
    if (Cached(materials_, failures_, path, [&](Material& material, std::string& error) {
            return LoadMaterial(path, material, error);
        }) == nullptr) {
        return nullptr;
    }
    return materials_.at(path);
}

const Bitmap* RenderAssets::FindBitmap(const std::string& path) {
    return Cached(bitmaps_, failures_, path, [&](Bitmap& bitmap, std::string& error) {
        return LoadBitmap(path, bitmap, error);
    });
}

Status RenderAssets::CheckMesh(const std::string& nameOrPath) {
    Mesh mesh;
    std::string error;
    if (meshes_.count(nameOrPath) != 0 || LoadMesh(nameOrPath, mesh, error)) {
        return {};
    }
    return Fail(error);
}

Status RenderAssets::CheckMaterial(const std::string& path) {
    Material material;
    std::string error;
    if (materials_.count(path) != 0 || LoadMaterial(path, material, error)) {
        return {};
    }
    return Fail(error);
}

bool RenderAssets::LoadMesh(const std::string& path, Mesh& out, std::string& error) {
    if (const Mesh* builtIn = MeshFactory::BuiltIn(path)) {
        out = *builtIn;
        return true;
    }
    const nlohmann::ordered_json* description = Describe(path, error);
    if (description == nullptr) {
        return false;
    }
    Result<Mesh> mesh = MeshFactory::FromDescription(nlohmann::json(*description));
    if (!mesh) {
        error = ContentFolder::Current()->FileOf(path) + ": " + mesh.error();
        return false;
    }
    out = std::move(*mesh);
    out.name = path;
    return true;
}

bool RenderAssets::LoadMaterial(const std::string& path, Material& out, std::string& error) {
    const nlohmann::ordered_json* description = Describe(path, error);
    if (description == nullptr) {
        return false;
    }
    Result<Material> material = ParseMaterial(nlohmann::json(*description));
    if (!material) {
        error = ContentFolder::Current()->FileOf(path) + ": " + material.error();
        return false;
    }
    out = std::move(*material);
    out.name = path;
    Bitmap texture;
    std::string why;
    if (!out.mainTexture.empty() && bitmaps_.count(out.mainTexture) == 0 &&
        !LoadBitmap(out.mainTexture, texture, why)) {
        error = ContentFolder::Current()->FileOf(path) + ": texture: " + why;
        return false;
    }
    return true;
}

bool RenderAssets::LoadBitmap(const std::string& path, Bitmap& out, std::string& error) {
    ContentFolder* database = ContentFolder::Current();
    if (database == nullptr) {
        error = "no content is open to load " + path + " from";
        return false;
    }
    const std::filesystem::path png = std::filesystem::path(database->root()) / (path + ".png");
    if (std::filesystem::exists(png)) {
        Result<Bitmap> loaded = Bitmap::LoadPng(png.string());
        if (!loaded) {
            error = loaded.error();
            return false;
        }
        out = std::move(*loaded);
        return true;
    }
    const nlohmann::ordered_json* description = Describe(path, error);
    if (description == nullptr) {
        return false;
    }
    Result<Bitmap> generated = GenerateTexture(nlohmann::json(*description));
    if (!generated) {
        error = database->FileOf(path) + ": " + generated.error();
        return false;
    }
    out = std::move(*generated);
    return true;
}

}  // namespace engine
