#include "game/shop/shop_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/tools/get_mesh_renderer.h"
#include "game/tools/my_extensions.h"
#include "game/ui/ui_manager.h"

namespace game {

using engine::PlayerPrefs;

namespace {

const char* SelectionKey(ShopItemType type) {
    switch (type) {
        case ShopItemType::Cake:
            return SettingsKeys::SelectedCake;
        case ShopItemType::Recipe:
            return SettingsKeys::SelectedRecipe;
        case ShopItemType::Pot:
            return SettingsKeys::SelectedPot;
        case ShopItemType::CreamColor:
            return SettingsKeys::SelectedCreamColor;
    }
    return nullptr;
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
    const GetMeshRenderer* pointer =
        model != nullptr ? model->GetComponent<GetMeshRenderer>() : nullptr;
    engine::MeshRenderer* renderer = pointer != nullptr ? pointer->meshRenderer.Get() : nullptr;
    return renderer != nullptr ? renderer->material() : nullptr;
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
    const ShopItem* next = nullptr;
    // The first of the lowest unlock level in catalogue order: a stable sort's first.
    for (const ShopItem& item : shopItems) {
        if (item.type == ShopItemType::Recipe && item.activeInLevel >= level &&
            (next == nullptr || item.activeInLevel < next->activeInLevel)) {
            next = &item;
        }
    }
    if (next != nullptr) {
        return next;
    }
    SetCurrentItemProgress(1.0f);
    return SelectedRecipeItem();
}

void ShopManager::IncreaseItemProgress() {
    const float progress = CurrentItemProgress() + ProgressAmount();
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
    found->SetIsUnlocked(true);
    newShopItem = &*found;
    if (UIManager* hud = UIManager::instance.Get()) {
        hud->ShowNewShopItemPopup();
    }
}

void ShopManager::InstantiateShopItemForUI(const ShopItem& item, engine::Transform* parent) const {
    engine::GameObject* model = nullptr;
    switch (item.type) {
        case ShopItemType::Cake:
            model = cakeUIPrefab.Instantiate(parent);
            if (engine::Material* material = PreviewMaterial(model)) {
                material->mainTexture = item.texture.path;
            }
            break;
        case ShopItemType::CreamColor:
            model = creamUIPrefab.Instantiate(parent);
            if (engine::Material* material = PreviewMaterial(model)) {
                material->color = item.color;
            }
            break;
        case ShopItemType::Recipe:
            if (!item.prefab.empty()) {
                model = item.prefab.Instantiate(parent);
            }
            break;
        case ShopItemType::Pot:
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
    MyExtensions::Clear(parent);
    if (selectedItem != nullptr) {
        InstantiateShopItemForUI(*selectedItem, parent);
    }
}

}  // namespace game
