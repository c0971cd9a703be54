#include "game/shop/shop_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/record_codec.h"
#include "engine/render/asset_path_codecs.h"
#include "game/execution_order.h"
#include "game/shop/shop_item_kind.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/tools/get_mesh_renderer.h"
#include "game/tools/my_extensions.h"
#include "game/ui/ui_manager.h"

namespace engine {

// {"type": "Recipe", "version": "Version3", "activeInLevel": 12, "image": "Icons/…", …}; keys
// left out keep the record's defaults.
template <>
struct FieldCodec<game::ShopItem> {
    static Status Read(game::ShopItem& out, const nlohmann::json& value, LoadContext& context) {
        return ReadRecord(out, value, context, "a shop item",
                          "{\"type\": …, \"version\": …, \"activeInLevel\": …}", Members);
    }

    static nlohmann::json Write(const game::ShopItem& value) { return WriteRecord(value, Members); }

  private:
    static constexpr auto Members = [](game::ShopItem& item, auto visit) {
        visit("type", item.type);
        visit("version", item.version);
        visit("price", item.price);
        visit("activeInLevel", item.activeInLevel);
        visit("prefab", item.prefab);
        visit("image", item.image);
        visit("strokeSprite", item.strokeSprite);
        visit("color", item.color);
        visit("texture", item.texture);
    };
};

}  // namespace engine

namespace game {

using engine::Fail;
using engine::LoadContext;
using engine::PlayerPrefs;
using engine::Status;

namespace {

const char* SelectionKey(ShopItemType type) {
    const ShopItemKind* kind = FindShopItemKind(type);
    return kind != nullptr ? kind->selectionKey : nullptr;
}

int CurrentLevel() {
    // Outside a level (the store) the stored level is the one the game manager would read.
    if (const GameManager* manager = GameManager::instance.Get()) {
        return manager->CurrentLevel();
    }
    return PlayerPrefs::GetInt(SettingsKeys::CurrentLevelNumber, 1);
}

// The renderer a preview model names for its texture or tint, given its own material.
engine::Material* PreviewMaterial(engine::GameObject* model) {
    // Each link in this chain may be null, and callers then leave the model's look unchanged.
    const GetMeshRenderer* pointer =
        model != nullptr ? model->GetComponent<GetMeshRenderer>() : nullptr;
    engine::MeshRenderer* renderer = pointer != nullptr ? pointer->meshRenderer.Get() : nullptr;
    return renderer != nullptr ? renderer->material() : nullptr;
}

std::string CatalogueItemName(const std::vector<ShopItem>& items, std::size_t i) {
    const ShopItem& item = items[i];
    return "item " + std::to_string(i) + " (" + ShopItemTypeText(item.type) + " " +
           VersionNameText(static_cast<int>(item.version)) + ")";
}

// What one item needs to be shown and worn.
Status CheckItem(const std::vector<ShopItem>& items, std::size_t i, LoadContext& context) {
    const ShopItem& item = items[i];
    const std::string name = CatalogueItemName(items, i);
    if (item.image.empty()) {
        return Fail(name + " has no image: every item needs its icon");
    }
    const ShopItemKind& kind = *FindShopItemKind(item.type);
    if (kind.preview == ShopPreview::TexturedCake && item.texture.empty()) {
        return Fail(name + " has no texture: a cake item is the cake's texture");
    }
    if ((kind.preview == ShopPreview::OwnModel || kind.preview == ShopPreview::OwnModelOnItsTab) &&
        item.prefab.empty()) {
        return Fail(name + " has no prefab: its preview is its model");
    }
    if (kind.dressTemplates != nullptr) {
        // A selected item dresses every cake from its version template.
        const std::string cake =
            kind.dressTemplates + VersionNameText(static_cast<int>(item.version));
        if (const Status exists = context.CheckTemplate(cake); !exists) {
            return Fail(name + ": the cakes it dresses need " + exists.error());
        }
    }
    if (item.version != VersionName::Version1 && item.activeInLevel < 1) {
        return Fail(name + " unlocks at level " + std::to_string(item.activeInLevel) +
                    ": items after the first version unlock at level 1 or later");
    }
    return {};
}

// The catalogue is what the player collects for the whole game: a fault here would leave an item
// that never unlocks, cannot be selected or shows nothing, which no player could report.
Status CheckCatalogue(const std::vector<ShopItem>& items, LoadContext& context) {
    for (const ShopItemKind& kind : ShopItemKinds()) {
        bool hasFirst = false;
        for (const ShopItem& item : items) {
            hasFirst =
                hasFirst || (item.type == kind.type && item.version == VersionName::Version1);
        }
        if (!hasFirst) {
            return Fail(std::string("no ") + kind.name +
                        " item of Version1: each kind needs the one granted at start");
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const Status item = CheckItem(items, i, context); !item) {
            return item;
        }
        const ShopItem& item = items[i];
        for (std::size_t j = 0; j < i; ++j) {
            const ShopItem& earlier = items[j];
            if (earlier.type == item.type && earlier.version == item.version) {
                return Fail(CatalogueItemName(items, i) + " repeats " +
                            CatalogueItemName(items, j));
            }
            if (item.version == VersionName::Version1 || earlier.version == VersionName::Version1) {
                continue;
            }
            if (earlier.activeInLevel == item.activeInLevel) {
                return Fail(CatalogueItemName(items, i) + " unlocks at level " +
                            std::to_string(item.activeInLevel) + " as " +
                            CatalogueItemName(items, j) +
                            " does: only the first of them would ever unlock");
            }
            if (earlier.type == item.type && earlier.activeInLevel > item.activeInLevel) {
                return Fail(CatalogueItemName(items, i) + " unlocks at level " +
                            std::to_string(item.activeInLevel) + ", before " +
                            CatalogueItemName(items, j) + " listed ahead of it at level " +
                            std::to_string(earlier.activeInLevel) +
                            ": list each kind in the order it unlocks");
            }
        }
    }
    return {};
}

Status CheckPreviewModel(const engine::TemplateRef& model, LoadContext& context) {
    if (model.empty()) {
        return Fail("the path of a preview model template");
    }
    return context.CheckTemplateRoot(model.path, "GetMeshRenderer");
}

}  // namespace

float ShopManager::ProgressAmount() const {
    return CurrentLevel() <= LastEarlyLevel ? EarlyProgressStep : LateProgressStep;
}

float ShopManager::CurrentItemProgress() {
    return PlayerPrefs::GetFloat(SettingsKeys::CurrentItemProgress, 0.0f);
}

void ShopManager::SetCurrentItemProgress(float value) {
    PlayerPrefs::SetFloat(SettingsKeys::CurrentItemProgress, value);
}

VersionName ShopManager::SelectedVersion(ShopItemType type) {
    const char* key = SelectionKey(type);
    // The enum's integer is what is stored, so renumbering VersionName would change what saved
    // selections mean. A number that no item of the type has makes SelectedItem return null.
    return key != nullptr ? static_cast<VersionName>(PlayerPrefs::GetInt(key, 0))
                          : VersionName::Version1;
}

void ShopManager::SetSelectedVersion(ShopItemType type, VersionName version) {
    if (const char* key = SelectionKey(type)) {
        PlayerPrefs::SetInt(key, static_cast<int>(version));
    }
}

const ShopItem* ShopManager::SelectedItem(ShopItemType type) const {
    const VersionName version = SelectedVersion(type);
    for (const ShopItem& item : shopItems) {
        if (item.type == type && item.version == version) {
            return &item;
        }
    }
    return nullptr;
}

const ShopItem* ShopManager::GetProgressiveItem() {
    const int level = CurrentLevel();
    const ShopItemType progressive = ProgressiveShopItemKind().type;
    const ShopItem* next = nullptr;
    // The first of the lowest unlock level in catalogue order: a stable sort's first.
    for (const ShopItem& item : shopItems) {
        if (item.type == progressive && item.activeInLevel >= level &&
            (next == nullptr || item.activeInLevel < next->activeInLevel)) {
            next = &item;
        }
    }
    if (next != nullptr) {
        return next;
    }
    SetCurrentItemProgress(1.0f);
    return SelectedItem(progressive);
}

void ShopManager::IncreaseItemProgress() {
    const float progress = CurrentItemProgress() + ProgressAmount();
    // What passes 1 is dropped, not carried over: 0.75 plus a step of 0.25 stores 0, and so would
    // 0.75 plus 0.5.
    SetCurrentItemProgress(progress < 1.0f ? progress : 0.0f);
}

void ShopManager::CheckForNewShopItem() {
    const int level = CurrentLevel();
    const auto found =
        std::find_if(shopItems.begin(), shopItems.end(),
                     [level](const ShopItem& item) { return item.activeInLevel == level; });
    if (found == shopItems.end()) {
        return;
    }
    // Only an exact level match gets here, so the check has to run while the item's level is the
    // current one. Being unlocked is separate from being active, which stays as it was.
    found->SetIsUnlocked(true);
    newShopItem = &*found;
    if (UIManager* hud = UIManager::instance.Get()) {
        hud->ShowNewShopItemPopup();
    }
}

void ShopManager::InstantiateShopItemForUI(const ShopItem& item, engine::Transform* parent) const {
    Preview(item, parent, false);
}

void ShopManager::InstantiateShopItemForTab(const ShopItem& item, engine::Transform* parent) const {
    Preview(item, parent, true);
}

void ShopManager::Preview(const ShopItem& item, engine::Transform* parent, bool onItsTab) const {
    const ShopItemKind* kind = FindShopItemKind(item.type);
    engine::GameObject* model = nullptr;
    switch (kind != nullptr ? kind->preview : ShopPreview::OwnModelOnItsTab) {
        case ShopPreview::TexturedCake:
            model = cakeUIPrefab.Instantiate(parent);
            if (engine::Material* material = PreviewMaterial(model)) {
                material->mainTexture = item.texture.path;
            }
            break;
        case ShopPreview::TintedCream:
            model = creamUIPrefab.Instantiate(parent);
            if (engine::Material* material = PreviewMaterial(model)) {
                material->color = item.color;
            }
            break;
        case ShopPreview::OwnModelOnItsTab:
            if (!onItsTab) {
                break;
            }
            [[fallthrough]];
        case ShopPreview::OwnModel:
            if (!item.prefab.empty()) {
                model = item.prefab.Instantiate(parent);
            }
            break;
    }
    if (model != nullptr && parent != nullptr) {
        MyExtensions::SetLayerRecursively(model->transform(), parent->gameObject()->layer);
    }
}

void ShopManager::Awake() {
    if (instance.Claim(*this)) {
        DontDestroyOnLoad(gameObject());
    } else {
        Destroy(gameObject());
    }
    ShopItemSelectionChanged.Subscribe([this] { OnShopItemSelectionChanged(); });
}

void ShopManager::OnDestroy() {
    instance.Release(*this);
}

void ShopManager::Start() {
    // Every start, so that the first version of each kind is always owned.
    for (const ShopItem& item : shopItems) {
        if (item.version == VersionName::Version1) {
            item.SetIsUnlocked(true);
            item.SetIsActive(true);
        }
    }
}

void ShopManager::OnShopItemSelectionChanged() {
    engine::Transform* parent = ShopPopup3DItemParent.Get();
    if (parent == nullptr) {
        return;  // no popup is open
    }
    // The old preview goes first, so that models do not pile up under the parent; with nothing
    // selected no new one is made.
    MyExtensions::Clear(parent);
    if (selectedItem != nullptr) {
        InstantiateShopItemForUI(*selectedItem, parent);
    }
}

void ShopManager::Describe(engine::ComponentBuilder<ShopManager>& type) {
    type.Field("cakeUIPrefab", &ShopManager::cakeUIPrefab, CheckPreviewModel)
        .Field("creamUIPrefab", &ShopManager::creamUIPrefab, CheckPreviewModel)
        .Field("shopItems", &ShopManager::shopItems, CheckCatalogue)
        .Order(PersistentOrder);
}

}  // namespace game
