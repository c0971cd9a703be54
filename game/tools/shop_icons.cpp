#include "game/tools/shop_icons.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "engine/render/light.h"
#include "game/shop/shop_manager.h"
#include "game/tools/my_extensions.h"

namespace game {
namespace {

// Out of every level's sight, on a layer only the studio's camera draws.
constexpr float StudioDepth = -1000.0f;
constexpr int StudioLayer = 10;
// Outline pictures are the model's shape in one soft plum, under the fill.
constexpr engine::Rgba8 StrokeColour{120, 72, 92, 255};

// The camera's picture has its edges' colour already weighted by their coverage (what smoothing
// gives on a clear background); a sprite is drawn with its colour weighted at drawing, so the
// icon keeps the colour whole, or its rim would darken.
void Unweight(engine::Bitmap& picture) {
    std::vector<std::uint8_t>& pixels = picture.pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            pixels[i + c] =
                static_cast<std::uint8_t>(std::min(255, (pixels[i + c] * 255 + alpha / 2) / alpha));
        }
    }
}

engine::Bitmap Silhouette(const engine::Bitmap& picture) {
    engine::Bitmap stroke(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            engine::Rgba8 colour = StrokeColour;
            colour.a = picture.Pixel(x, y).a;
            stroke.SetPixel(x, y, colour);
        }
    }
    return stroke;
}

// The stage: the models' parent, a camera looking down at them from the front and a light.
struct Studio {
    engine::GameObject* root = nullptr;
    engine::Transform* stage = nullptr;
    engine::Camera* camera = nullptr;

    Studio() {
        engine::World& world = engine::World::Current();
        root = world.CreateGameObject("IconStudio");
        root->transform()->SetPosition({0.0f, StudioDepth, 0.0f});
        root->layer = StudioLayer;
        stage = root->transform();
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->transform()->SetParent(stage, false);
        eye->transform()->SetLocalPosition({0.0f, 4.2f, -6.2f});
        eye->transform()->SetLocalRotation(engine::Rotation::Euler({30.0f, 0.0f, 0.0f}));
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 35.0f;
        camera->cullingMask = 1 << StudioLayer;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        camera->targetTexture = "ShopIcon";
        engine::GameObject* sun = world.CreateGameObject("Light");
        sun->transform()->SetParent(stage, false);
        sun->transform()->SetLocalRotation(engine::Rotation::Euler({50.0f, -30.0f, 0.0f}));
        // The level's sun, so that an icon looks as its model does in the shop's preview and on
        // the track.
        auto* light = sun->AddComponent<engine::Light>();
        light->color = {1.0f, 0.965f, 0.918f, 1.0f};
        light->intensity = 0.55f;
        light->ambientColor = {0.549f, 0.51f, 0.533f, 1.0f};
    }
};

engine::Status Write(const engine::Bitmap& picture, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return engine::Fail(path.parent_path().string() + ": " + ec.message());
    }
    return picture.WritePng(path.string());
}

}  // namespace

engine::Status MakeShopIcons(const std::string& folder, int size) {
    const ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        return engine::Fail("the icons are made from the shop's catalogue, and no shop is open");
    }
    engine::World& world = engine::World::Current();
    engine::CameraCapture* capture = world.Service<engine::CameraCapture>();
    if (capture == nullptr) {
        return engine::Fail("the icons need the renderer, which a headless run has not");
    }
    const Studio studio;
    for (const ShopItem& item : shop->shopItems) {
        // The shop shows no pot model of its own: the icon is the pot's.
        const int before = studio.stage->childCount();
        if (item.type == ShopItemType::Pot) {
            if (engine::GameObject* pot = item.prefab.Instantiate(studio.stage)) {
                MyExtensions::SetLayerRecursively(pot->transform(), StudioLayer);
            }
        } else {
            shop->InstantiateShopItemForUI(item, studio.stage);
        }
        engine::GameObject* model = studio.stage->childCount() > before
                                        ? studio.stage->GetChild(before)->gameObject()
                                        : nullptr;
        const std::string version = VersionNameText(static_cast<int>(item.version));
        const std::filesystem::path kind =
            std::filesystem::path(folder) / ShopItemTypeText(item.type);
        engine::Result<engine::Bitmap> picture = capture->Capture(*studio.camera, size, size);
        if (!picture) {
            return engine::Fail(ShopItemTypeText(item.type) + " " + version + ": " +
                                picture.error());
        }
        Unweight(*picture);
        if (engine::Status written = Write(*picture, kind / (version + ".png")); !written) {
            return written;
        }
        if (item.type == ShopItemType::Recipe) {
            const std::filesystem::path stroke =
                std::filesystem::path(folder) / "RecipeStroke" / (version + ".png");
            if (engine::Status written = Write(Silhouette(*picture), stroke); !written) {
                return written;
            }
        }
        // Hidden at once, since it goes only at the end of the frame.
        if (model != nullptr) {
            model->SetActive(false);
            world.Destroy(model);
        }
        engine::Log::Info("icon %s/%s", ShopItemTypeText(item.type).c_str(), version.c_str());
    }
    world.Destroy(studio.root);
    return {};
}

}  // namespace game
