#include "game/ui/end_level_panel.h"

#include <string>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/shop/shop_manager.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/state/money.h"
#include "game/ui/ui_manager.h"

// A level played on its own (a test, a designer's run) has no start-up scene, so no shop, no
// advert manager and no audio manager: the panel then shows no recipe, its claim does nothing,
// and it plays no sound. The game manager and the loader it always needs.
namespace game {

namespace {

using engine::WaitForSeconds;

int TotalIncome() {
    CAKERUN_ASSERT(GameManager::instance, "the end-level panel opens in a level");
    return GameManager::instance->TotalIncome;
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetObjectActive(const engine::Component* component, bool active) {
    SetObjectActive(component != nullptr ? component->gameObject() : nullptr, active);
}

}  // namespace

int EndLevelPanel::GetMyltiply() const {
    const float x = indicator ? indicator->localPosition().x : 0.0f;
    if (x < -OuterZone || x > OuterZone) {
        return 2;
    }
    if (x < -InnerZone || x > InnerZone) {
        return 3;
    }
    return 5;
}

void EndLevelPanel::Awake() {
    SetObjectActive(nextLevelButton.Get(), false);
    if (ShopManager* shop = ShopManager::instance.Get()) {
        shopItem = shop->GetProgressiveItem();
    }
    if (engine::Image* image = itemImage.Get(); image != nullptr && shopItem != nullptr) {
        image->sprite = shopItem->image.path;
        image->fillAmount = ShopManager::CurrentItemProgress();
    }
    if (indicator) {
        yoyo = indicator->GetComponent<Yoyo>();
    }
}

void EndLevelPanel::Start() {
    CAKERUN_ASSERT(Loader::instance, "the end-level panel goes on through the scene loader");
    Invoke(&EndLevelPanel::ActiveNextLevelButton, NextLevelButtonDelay);
    ShopManager* shop = ShopManager::instance.Get();
    const float progress = ShopManager::CurrentItemProgress();
    if (shop != nullptr) {
        shop->IncreaseItemProgress();
    }
    if (engine::Image* stroke = strokeImage.Get(); stroke != nullptr && shopItem != nullptr) {
        stroke->sprite = shopItem->strokeSprite.path;
    }
    if (shop != nullptr) {
        shop->CheckForNewShopItem();
    }
    // The level is over once the panel shows: the loader chooses what comes next now, so that
    // either button has somewhere to go.
    Loader::instance->CalculateNextSceneIndex();
    if (engine::Image* image = itemImage.Get(); image != nullptr && shop != nullptr) {
        // The share of the level now begun, as the stored progress counts it from here on.
        engine::UiTweens::Fill(image, progress + shop->ProgressAmount(), ProgressFillDuration);
    }
    const int income = TotalIncome();
    if (engine::Text* score = endScore.Get()) {
        score->text = std::to_string(income);
    }
    if (income <= 0) {
        // Nothing to multiply, and no level's worth of progress to show for it; a needle still
        // swinging over the multipliers would offer what the panel does not.
        SetObjectActive(claimWithAdButton.Get(), false);
        SetObjectActive(progressBox.Get(), false);
        if (Yoyo* needle = yoyo.Get()) {
            needle->pause = true;
        }
    }
    if (shopItem == nullptr) {
        SetObjectActive(progressBox.Get(), false);  // blank pictures would say nothing
    }
}

void EndLevelPanel::Update() {
    rewardMultiplier = GetMyltiply();
    if (engine::Text* score = claimWithAdScore.Get()) {
        score->text = std::to_string(SaturatingMultiply(rewardMultiplier, TotalIncome()));
    }
}

void EndLevelPanel::OnClaimWithAdButtonClicked() {
    if (Yoyo* needle = yoyo.Get()) {
        needle->pause = true;
    }
    if (engine::Button* button = claimWithAdButton.Get()) {
        button->SetEnabled(false);
    }
    AdManager* ads = AdManager::Instance.Get();
    if (ads == nullptr) {
        return;
    }
    const engine::Ref<EndLevelPanel> self(this);
    ads->ShowAd(
        [self](AdManager::RewardType type) {
            if (EndLevelPanel* panel = self.Get()) {
                panel->OnClaimWithAdReward(type);
            }
        },
        AdManager::RewardType::MultiplyEndLevelMoney);
}

void EndLevelPanel::OnClaimWithAdReward(AdManager::RewardType) {
    if (engine::Button* button = nextLevelButton.Get()) {
        button->SetEnabled(false);
    }
    StartCoroutine(_ClaimWithAdReward());
}

engine::Routine EndLevelPanel::_ClaimWithAdReward() {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->reward);
    }
    UIManager* hud = UIManager::instance.Get();
    if (hud != nullptr && claimWithAdButton) {
        const engine::Vector3 from = claimWithAdButton->transform()->position();
        hud->IncomeEffect(engine::Vector2(from.x, from.y), hud->moneyPrefab, ClaimIcons, 1.0f);
    }
    // The income itself was paid by the end of the climb; the claim adds the rest of its figure.
    GameManager::instance->AddToCoin(SaturatingMultiply(TotalIncome(), rewardMultiplier - 1), 0.0f);
    co_await WaitForSeconds(ClaimToNextScene);
    Loader::instance->LoadNextScene();
}

void EndLevelPanel::OnNextLevelButtonClicked() {
    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->ShowInterstitialAd();
    }
    CAKERUN_ASSERT(Loader::instance, "the next level loads through the scene loader");
    Loader::instance->LoadNextScene();
}

void EndLevelPanel::ActiveNextLevelButton() {
    SetObjectActive(nextLevelButton.Get(), true);
}

void EndLevelPanel::Describe(engine::ComponentBuilder<EndLevelPanel>& type) {
    type.Field("claimWithAdButton", &EndLevelPanel::claimWithAdButton)
        .Field("nextLevelButton", &EndLevelPanel::nextLevelButton)
        .Field("endScore", &EndLevelPanel::endScore)
        .Field("claimWithAdScore", &EndLevelPanel::claimWithAdScore)
        .Field("itemImage", &EndLevelPanel::itemImage)
        .Field("indicator", &EndLevelPanel::indicator)
        .Field("strokeImage", &EndLevelPanel::strokeImage)
        .Field("progressBox", &EndLevelPanel::progressBox)
        .Method("OnClaimWithAdButtonClicked", &EndLevelPanel::OnClaimWithAdButtonClicked)
        .Method("OnNextLevelButtonClicked", &EndLevelPanel::OnNextLevelButtonClicked);
}

}  // namespace game
