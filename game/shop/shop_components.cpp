#include "game/shop/shop_components.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/record_codec.h"
#include "engine/render/asset_path_codecs.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_mob_manager.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_kind.h"
#include "game/shop/shop_manager.h"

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

using engine::ComponentRegistry;
using engine::Fail;
using engine::LoadContext;
using engine::Status;

namespace {

std::string Describe(const std::vector<ShopItem>& items, std::size_t i) {
    const ShopItem& item = items[i];
    return "item " + std::to_string(i) + " (" + ShopItemTypeText(item.type) + " " +
           VersionNameText(static_cast<int>(item.version)) + ")";
}

// What one item needs to be shown and worn.
Status CheckItem(const std::vector<ShopItem>& items, std::size_t i, LoadContext& context) {
    const ShopItem& item = items[i];
    const std::string name = Describe(items, i);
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
                return Fail(Describe(items, i) + " repeats " + Describe(items, j));
            }
            if (item.version == VersionName::Version1 || earlier.version == VersionName::Version1) {
                continue;
            }
            if (earlier.activeInLevel == item.activeInLevel) {
                return Fail(Describe(items, i) + " unlocks at level " +
                            std::to_string(item.activeInLevel) + " as " + Describe(items, j) +
                            " does: only the first of them would ever unlock");
            }
            if (earlier.type == item.type && earlier.activeInLevel > item.activeInLevel) {
                return Fail(Describe(items, i) + " unlocks at level " +
                            std::to_string(item.activeInLevel) + ", before " + Describe(items, j) +
                            " listed ahead of it at level " +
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

void RegisterShopComponents(int persistentOrder) {
    std::vector<std::pair<std::string, ShopItemType>> kindNames;
    for (const ShopItemKind& kind : ShopItemKinds()) {
        kindNames.emplace_back(kind.name, kind.type);
    }
    ComponentRegistry::RegisterEnum(kindNames);
    ComponentRegistry::Register<ShopManager>("ShopManager")
        .Field("cakeUIPrefab", &ShopManager::cakeUIPrefab, CheckPreviewModel)
        .Field("creamUIPrefab", &ShopManager::creamUIPrefab, CheckPreviewModel)
        .Field("shopItems", &ShopManager::shopItems, CheckCatalogue)
        .Order(persistentOrder);
    ComponentRegistry::Register<AdMobManager>("AdMobManager")
        .Field("ADUNIT_BANNER", &AdMobManager::ADUNIT_BANNER)
        .Field("ADUNIT_INTERSTITIAL", &AdMobManager::ADUNIT_INTERSTITIAL)
        .Field("ADUNIT_REWARDED", &AdMobManager::ADUNIT_REWARDED)
        .Field("ADUNIT_TEST_BANNER", &AdMobManager::ADUNIT_TEST_BANNER)
        .Field("ADUNIT_TEST_INTER", &AdMobManager::ADUNIT_TEST_INTER)
        .Field("ADUNIT_TEST_REWARD", &AdMobManager::ADUNIT_TEST_REWARD)
        .Field("TEST_DEVICE_1", &AdMobManager::TEST_DEVICE_1)
        .Field("TEST_DEVICE_2", &AdMobManager::TEST_DEVICE_2)
        .Method("ShowMediationTestSuite", &AdMobManager::ShowMediationTestSuite)
        .Requires({"AdNetworkSimulation"})
        .Order(persistentOrder);
    ComponentRegistry::Register<AdManager>("AdManager")
        .Method("ShowMediationTestSuite", &AdManager::ShowMediationTestSuite)
        .Order(persistentOrder);
}

}  // namespace game
