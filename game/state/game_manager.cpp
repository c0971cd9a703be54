#include "game/state/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/tag_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/reflect/component_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/execution_order.h"
#include "game/shop/shop_manager.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/developer_build.h"
#include "game/state/money.h"
#include "game/state/run_statistics.h"
#include "game/state/settings_keys.h"
#include "game/ui/dollar_text.h"
#include "game/ui/ui_helper.h"
#include "game/ui/ui_manager.h"

namespace game {

using engine::PlayerPrefs;
using engine::WaitForSeconds;

namespace {

std::string CoinText(float amount) {
    // The amount truncated toward zero, abbreviated by NumberToDisplayText, after a "$". It is
    // truncated as a double rather than cast to int: near the top of the int range, where coin
    // sums saturate, the float count-up can pass INT_MAX (it shows 2^31), which no int holds.
    const double whole = std::trunc(static_cast<double>(amount));
    return DollarText(UIManager::NumberToDisplayText(whole));
}

// Without a UI manager this is an empty reference, so callers test what Get returns before writing
// to it.
engine::Ref<engine::Text> MoneyText() {
    return UIManager::instance ? UIManager::instance->moneyText : engine::Ref<engine::Text>();
}

}  // namespace

void GameManager::SetCoinAmount(int value) {
    coinAmount = value;
    PlayerPrefs::SetInt(SettingsKeys::Coins, value);
}

void GameManager::SetCurrentLevel(int value) {
    currentLevel = value;
    PlayerPrefs::SetInt(SettingsKeys::CurrentLevelNumber, value);
}

// The event fires on each call, even when the value is the same as before; with the sampling
// coroutine running, listeners hear it about five times a second.
void GameManager::SetCurrentWealth(int value) {
    currentWealth = value;
    CurrentWealthChanged.Invoke(value);
}

void GameManager::Awake() {
    instance.Claim(*this);
    wfs = 0.2f;
    ScoreValues = {1, 3, 5, 7, 10, 12, 15, 20};
    UIHelper::Init();
    SetCoinAmount(PlayerPrefs::GetInt(SettingsKeys::Coins, 0));
    if (engine::Text* text = MoneyText().Get()) {
        text->text = DollarText(UIManager::NumberToDisplayText(coinAmount));
    }
    SetCurrentLevel(PlayerPrefs::GetInt(SettingsKeys::CurrentLevelNumber, 1));
}

void GameManager::OnDestroy() {
    instance.Release(*this);
}

void GameManager::Start() {
    if (RunStatistics* statistics = RunStatistics::Current()) {
        statistics->LevelOpened(engine::World::Current().ActiveScene().buildIndex, currentLevel,
                                FreeCakeCount());
    }
    StartCoroutine(CalculateCurrentWealth());
    // Everything made with the scene takes on the stored selection: cakes, gate signs, cream
    // machines, the HUD's hints.
    if (ShopManager* shop = ShopManager::instance.Get()) {
        shop->ShopItemSelectionChanged.Invoke();
    }
    if (currentLevel >= 3 && storeButton) {
        storeButton->SetActive(true);
    }
    if (adTestSuiteButton) {
        adTestSuiteButton->SetActive(DeveloperBuild::Active());
    }
}

engine::Routine GameManager::CalculateCurrentWealth() {
    for (;;) {
        SetCurrentWealth(StackWealth());
        co_await WaitForSeconds(wfs);
    }
}

int GameManager::StackWealth() const {
    const MainContainer* container = MainContainer::instance.Get();
    if (container == nullptr) {
        return 0;
    }
    const engine::Transform* stack = container->transform();
    int sum = 0;
    // Child 0 is the hand.
    for (int i = 1; i < stack->childCount(); ++i) {
        // Children without a BaseCollectable add nothing to the sum.
        if (const auto* cake = stack->GetChild(i)->GetComponent<BaseCollectable>()) {
            sum = SaturatingAdd(sum, cake->wealth);
        }
    }
    return sum;
}

int GameManager::FreeCakeCount() const {
    const int free = engine::LayerMask::NameToLayer(ConstantParams::CollectableLayer);
    int count = 0;
    for (engine::GameObject* root : engine::World::Current().RootObjects()) {
        for (const auto* cake : root->GetComponentsInChildren<BaseCollectable>(true)) {
            count += cake->gameObject()->layer == free;
        }
    }
    return count;
}

// Counts children without looking at their components, so anything parented to the stack after the
// hand counts as a cake. With only the hand there, the result is 0.
int GameManager::StackedCakeCount() const {
    const MainContainer* container = MainContainer::instance.Get();
    return container != nullptr ? container->transform()->childCount() - 1 : 0;
}

void GameManager::ShowPopupText(int value) {
    const engine::Transform* point = incomeTextTransform.Get();
    // A level without an income point shows no popups.
    if (point == nullptr) {
        return;
    }
    UIHelper::PopupText(DollarText(std::to_string(value)), point->position(),
                        engine::Color{0.0f, 1.0f, 0.0f, 1.0f}, UIHelper::PopupMode::MoveUp);
}

void GameManager::SellPizza(int value) {
    selledPizzaValue = SaturatingAdd(selledPizzaValue, value);
}

// The values add up rather than pick one: 3 cakes give 1 + 3 + 5 = 9, and 8 or more give 73. Zero
// or a negative count skips the loop and gives 0.
int GameManager::ScoreBonus(int cakes) const {
    int bonus = 0;
    const int counted = std::min(cakes, static_cast<int>(ScoreValues.size()));
    for (int i = 0; i < counted; ++i) {
        bonus = SaturatingAdd(bonus, ScoreValues[static_cast<std::size_t>(i)]);
    }
    return bonus;
}

void GameManager::StartScoreBoard() {
    scoreBoardStarted = true;
    const int cakes = StackedCakeCount();
    TotalIncome = SaturatingAdd(SaturatingAdd(currentWealth, selledPizzaValue), ScoreBonus(cakes));
    if (RunStatistics* statistics = RunStatistics::Current()) {
        statistics->ReachedScoreBoard(engine::Time::timeAsDouble(), cakes, StackWealth(),
                                      TotalIncome);
    }
}

// The old balance is read before it is overwritten, because the count-up starts from it. Adding 50
// to 100 stores 150 right away, while the text climbs 105, 110 and so on to 150 once the delay is
// over.
void GameManager::AddToCoin(int value, float uiDelay) {
    const int first = coinAmount;
    const int last = SaturatingAdd(first, value);
    StartCoroutine(_IncrementalTextAdd(static_cast<float>(first), static_cast<float>(last),
                                       MoneyText(), uiDelay));
    SetCoinAmount(last);
}

int GameManager::PayIncome(int coins, float uiDelay) {
    const int paid = std::clamp(coins, 0, UnpaidIncome());
    if (paid > 0) {
        incomePaid += paid;
        AddToCoin(paid, uiDelay);
    }
    return paid;
}

int GameManager::UnpaidIncome() const {
    return std::max(0, TotalIncome - incomePaid);
}

engine::Routine GameManager::_IncrementalTextAdd(float firstAmount, float lastAmount,
                                                 engine::Ref<engine::Text> textComponent,
                                                 float delay) {
    co_await WaitForSeconds(delay);
    const float step = (lastAmount - firstAmount) / 10.0f;
    for (int i = 0; i < 10; ++i) {
        firstAmount += step;
        // The text is looked up again after each wait, since it may have gone in the meantime; the
        // count then runs on without showing.
        if (engine::Text* text = textComponent.Get()) {
            text->text = CoinText(firstAmount);
        }
        co_await WaitForSeconds(0.05f);
    }
    // Ten float additions can drift from the target, so the last text is made from lastAmount
    // itself.
    if (engine::Text* text = textComponent.Get()) {
        text->text = CoinText(lastAmount);
    }
}

engine::Button* GameManager::StartPanelButton(engine::Vector2& middle) const {
    engine::GameObject* panel = startGamePanel.Get();
    engine::Button* button =
        panel != nullptr ? panel->GetComponentInChildren<engine::Button>() : nullptr;
    const engine::RectTransform* rect =
        button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    // On this path middle is left as the caller set it, so it means something only when a button
    // is returned.
    if (rect == nullptr) {
        return nullptr;
    }
    middle = rect->ScreenRect().center();
    return button;
}

void GameManager::OnStartGamePanelClicked() {
    startGame = true;
    if (RunStatistics* statistics = RunStatistics::Current()) {
        statistics->RunStarted(engine::Time::timeAsDouble());
    }
    Destroy(startGamePanel.Get());
    if (shopButton) {
        shopButton->SetActive(false);
    }
    if (storeButton) {
        storeButton->SetActive(false);
    }
    if (adTestSuiteButton) {
        adTestSuiteButton->SetActive(false);
    }
}

void GameManager::OnAdmobTestSuiteButtonClicked() {
    AdManager* ads = AdManager::Instance.Get();
    if (ads == nullptr) {
        // A level played without the start-up scene has no advert manager to ask.
        engine::Log::Info("advert test suite: no advert manager in this run");
        return;
    }
    ads->ShowMediationTestSuite();
}

void GameManager::Describe(engine::ComponentBuilder<GameManager>& type) {
    type.Field("gameCanvas", &GameManager::gameCanvas)
        .Field("incomeTextTransform", &GameManager::incomeTextTransform)
        .Field("startGamePanel", &GameManager::startGamePanel)
        .Field("shopButton", &GameManager::shopButton)
        .Field("storeButton", &GameManager::storeButton)
        .Field("adTestSuiteButton", &GameManager::adTestSuiteButton)
        .Field("activeRandomObstacleLevelNumber", &GameManager::activeRandomObstacleLevelNumber)
        .Field("scoreBoardStarted", &GameManager::scoreBoardStarted)
        .Field("endLevel", &GameManager::endLevel)
        .Field("stopMainContainer", &GameManager::stopMainContainer)
        .Field("stopCamera", &GameManager::stopCamera)
        .Field("startGame", &GameManager::startGame)
        .Field("showingHighScore", &GameManager::showingHighScore)
        .Field("selledPizzaValue", &GameManager::selledPizzaValue)
        .Field("TotalIncome", &GameManager::TotalIncome)
        .Method("OnStartGamePanelClicked", &GameManager::OnStartGamePanelClicked)
        .Method("OnAdmobTestSuiteButtonClicked", &GameManager::OnAdmobTestSuiteButtonClicked)
        .Method("StartScoreBoard", &GameManager::StartScoreBoard)
        .Order(ManagerOrder);
}

}  // namespace game
