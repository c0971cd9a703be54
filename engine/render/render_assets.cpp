#include "engine/render/render_assets.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/startup_profile.h"
#include "engine/core/world.h"
#include "engine/reflect/content_folder.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/texture_generator.h"

namespace engine {
namespace {

// Atomic, since a session's assets may be made on a loading thread while another's live.
std::atomic<std::uint64_t> lastId{0};

// The content the running game loads its assets from on first use.
ContentFolder* RunningContent() {
    return World::CurrentService<ContentFolder>();
}

// The parsed JSON of an asset path, through the content given.
Result<const nlohmann::ordered_json*> Describe(ContentFolder* database, const std::string& path) {
    if (database == nullptr) {
        return Fail("no content is open to load " + path + " from");
    }
    return database->Document(path);
}

// A picture is a PNG when there is one, else a description to generate it from.
bool HasPng(const ContentFolder& content, const std::string& path) {
    // With an error code, exists gives false instead of throwing when the disk cannot be asked,
    // and the path is then treated as a description.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(content.root()) / (path + ".png"), ec);
}

// Loads into the cache on first use; a failure is remembered, so it is reported only once.
template <class Map, class Load>
auto* Cached(Map& cache, std::map<std::string, std::string>& failures, const std::string& path,
             Load load) {
    using Pointer = typename Map::mapped_type;
    using Asset = typename Pointer::element_type;
    // The cache is asked before the failures, so an asset that a later check managed to load is
    // found even though an earlier lookup of it failed.
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second.get();
    }
    if (failures.count(path) != 0) {
        return static_cast<Asset*>(nullptr);
    }
    Result<Asset> loaded = load();
    if (!loaded) {
        failures[path] = loaded.error();
        Log::Error("%s", loaded.error().c_str());
        return static_cast<Asset*>(nullptr);
    }
    // The asset lives on the heap and its entry is not removed while this object lives, so the raw
    // pointer stays good as the map grows. Pointer may be a unique_ptr or, for materials, a
    // shared_ptr.
    return cache.emplace(path, Pointer(new Asset(std::move(*loaded)))).first->second.get();
}

}  // namespace

RenderAssets::RenderAssets() : id_(++lastId) {}

const Mesh* RenderAssets::FindMesh(const std::string& nameOrPath) {
    return Cached(meshes_, failures_, nameOrPath,
                  [&] { return LoadMesh(RunningContent(), nameOrPath); });
}

std::shared_ptr<Material> RenderAssets::FindMaterial(const std::string& path) {
    if (Cached(materials_, failures_, path, [&] { return LoadMaterial(RunningContent(), path); }) ==
        nullptr) {
        return nullptr;
    }
    return materials_.at(path);
}

const Bitmap* RenderAssets::FindBitmap(const std::string& path) {
    return Cached(bitmaps_, failures_, path, [&] { return LoadBitmap(RunningContent(), path); });
}

// A check keeps what loads, as content names the same asset from many objects; what fails is
// not remembered, so that a later lookup reports it.
Status RenderAssets::CheckMesh(ContentFolder* content, const std::string& nameOrPath) {
    if (meshes_.count(nameOrPath) != 0) {
        return {};
    }
    Result<Mesh> mesh = LoadMesh(content, nameOrPath);
    if (!mesh) {
        return Fail(mesh.error());
    }
    meshes_.emplace(nameOrPath, std::make_unique<Mesh>(std::move(*mesh)));
    return {};
}

Status RenderAssets::CheckMaterial(ContentFolder* content, const std::string& path) {
    if (materials_.count(path) != 0) {
        return {};
    }
    Result<Material> material = LoadMaterial(content, path);
    if (!material) {
        return Fail(material.error());
    }
    materials_.emplace(path, std::make_shared<Material>(std::move(*material)));
    return {};
}

Result<Mesh> RenderAssets::LoadMesh(ContentFolder* content, const std::string& path) {
    if (const Mesh* builtIn = MeshFactory::BuiltIn(path)) {
        return *builtIn;
    }
    const Result<const nlohmann::ordered_json*> description = Describe(content, path);
    if (!description) {
        return Fail(description.error());
    }
    Result<Mesh> mesh = MeshFactory::FromDescription(nlohmann::json(**description));
    if (!mesh) {
        return Fail(content->FileOf(path) + ": " + mesh.error());
    }
    mesh->name = path;
    return mesh;
}

Result<Material> RenderAssets::LoadMaterial(ContentFolder* content, const std::string& path) {
    const Result<const nlohmann::ordered_json*> description = Describe(content, path);
    if (!description) {
        return Fail(description.error());
    }
    Result<Material> material = ParseMaterial(nlohmann::json(**description), content);
    if (!material) {
        return Fail(content->FileOf(path) + ": " + material.error());
    }
    material->name = path;
    if (!material->mainTexture.empty() && bitmaps_.count(material->mainTexture) == 0) {
        if (const Status texture = CheckTexture(content, material->mainTexture); !texture) {
            return Fail(content->FileOf(path) + ": texture: " + texture.error());
        }
    }
    return material;
}

// A picture file is read here, once: a bad one stops the start-up, and every material that
// names it shares the one copy. A generated one is painted when it is first drawn.
Status RenderAssets::CheckTexture(ContentFolder* content, const std::string& path) {
    if (content == nullptr) {
        return Fail("no content is open to load " + path + " from");
    }
    if (HasPng(*content, path)) {
        if (bitmaps_.count(path) != 0 || undecoded_.count(path) != 0) {
            return {};
        }
        const Result<std::string> file = content->Resolve(path, ".png");
        if (!file) {
            return Fail(file.error());
        }
        Result<std::vector<unsigned char>> bytes = Bitmap::ReadPng(*file);
        if (!bytes) {
            return Fail(bytes.error());
        }
        undecoded_.emplace(path, std::make_pair(*file, std::move(*bytes)));
        return {};
    }
    const Result<const nlohmann::ordered_json*> description = Describe(content, path);
    if (!description) {
        return Fail(description.error());
    }
    if (const Status paints = engine::CheckTexture(nlohmann::json(**description)); !paints) {
        return Fail(content->FileOf(path) + ": " + paints.error());
    }
    return {};
}

Status RenderAssets::DecodeChecked(std::span<const std::string_view> later) {
    ProfilePhase phase("textures");
    std::vector<std::pair<std::string, std::pair<std::string, std::vector<unsigned char>>>> work;
    for (auto it = undecoded_.begin(); it != undecoded_.end();) {
        const bool waits = std::any_of(later.begin(), later.end(), [&](std::string_view folder) {
            return it->first.starts_with(folder);
        });
        if (waits) {
            ++it;
            continue;
        }
        work.emplace_back(it->first, std::move(it->second));
        it = undecoded_.erase(it);
    }
    std::vector<std::optional<Result<Bitmap>>> decoded(work.size());
    std::atomic<std::size_t> next{0};
    const auto decodeSome = [&] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            decoded[i] = Bitmap::DecodePng(work[i].second.second, work[i].second.first);
        }
    };
    {
        const std::size_t threads =
            std::min<std::size_t>(work.size(), std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) {
            helpers.emplace_back(decodeSome);
        }
        decodeSome();
    }
    // In the order of their paths, so the message does not depend on which thread was first.
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!*decoded[i]) {
            return Fail(decoded[i]->error());
        }
        bitmaps_.emplace(work[i].first, std::make_unique<Bitmap>(std::move(**decoded[i])));
    }
    return {};
}

Result<Bitmap> RenderAssets::LoadBitmap(ContentFolder* content, const std::string& path) {
    ProfilePhase phase("textures");
    // Checked, and wanted before the checked pictures were decoded together or left to wait
    // for their first draw. The check already let the game start, so a picture that fails now
    // stands out on the screen and in the log rather than leaving a hole in a card.
    if (auto checked = undecoded_.find(path); checked != undecoded_.end()) {
        const auto [file, bytes] = std::move(checked->second);
        undecoded_.erase(checked);
        Result<Bitmap> decoded = Bitmap::DecodePng(bytes, file);
        if (!decoded) {
            Log::Error("%s; it is drawn in magenta", decoded.error().c_str());
            return Bitmap(1, 1, kPlaceholder);
        }
        return decoded;
    }
    if (content == nullptr) {
        return Fail("no content is open to load " + path + " from");
    }
    if (HasPng(*content, path)) {
        const Result<std::string> png = content->Resolve(path, ".png");
        return png ? Bitmap::LoadPng(*png) : Result<Bitmap>(Fail(png.error()));
    }
    const Result<const nlohmann::ordered_json*> description = Describe(content, path);
    if (!description) {
        return Fail(description.error());
    }
    Result<Bitmap> generated = GenerateTexture(nlohmann::json(**description));
    if (!generated) {
        return Fail(content->FileOf(path) + ": " + generated.error());
    }
    return generated;
}

}  // namespace engine
