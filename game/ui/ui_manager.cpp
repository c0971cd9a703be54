#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/random_generator.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/render_components.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_manager.h"
#include "game/execution_order.h"
#include "game/shop/shop_manager.h"
#include "game/stack/main_container.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/ui/dollar_text.h"

namespace game {
namespace {

// Writes value / unit rounded half away from zero to `decimals` places, dropping trailing zeros,
// like the "0.##" pattern. The amount is scaled up in long double, where that is exact for every
// double, before it is divided by the unit: 1005 coins are exactly half-way between 1K and 1.01K
// and must round up, which they would not after dividing first (1.005 is really 1.00499… as a
// double).
std::string FormatDecimal(double value, int decimals, long double unit = 1.0L) {
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10.0L;
    }
    const long double scaled = std::roundl(static_cast<long double>(value) * scale / unit);
    const bool negative = scaled < 0.0L;
    const long double magnitude = negative ? -scaled : scaled;
    const long double whole = std::floor(magnitude / scale);
    long long fraction = std::llround(magnitude - whole * scale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%.0Lf", negative ? "-" : "", whole);
    std::string text = buffer;
    if (fraction != 0) {
        std::string digits(static_cast<std::size_t>(decimals), '0');
        for (int i = decimals - 1; i >= 0; --i) {
            digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

// Popups of the game manager's own object are of its scene and go with it.
engine::Transform* GameManagerTransform() {
    CAKERUN_ASSERT(GameManager::instance, "popups open under a published game manager");
    return GameManager::instance->transform();
}

}  // namespace

std::string UIManager::NumberToDisplayText(double num) {
    if (num < 1000.0) {
        return FormatDecimal(num, 0);
    }
    if (num < 1000000.0) {
        return FormatDecimal(num, 2, 1000.0L) + "K";
    }
    if (num < 1000000000.0) {
        return FormatDecimal(num, 2, 1000000.0L) + "M";
    }
    return FormatDecimal(num, 2) + "Zil";
}

void UIManager::Awake() {
    instance.Claim(*this);
}

void UIManager::Start() {
    GameManager* manager = GameManager::instance.Get();
    CAKERUN_ASSERT(manager != nullptr, "the HUD starts after a published game manager");
    wealthSubscription_ = manager->CurrentWealthChanged.Subscribe(
        [this](int value) { OnCurrentWealthChanged(value); });
    if (engine::Text* label = levelNumber.Get()) {
        label->text = "Level: " + std::to_string(manager->CurrentLevel());
    }
    // A level played without the start-up scene has no audio manager; its button keeps the
    // scene's picture.
    if (const AudioManager* audio = AudioManager::Instance.Get(); audio != nullptr) {
        ShowSfxPicture(audio->SFX());
    }
    HintManager();
    selection_.Subscribe([this] { HintManager(); });
}

void UIManager::OnDisable() {
    if (GameManager* manager = GameManager::instance.Get(); manager != nullptr) {
        manager->CurrentWealthChanged.Unsubscribe(wealthSubscription_);
    }
    wealthSubscription_ = 0;
}

void UIManager::OnDestroy() {
    instance.Release(*this);
    selection_.Unsubscribe();
}

void UIManager::IncomeEffect(const engine::Vector2& startPosition, const engine::TemplateRef& icon,
                             int count, float scale) {
    GameManager* manager = GameManager::instance.Get();
    CAKERUN_ASSERT(manager != nullptr && manager->gameCanvas,
                   "money icons fly on the game manager's canvas");
    CAKERUN_ASSERT(moneyText, "money icons fly to the coin count");
    engine::Transform* canvas = manager->gameCanvas->transform();
    const engine::Vector3 target = moneyText->transform()->position();
    // The scatter is in the canvas's units, as the icons' size is: it spreads them alike on
    // every screen.
    const float scatterPixels = IncomeScatter * canvas->lossyScale().x;
    float delay = IncomeFirstDelay;
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 scatter = engine::Random::insideUnitCircle() * scatterPixels;
        engine::GameObject* money = icon.Instantiate();
        if (money == nullptr) {
            return;  // the content folder has logged why; the next icons would fail alike
        }
        engine::Transform* t = money->transform();
        // Its scale stays the template's under the canvas, so that it grows with the canvas.
        t->SetParent(canvas, false);
        t->SetPosition({startPosition.x + scatter.x, startPosition.y + scatter.y, 0.0f});
        t->SetLocalScale(t->localScale() * scale);
        engine::Tweens::Scale(t, 1.0f, IncomeFlight).Delayed(delay);
        engine::Tweens::Move(t, target, IncomeFlight).Delayed(delay);
        delay += IncomeInterval;
    }
}

void UIManager::ShowEndLevelPopup() {
    endLevelPopup.Instantiate(panels.Get());
}

void UIManager::ShowNewShopItemPopup() {
    newShopItemPopup.Instantiate(GameManagerTransform());
}

void UIManager::ShowShopPopup() {
    shopPopup.Instantiate(GameManagerTransform());
}

void UIManager::ShowStore() {
    CAKERUN_ASSERT(Loader::instance, "the store opens through the scene loader");
    Loader::instance->OpenStoreScene();
}

void UIManager::OnSFXButtonClicked() {
    AudioManager* audio = AudioManager::Instance.Get();
    CAKERUN_ASSERT(audio != nullptr, "the sound button needs the audio manager");
    // The picture shows the state after the click.
    const bool on = !audio->SFX();
    ShowSfxPicture(on);
    audio->SetSFX(on);
}

bool UIManager::IsNewShopItemUnlocked() const {
    const ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        return false;
    }
    // Reached by level but not yet claimed.
    return std::any_of(shop->shopItems.begin(), shop->shopItems.end(),
                       [](const ShopItem& item) { return item.IsUnlocked() && !item.IsActive(); });
}

void UIManager::HintManager() {
    if (shopHint) {
        shopHint->gameObject()->SetActive(IsNewShopItemUnlocked());
    }
    if (storeHint) {
        storeHint->gameObject()->SetActive(GameManager::instance->CoinAmount() > StoreHintCoins);
    }
}

void UIManager::OnCurrentWealthChanged(int value) {
    // A scene without a stack (the store, a bare test level) has no label to write.
    const MainContainer* container = MainContainer::instance.Get();
    if (container == nullptr || !container->currentWealthText) {
        return;
    }
    container->currentWealthText->text = DollarText(std::to_string(value));
}

void UIManager::ShowSfxPicture(bool on) {
    if (engine::Image* picture = sfxButton ? sfxButton->GetComponent<engine::Image>() : nullptr) {
        picture->sprite = on ? sfxOn : sfxOff;
    }
    if (sfxOnMark) {
        sfxOnMark->gameObject()->SetActive(on);
    }
    if (sfxOffMark) {
        sfxOffMark->gameObject()->SetActive(!on);
    }
}

void UIManager::Describe(engine::ComponentBuilder<UIManager>& type) {
    type.Field("endLevelPopup", &UIManager::endLevelPopup)
        .Field("newShopItemPopup", &UIManager::newShopItemPopup)
        .Field("shopPopup", &UIManager::shopPopup)
        .Field("moneyPrefab", &UIManager::moneyPrefab)
        .Field("moneyText", &UIManager::moneyText)
        .Field("levelNumber", &UIManager::levelNumber)
        .Field("panels", &UIManager::panels)
        .Field("sfxOn", &UIManager::sfxOn, engine::CheckPicturePath)
        .Field("sfxOff", &UIManager::sfxOff, engine::CheckPicturePath)
        .Field("sfxButton", &UIManager::sfxButton)
        .Field("sfxOnMark", &UIManager::sfxOnMark)
        .Field("sfxOffMark", &UIManager::sfxOffMark)
        .Field("shopHint", &UIManager::shopHint)
        .Field("storeHint", &UIManager::storeHint)
        .Method("ShowEndLevelPopup", &UIManager::ShowEndLevelPopup)
        .Method("ShowNewShopItemPopup", &UIManager::ShowNewShopItemPopup)
        .Method("ShowShopPopup", &UIManager::ShowShopPopup)
        .Method("ShowStore", &UIManager::ShowStore)
        .Method("OnSFXButtonClicked", &UIManager::OnSFXButtonClicked)
        .Order(HudOrder);
}

}  // namespace game
