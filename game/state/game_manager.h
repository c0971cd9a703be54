#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/singleton.h"

namespace engine {
class Button;
}

namespace game {

// The state of the level being played: level number, coins, the stack's wealth, the level's
// income, and the flags through which the level's triggers gate the runner and the camera.
// One per level scene; coins and level pass between scenes through the settings store.
class GameManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<GameManager>& type);

    inline static Singleton<GameManager> instance;

    engine::Event<int> CurrentWealthChanged;

    engine::Ref<engine::Canvas> gameCanvas;
    engine::Ref<engine::Transform> incomeTextTransform;
    engine::Ref<engine::GameObject> startGamePanel;
    engine::Ref<engine::GameObject> shopButton;
    engine::Ref<engine::GameObject> storeButton;
    // Shown in a developer build only (DeveloperBuild), until the run starts.
    engine::Ref<engine::GameObject> adTestSuiteButton;
    int activeRandomObstacleLevelNumber = 10;

    bool scoreBoardStarted = false;
    bool endLevel = false;
    bool stopMainContainer = false;
    bool stopCamera = false;
    bool startGame = false;
    bool showingHighScore = false;

    int selledPizzaValue = 0;
    std::vector<int> ScoreValues;
    int TotalIncome = 0;

    int CoinAmount() const { return coinAmount; }
    void SetCoinAmount(int value);
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value);
    int CurrentWealth() const { return currentWealth; }
    void SetCurrentWealth(int value);

    // "$" and the amount, rising green from the income point.
    void ShowPopupText(int value);
    void SellPizza(int value);
    void StartScoreBoard();
    void AddToCoin(int value, float uiDelay);
    // Credits up to `coins` of the level's income, never more than is still unpaid, and returns
    // what it credited. The pay-out points spend the income the score board fixed, so that what
    // a level adds to the coins is the income its panel shows, whatever the boxes' figures sum to.
    int PayIncome(int coins, float uiDelay);
    int UnpaidIncome() const;
    void OnStartGamePanelClicked();
    // Opens the advert network's test suite, through the advert manager of the start-up scene.
    void OnAdmobTestSuiteButtonClicked();
    // The button that starts the run and, in `middle`, the screen point a tap on it aims at;
    // null once the panel is gone or where the scene has none.
    engine::Button* StartPanelButton(engine::Vector2& middle) const;

    // The bonus the score board pays for `cakes` stacked cakes: the first min(cakes, 8) score
    // values added up.
    int ScoreBonus(int cakes) const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    engine::Routine _IncrementalTextAdd(float firstAmount, float lastAmount,
                                        engine::Ref<engine::Text> textComponent, float delay);

  private:
    engine::Routine CalculateCurrentWealth();
    // The stacked cakes and their wealth, read from the stack container (child 0 is the hand).
    int StackWealth() const;
    int StackedCakeCount() const;
    // The cakes lying free on the track, as the level opens.
    int FreeCakeCount() const;

    int currentLevel = 0;
    int coinAmount = 0;
    int currentWealth = 0;
    int incomePaid = 0;
    float wfs = 0.0f;
};

}  // namespace game
