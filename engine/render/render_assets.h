#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class ContentFolder;

// The CPU side of what the renderer draws, loaded on first use from the running game's content
// (the world's ContentFolder) and kept: meshes ("Box" and the other built-in shapes, or
// "Meshes/Track" described in content), materials ("Materials/Track") and pictures
// ("Textures/Track": a generator description, or a PNG file beside the JSON files). It exists
// headless too, since game code reads and recolours materials whether or not anything is drawn.
//
// What cannot be loaded is reported once, as bad content is, and the lookup gives nullptr ever
// after; nothing here throws or crashes on a bad file.
//
// Game code reaches the running game's through the world (World::Service<RenderAssets>), which
// the run provides; a bare test provides its own or none.
class RenderAssets {
  public:
    RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;

    // Never the same for two instances in one run, even one made where another was freed: what
    // keeps a pointer into an instance's assets tells by it whether they are still its own.
    std::uint64_t id() const { return id_; }

    const Mesh* FindMesh(const std::string& nameOrPath);
    std::shared_ptr<Material> FindMaterial(const std::string& path);
    const Bitmap* FindBitmap(const std::string& path);

    // Whether the asset loads from `content` (the folder a check reads), and why not; used to
    // check content before a level starts.
    Status CheckMesh(ContentFolder* content, const std::string& nameOrPath);
    Status CheckMaterial(ContentFolder* content, const std::string& path);
    // A PNG's file and header are read here, and its pixels wait for DecodeChecked (or its
    // first use); a generated picture's description is only read.
    Status CheckTexture(ContentFolder* content, const std::string& path);
    // Decodes every PNG checked and not yet decoded, side by side on the machine's cores, and
    // keeps them for FindBitmap; a picture that does not decode fails it, naming the file.
    // Those whose paths start with one of `later` keep only their file's bytes until they are
    // first drawn; one that does not decode then is logged and drawn as kPlaceholder.
    Status DecodeChecked(std::span<const std::string_view> later = {});

    // What a checked picture whose pixels turn out broken on its first use shows instead:
    // magenta, which no picture of the game is, so that it stands out on the screen.
    static constexpr Rgba8 kPlaceholder{255, 0, 255, 255};

  private:
    Result<Mesh> LoadMesh(ContentFolder* content, const std::string& path);
    Result<Material> LoadMaterial(ContentFolder* content, const std::string& path);
    Result<Bitmap> LoadBitmap(ContentFolder* content, const std::string& path);

    std::map<std::string, std::unique_ptr<Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::unique_ptr<Bitmap>> bitmaps_;
    // Checked PNGs by content path: the file's path and bytes.
    std::map<std::string, std::pair<std::string, std::vector<unsigned char>>> undecoded_;
    std::map<std::string, std::string> failures_;
    std::uint64_t id_;
};

}  // namespace engine
