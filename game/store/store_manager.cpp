#include "game/store/store_manager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/random_generator.h"
#include "engine/prefs/player_prefs.h"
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

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr float SlideSeconds = 0.5f;

// A new order on every visit, from the game's seeded generator so that a run replays.
void Shuffle(std::vector<StoreItem>& items) {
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
    return rect.y + rect.height * layout->pivot.y;
}

// The canvas the panel of offers lies on, or nullptr.
engine::Transform* CanvasAbove(engine::Transform* transform) {
    while (transform != nullptr && transform->GetComponent<engine::Canvas>() == nullptr) {
        transform = transform->parent();
    }
    return transform;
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
    const engine::Ref<StoreManager> self = this;
    AdManager::Instance->ShowAd(
        [self](AdManager::RewardType) {
            if (!self) {
                return;
            }
            if (AudioManager::Instance) {
                AudioManager::Instance->PlaySFX(AudioManager::Instance->reward);
            }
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

}  // namespace game
