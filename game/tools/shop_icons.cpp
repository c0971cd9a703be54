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
#include "game/shop/shop_item_kind.h"
#include "game/shop/shop_manager.h"
#include "game/tools/icon_maker.h"
#include "game/tools/icon_picture.h"

namespace game {
namespace {

// Out of every level's sight, on a layer only the studio's camera draws.
constexpr float StudioDepth = -1000.0f;
// A layer's index, not a mask: the camera below turns it into the single bit 1 << 10, which is
// 1024.
constexpr int StudioLayer = 10;
// Outline pictures are the model's shape in one soft plum, under the fill.
constexpr engine::Rgba8 StrokeColour{120, 72, 92, 255};

// Only the picture's alpha is read. An edge pixel of alpha 128 becomes {120, 72, 92, 128}, so the
// outline keeps the soft edge of the icon it is made from.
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

// The stage: a camera looking down at the models from the front, the level's sun, and the icon
// maker that photographs them.
struct Studio {
    // Camera, light and each kind's models hang below this object, so it is the only one the
    // destructor has to name.
    engine::GameObject* root = nullptr;
    IconMaker* maker = nullptr;

    Studio() {
        engine::World& world = engine::World::Current();
        root = world.CreateGameObject("IconStudio");
        root->transform()->SetPosition({0.0f, StudioDepth, 0.0f});
        root->layer = StudioLayer;
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->transform()->SetParent(root->transform(), false);
        eye->transform()->SetLocalPosition({0.0f, 4.2f, -6.2f});
        // The pitch goes with the position above: the line of sight meets the models' axis at 4.2
        // - 6.2 * tan 30, about 0.6 above the stage's origin. Changing one without the other moves
        // the models out of the middle.
        eye->transform()->SetLocalRotation(engine::Rotation::Euler({30.0f, 0.0f, 0.0f}));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 35.0f;
        camera->cullingMask = 1 << StudioLayer;
        // Zero alpha leaves the ground round the model transparent. Silhouette depends on it, as
        // an opaque background would turn the outline into a full square.
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
        engine::GameObject* sun = world.CreateGameObject("Light");
        sun->transform()->SetParent(root->transform(), false);
        sun->transform()->SetLocalRotation(engine::Rotation::Euler({50.0f, -30.0f, 0.0f}));
        // The level's sun, so that an icon looks as its model does in the shop's preview and on
        // the track.
        auto* light = sun->AddComponent<engine::Light>();
        light->color = {1.0f, 0.965f, 0.918f, 1.0f};
        light->intensity = 0.55f;
        light->ambientColor = {0.549f, 0.51f, 0.533f, 1.0f};
        maker = root->AddComponent<IconMaker>();
        maker->bakeCamera = camera;
    }
    // Runs on each way out of MakeShopIcons once the studio stands, so a failed kind needs no
    // clean-up of its own: its models are still parented to the root.
    ~Studio() { engine::World::Current().Destroy(root); }
};

// The kind's items as the shop previews them, one hidden child each, in catalogue order; null
// at the first item that places no model.
engine::GameObject* Models(const ShopManager& shop, ShopItemType type,
                           std::vector<const ShopItem*>& items, engine::Transform* stage) {
    engine::GameObject* parent = engine::World::Current().CreateGameObject(ShopItemTypeText(type));
    parent->transform()->SetParent(stage, false);
    parent->layer = StudioLayer;
    for (const ShopItem& item : shop.shopItems) {
        if (item.type != type) {
            continue;
        }
        const int before = parent->transform()->childCount();
        // As its own tab shows it: a pot's icon is the pot's model.
        shop.InstantiateShopItemForTab(item, parent->transform());
        if (parent->transform()->childCount() == before) {
            return nullptr;
        }
        parent->transform()->GetChild(before)->gameObject()->SetActive(false);
        items.push_back(&item);
    }
    return parent;
}

}  // namespace

engine::Status MakeShopIcons(const std::string& folder, int size) {
    const ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        return engine::Fail("the icons are made from the shop's catalogue, and no shop is open");
    }
    if (size < 1 || IconMaker::IconSize % size != 0) {
        return engine::Fail("an icon's size must divide " + std::to_string(IconMaker::IconSize));
    }
    const Studio studio;
    for (const ShopItemKind& row : ShopItemKinds()) {
        const ShopItemType type = row.type;
        const std::string kind = row.name;
        std::vector<const ShopItem*> items;
        engine::GameObject* models = Models(*shop, type, items, studio.root->transform());
        if (models == nullptr) {
            return engine::Fail(kind + " Version" + std::to_string(items.size() + 1) +
                                ": the shop shows no model of it to photograph");
        }
        studio.maker->parent = models->transform();
        studio.maker->folderName = "Shop/" + kind;
        studio.maker->spriteName = kind;
        if (const engine::Status made = studio.maker->CreateAllIcons(); !made) {
            return made;
        }
        const engine::Result<std::string> written = studio.maker->SaveLocation();
        for (std::size_t i = 0; written && i < items.size(); ++i) {
            engine::Result<engine::Bitmap> picture =
                engine::Bitmap::LoadPng(*written + kind + std::to_string(i) + ".png");
            if (!picture) {
                return engine::Fail(picture.error());
            }
            engine::Bitmap icon = Shrunk(*picture, size);
            const std::string version = VersionNameText(static_cast<int>(items[i]->version));
            if (row.progressive) {
                const std::filesystem::path stroke =
                    std::filesystem::path(folder) / (kind + "Stroke") / (version + ".png");
                if (const engine::Status out = WriteIcon(Silhouette(icon), stroke); !out) {
                    return out;
                }
            }
            Unweight(icon);
            if (const engine::Status out =
                    WriteIcon(icon, std::filesystem::path(folder) / kind / (version + ".png"));
                !out) {
                return out;
            }
            engine::Log::Info("icon %s/%s", kind.c_str(), version.c_str());
        }
        engine::World::Current().Destroy(models);
    }
    return {};
}

}  // namespace game
