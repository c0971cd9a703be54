#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "game/shop/shop_item.h"
#include "game/singleton.h"

namespace game {

// The shop's catalogue and the player's standing in it: which items are reached and claimed,
// the selection per kind, the progress shown toward the next recipe, and the 3D previews of
// items. Lives in the start-up scene and survives every load; the cakes, gates, cream machines,
// the HUD and the shop's popups follow its selection through `ShopItemSelectionChanged`.
class ShopManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ShopManager>& type);

    inline static Singleton<ShopManager> instance;

    // Progress per finished level toward the next recipe: a quarter up to level 32, an eighth
    // from level 33 on.
    static constexpr float EarlyProgressStep = 0.25f;
    static constexpr float LateProgressStep = 0.125f;
    static constexpr int LastEarlyLevel = 32;

    engine::Event<> ShopItemSelectionChanged;

    // Carry a GetMeshRenderer naming the renderer to texture or tint.
    engine::TemplateRef cakeUIPrefab;
    engine::TemplateRef creamUIPrefab;
    std::vector<ShopItem> shopItems;

    // Entries of `shopItems`, or null: the item the last finished level unlocked, and the item a
    // shop card selected last. The catalogue never changes while the game runs.
    const ShopItem* newShopItem = nullptr;
    const ShopItem* selectedItem = nullptr;
    // The open shop popup's preview parent; null before the first popup and after one is gone.
    engine::Ref<engine::Transform> ShopPopup3DItemParent;

    float ProgressAmount() const;
    static float CurrentItemProgress();

    static VersionName SelectedVersion(ShopItemType type);
    static void SetSelectedVersion(ShopItemType type, VersionName version);
    static VersionName SelectedCakeVersion() { return SelectedVersion(ShopItemType::Cake); }
    static VersionName SelectedRecipeVersion() { return SelectedVersion(ShopItemType::Recipe); }
    static VersionName SelectedPotVersion() { return SelectedVersion(ShopItemType::Pot); }
    static VersionName SelectedCreamColorVersion() {
        return SelectedVersion(ShopItemType::CreamColor);
    }
    static bool IsItemSelected(const ShopItem& item) {
        return item.version == SelectedVersion(item.type);
    }

    // The first catalogue item of the kind with the selected version; null when there is none.
    // Looked up anew at every call.
    const ShopItem* SelectedItem(ShopItemType type) const;
    const ShopItem* SelectedCakeItem() const { return SelectedItem(ShopItemType::Cake); }
    const ShopItem* SelectedRecipeItem() const { return SelectedItem(ShopItemType::Recipe); }
    const ShopItem* SelectedPotItem() const { return SelectedItem(ShopItemType::Pot); }
    const ShopItem* SelectedCreamColorItem() const {
        return SelectedItem(ShopItemType::CreamColor);
    }

    // The recipe the player progresses toward: the earliest to unlock at or after the current
    // level; past every recipe, the selected one, with the progress shown full.
    const ShopItem* GetProgressiveItem();
    void IncreaseItemProgress();
    // Unlocks the first item of the level just finished, if any, and opens the new item popup.
    void CheckForNewShopItem();
    // The item's 3D model under `parent`, in the parent's layer so that only the camera that
    // photographs the parent's models sees it. A pot and a recipe without a model place nothing.
    void InstantiateShopItemForUI(const ShopItem& item, engine::Transform* parent) const;
    // As InstantiateShopItemForUI, on the item's own tab of the shop, where a pot shows its model.
    void InstantiateShopItemForTab(const ShopItem& item, engine::Transform* parent) const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

  private:
    static void SetCurrentItemProgress(float value);
    void OnShopItemSelectionChanged();
    void Preview(const ShopItem& item, engine::Transform* parent, bool onItsTab) const;
};

}  // namespace game
