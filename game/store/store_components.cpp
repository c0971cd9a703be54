/*
 * Registers the store's components and rejects store data whose items could never be offered. A
 * codec reads and writes each StoreItem as a JSON record. The two item lists are each checked
 * entry by entry through CheckItems, and CheckChains then looks at both together, because an item
 * of one list may stand on an item of the other. Each check stops at its first problem and returns
 * a message naming the list, the index and, where known, the object.
 */
#include "game/store/store_components.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/record_codec.h"
#include "engine/render/asset_path_codecs.h"
#include "game/store/lookat_manager.h"
#include "game/store/store_item.h"
#include "game/store/store_manager.h"
#include "game/store/target_object.h"

namespace engine {

// {"prefab": "cakeStand", "sprite": "Textures/Icons/Store/CakeStand", "price": 300,
//  "parentPrefab": "counter"}; objects by their local ids in the store's scene.
template <>
struct FieldCodec<game::StoreItem> {
    // The sample record passed here is text for messages, so it has to be kept in step with
    // Members by hand.
    static Status Read(game::StoreItem& out, const nlohmann::json& value, LoadContext& context) {
        return ReadRecord(out, value, context, "a store item",
                          "{\"prefab\": …, \"sprite\": …, \"price\": …, \"parentPrefab\": …}",
                          Members);
    }

    static nlohmann::json Write(const game::StoreItem& value) {
        return WriteRecord(value, Members);
    }

  private:
    // Reading and writing share this one list, so a member added here is handled in both
    // directions under the same key.
    static constexpr auto Members = [](game::StoreItem& item, auto visit) {
        visit("prefab", item.prefab);
        visit("sprite", item.sprite);
        visit("price", item.price);
        visit("parentPrefab", item.parentPrefab);
    };
};

}  // namespace engine

namespace game {

using engine::ComponentRegistry;
using engine::Fail;
using engine::LoadContext;
using engine::Status;

namespace {

// Builds names such as "moneyObject item 2 (counter)", counting from 0. The object part is left
// out when there is no prefab, which lets CheckItems build the name before it has tested for one.
std::string Describe(const char* list, std::size_t i, const StoreItem& item) {
    const std::string object =
        item.prefab ? " (" + item.prefab->gameObject()->name + ")" : std::string();
    return std::string(list) + " item " + std::to_string(i) + object;
}

// What one item needs to be offered and grown in.
Status CheckItems(const char* list, const std::vector<StoreItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StoreItem& item = items[i];
        const std::string name = Describe(list, i, item);
        if (!item.prefab) {
            return Fail(name + " has no prefab: it is the object that grows in");
        }
        if (!item.parentPrefab) {
            return Fail(name + " has no parentPrefab: it is offered once that stands");
        }
        if (item.sprite.empty()) {
            return Fail(name + " has no sprite: its offer shows it");
        }
        // A price of 0 passes; only negative ones are refused.
        if (item.price < 0) {
            return Fail(name + " costs " + std::to_string(item.price) + ": prices are 0 or more");
        }
        // CheckChains would also find this loop of one, but the message here names the cause
        // directly. Both references are known to be set by now, so two empty ones cannot match.
        if (item.parentPrefab == item.prefab) {
            return Fail(name + " stands on itself: it could never be offered");
        }
    }
    return {};
}

// This and CheckAdItems differ only in the list name they pass, which tells the reader of a
// message where to look.
Status CheckMoneyItems(const std::vector<StoreItem>& items, LoadContext&) {
    return CheckItems("moneyObject", items);
}

Status CheckAdItems(const std::vector<StoreItem>& items, LoadContext&) {
    return CheckItems("adObject", items);
}

// An item stands on its parent, which stands on the parent of the item that grows it in, and so
// on down to a fixed part of the room; a chain that comes back round never reaches one, and
// nothing in it could ever be offered. Items of both lists may stand on each other.
Status CheckChains(const StoreManager& store, LoadContext&) {
    // Money items go in first and ad items after them, an order the index arithmetic below relies
    // on. The pointers reach into the store's own vectors, which stay unchanged during the check.
    std::vector<std::pair<const char*, const StoreItem*>> all;
    for (const StoreItem& item : store.moneyObject) {
        all.emplace_back("moneyObject", &item);
    }
    for (const StoreItem& item : store.adObject) {
        all.emplace_back("adObject", &item);
    }
    // Finds the item that grows the given object in, searching both lists. Null means that no item
    // does, so the object is a fixed part of the room and the chain ends well. If two items share
    // a prefab, the first one found is used.
    const auto itemGrowing = [&](const engine::Transform* object) -> const StoreItem* {
        for (const auto& [list, item] : all) {
            if (item->prefab.Get() == object) {
                return item;
            }
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The set starts empty for each item, since chains may share their lower part without
        // looping.
        std::set<const engine::Transform*> seen;
        for (const StoreItem* at = all[i].second; at != nullptr && at->parentPrefab;
             at = itemGrowing(at->parentPrefab.Get())) {
            // insert reports false for a prefab already met on this walk. If a stand is on a
            // counter and the counter on the stand, the walk adds the stand, then the counter,
            // then meets the stand again and fails.
            if (!seen.insert(at->prefab.Get()).second) {
                // Turns the position in the joined list back into one within its own list: with 3
                // money items, position 5 is adObject item 2.
                const std::size_t inList =
                    i < store.moneyObject.size() ? i : i - store.moneyObject.size();
                return Fail(Describe(all[i].first, inList, *all[i].second) +
                            " stands on a chain of items that loops: it could never be offered");
            }
        }
    }
    return {};
}

}  // namespace

void RegisterStoreComponents() {
    // After the canvases' scalers have woken: the store reads where its panel of offers stands.
    constexpr int StoreOrder = 100;
    // The field checks see one list each, so the rule that spans both is attached to the whole
    // component through Check.
    ComponentRegistry::Register<StoreManager>("StoreManager")
        .Field("btn1", &StoreManager::btn1)
        .Field("btn2", &StoreManager::btn2)
        .Field("btn3", &StoreManager::btn3)
        .Field("enoughMoney", &StoreManager::enoughMoney)
        .Field("notEnoughMoney", &StoreManager::notEnoughMoney)
        .Field("buttonsBox", &StoreManager::buttonsBox)
        .Field("moneyBox", &StoreManager::moneyBox)
        .Field("moneyText", &StoreManager::moneyText)
        .Field("moneyObject", &StoreManager::moneyObject, CheckMoneyItems)
        .Field("adObject", &StoreManager::adObject, CheckAdItems)
        .Method("OnGetMoneyButtonClicked", &StoreManager::OnGetMoneyButtonClicked)
        .Method("OnBackButtonClicked", &StoreManager::OnBackButtonClicked)
        .Check(CheckChains)
        .Order(StoreOrder);
    // The component names Image and Button as required beside it.
    ComponentRegistry::Register<TargetObject>("TargetObject")
        .Field("targetImage", &TargetObject::targetImage)
        .Field("targetPrice", &TargetObject::targetPrice)
        .Field("adImage", &TargetObject::adImage)
        .Field("isAdButton", &TargetObject::isAdButton)
        .Method("OnButtonClicked", &TargetObject::OnButtonClicked)
        .Requires({"Image", "Button"});
    ComponentRegistry::Register<LookatManager>("LookatManager");
}

}  // namespace game
