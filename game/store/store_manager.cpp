#include "game/store/store_manager.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/random_generator.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/record_codec.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/audio/audio_manager.h"
#include "game/state/loader.h"
#include "game/state/settings_keys.h"
#include "game/store/target_object.h"
#include "game/ui/dollar_text.h"
#include "game/ui/popup_text.h"
#include "game/ui/ui_helper.h"

namespace engine {

// {"prefab": "cakeStand", "sprite": "Textures/Icons/Store/CakeStand", "price": 300,
//  "parentPrefab": "counter"}; objects by their local ids in the store's scene.
template <>
struct FieldCodec<game::StoreItem> {
    static Status Read(game::StoreItem& out, const nlohmann::json& value, LoadContext& context) {
        return ReadRecord(out, value, context, "a store item",
                          "{\"prefab\": …, \"sprite\": …, \"price\": …, \"parentPrefab\": …}",
                          Members);
    }

    static nlohmann::json Write(const game::StoreItem& value) {
        return WriteRecord(value, Members);
    }

  private:
    static constexpr auto Members = [](game::StoreItem& item, auto visit) {
        visit("prefab", item.prefab);
        visit("sprite", item.sprite);
        visit("price", item.price);
        visit("parentPrefab", item.parentPrefab);
    };
};

}  // namespace engine

namespace game {

using engine::Fail;
using engine::LoadContext;
using engine::PlayerPrefs;
using engine::Status;

namespace {

constexpr float SlideSeconds = 0.5f;

// A new order on every visit, from the game's seeded generator so that a run replays.
void Shuffle(std::vector<StoreItem>& items) {
    // Each item gets one draw that is kept beside it, so the sort compares fixed keys; drawing
    // inside the comparison would give it no consistent order.
    std::vector<std::pair<float, StoreItem>> drawn;
    drawn.reserve(items.size());
    for (StoreItem& item : items) {
        drawn.emplace_back(engine::Random::Range(0.0f, 1.0f), std::move(item));
    }
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = std::move(drawn[i].second);
    }
}

// On offer: not bought yet, and what it stands on is in the room.
bool Eligible(const StoreItem& item) {
    // An item with no parent object is never offered, and a parent that Awake scaled to 0 holds
    // back whatever stands on it.
    return !item.IsUnlocked() && item.parentPrefab && item.parentPrefab->localScale().x > 0.0f;
}

void Offer(TargetObject* button, const StoreItem* item, bool isAdItem) {
    if (button == nullptr) {
        return;
    }
    button->gameObject()->SetActive(item != nullptr);
    if (item != nullptr) {
        button->Init(*item, isAdItem);
    }
}

// Where the layout pass will put the panel's pivot: before the first pass of the scene its
// Transform still holds what the content gave it.
float PivotY(const engine::Transform& box) {
    const auto* layout = box.GetComponent<engine::RectTransform>();
    if (layout == nullptr) {
        return box.position().y;
    }
    const engine::Rect rect = layout->ScreenRect();
    // A rect that starts at y 100 with height 200 and pivot 0.5 gives 200.
    return rect.y + rect.height * layout->pivot.y;
}

// The canvas the panel of offers lies on, or nullptr.
engine::Transform* CanvasAbove(engine::Transform* transform) {
    while (transform != nullptr && transform->GetComponent<engine::Canvas>() == nullptr) {
        transform = transform->parent();
    }
    return transform;
}

std::string StoreItemName(const char* list, std::size_t i, const StoreItem& item) {
    const std::string object =
        item.prefab ? " (" + item.prefab->gameObject()->name + ")" : std::string();
    return std::string(list) + " item " + std::to_string(i) + object;
}

// What one item needs to be offered and grown in.
Status CheckItems(const char* list, const std::vector<StoreItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StoreItem& item = items[i];
        const std::string name = StoreItemName(list, i, item);
        if (!item.prefab) {
            return Fail(name + " has no prefab: it is the object that grows in");
        }
        if (!item.parentPrefab) {
            return Fail(name + " has no parentPrefab: it is offered once that stands");
        }
        if (item.sprite.empty()) {
            return Fail(name + " has no sprite: its offer shows it");
        }
        if (item.price < 0) {
            return Fail(name + " costs " + std::to_string(item.price) + ": prices are 0 or more");
        }
        if (item.parentPrefab == item.prefab) {
            return Fail(name + " stands on itself: it could never be offered");
        }
    }
    return {};
}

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
    std::vector<std::pair<const char*, const StoreItem*>> all;
    for (const StoreItem& item : store.moneyObject) {
        all.emplace_back("moneyObject", &item);
    }
    for (const StoreItem& item : store.adObject) {
        all.emplace_back("adObject", &item);
    }
    const auto itemGrowing = [&](const engine::Transform* object) -> const StoreItem* {
        for (const auto& [list, item] : all) {
            if (item->prefab.Get() == object) {
                return item;
            }
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::set<const engine::Transform*> seen;
        for (const StoreItem* at = all[i].second; at != nullptr && at->parentPrefab;
             at = itemGrowing(at->parentPrefab.Get())) {
            if (!seen.insert(at->prefab.Get()).second) {
                const std::size_t inList =
                    i < store.moneyObject.size() ? i : i - store.moneyObject.size();
                return Fail(StoreItemName(all[i].first, inList, *all[i].second) +
                            " stands on a chain of items that loops: it could never be offered");
            }
        }
    }
    return {};
}

}  // namespace

void StoreManager::SetCoinAmount(int value) {
    coinAmount = value;
    if (moneyText) {
        moneyText->text = DollarText(std::to_string(value));
    }
    PlayerPrefs::SetInt(SettingsKeys::Coins, value);
}

void StoreManager::Awake() {
    instance.Claim(*this);
    SetCoinAmount(PlayerPrefs::GetInt(SettingsKeys::Coins, 0));
    for (std::vector<StoreItem>* list : {&moneyObject, &adObject}) {
        for (const StoreItem& item : *list) {
            item.prefab->SetLocalScale(engine::Vector3(item.IsUnlocked() ? 1.0f : 0.0f));
        }
    }
    Shuffle(moneyObject);
    Shuffle(adObject);
    if (buttonsBox) {
        buttonsBoxOriginalYPos = PivotY(*buttonsBox);
    }
}

void StoreManager::OnDestroy() {
    instance.Release(*this);
}

void StoreManager::Start() {
    InitButtons();
}

void StoreManager::InitButtons() {
    std::vector<const StoreItem*> coinOffers;
    for (const StoreItem& item : moneyObject) {
        if (coinOffers.size() < 2 && Eligible(item)) {
            coinOffers.push_back(&item);
        }
    }
    // Padded with null so that both indexes below exist: with a single eligible item, btn2 gets
    // null and is hidden.
    coinOffers.resize(2, nullptr);
    const auto advert = std::find_if(adObject.begin(), adObject.end(), Eligible);
    Offer(btn1.Get(), coinOffers[0], false);
    Offer(btn2.Get(), coinOffers[1], false);
    Offer(btn3.Get(), advert != adObject.end() ? &*advert : nullptr, true);
}

void StoreManager::HideButtons() {
    engine::Tweens::MoveY(buttonsBox.Get(), 0.0f, SlideSeconds);
}

void StoreManager::ShowButtons() {
    // Refilled before the slide starts, so the panel comes back with the new offers already on it.
    InitButtons();
    engine::Tweens::MoveY(buttonsBox.Get(), buttonsBoxOriginalYPos, SlideSeconds);
}

void StoreManager::SayShortOfCoins(int missing) {
    if (AudioManager::Instance) {
        AudioManager::Instance->PlaySFX(AudioManager::Instance->denied);
    }
    engine::Transform* canvas = CanvasAbove(buttonsBox.Get());
    if (canvas == nullptr) {
        return;
    }
    // Taps in a row leave one notice, of the last offer tapped, not a pile of them.
    Destroy(shortNotice.Get());
    PopupText* notice = UIHelper::Notify("Not enough coins\n$" + std::to_string(missing) + " short",
                                         UIHelper::PopupMode::Normal, *canvas);
    shortNotice = notice != nullptr ? notice->gameObject() : nullptr;
}

void StoreManager::OnGetMoneyButtonClicked() {
    CAKERUN_ASSERT(AdManager::Instance, "the store's coins come through the advert manager");
    // The reward arrives through a callback, so the store is held by a Ref and tested there before
    // use.
    const engine::Ref<StoreManager> self = this;
    AdManager::Instance->ShowAd(
        [self](AdManager::RewardType) {
            if (!self) {
                return;
            }
            if (AudioManager::Instance) {
                AudioManager::Instance->PlaySFX(AudioManager::Instance->reward);
            }
            // The coins are read when the reward comes, so 120 become 620. The offers are then
            // filled again because a button compares coins with its price only in Init.
            self->SetCoinAmount(self->CoinAmount() + MoneyFromAd);
            self->InitButtons();
        },
        AdManager::RewardType::MoneyFromAd);
}

void StoreManager::OnBackButtonClicked() {
    CAKERUN_ASSERT(Loader::instance, "the store returns to the game through the scene loader");
    // The level to go back to is the stored current one: the next level once one has ended.
    Loader::instance->OpenGameScene();
}

void StoreManager::Describe(engine::ComponentBuilder<StoreManager>& type) {
    // After the canvases' scalers have woken: the store reads where its panel of offers stands.
    constexpr int StoreOrder = 100;
    type.Field("btn1", &StoreManager::btn1)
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
}

}  // namespace game
