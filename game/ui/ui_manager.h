#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/selection_subscription.h"
#include "game/singleton.h"

namespace game {

// The HUD of a level scene: the coin count, the level label, the sound-effects button, the hints
// on the shop and store buttons, the coins that fly to the count, and the doors to the end-level
// panel, the shop popups and the store. Publishes itself before the game manager wakes, and owns
// the one rule by which coin amounts are shortened on screen.
class UIManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<UIManager>& type);

    inline static Singleton<UIManager> instance;

    // In the canvas's units, as the icons' size is.
    static constexpr float IncomeScatter = 100.0f;
    static constexpr float IncomeFlight = 0.5f;
    static constexpr float IncomeFirstDelay = 0.1f;
    static constexpr float IncomeInterval = 0.1f;
    // Past this many coins the store hint invites a visit.
    static constexpr int StoreHintCoins = 2000;

    engine::TemplateRef endLevelPopup;
    engine::TemplateRef newShopItemPopup;
    engine::TemplateRef shopPopup;
    engine::TemplateRef moneyPrefab;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::Transform> panels;
    // Sprite asset paths, as an Image takes them.
    std::string sfxOn;
    std::string sfxOff;
    engine::Ref<engine::Button> sfxButton;
    // The parts of the button's glyph that say on (sound waves) and off (a cross); optional.
    engine::Ref<engine::Transform> sfxOnMark;
    engine::Ref<engine::Transform> sfxOffMark;
    engine::Ref<engine::Image> shopHint;
    engine::Ref<engine::Image> storeHint;

    // 999 -> "999", 1234 -> "1.23K", 2500000 -> "2.5M"; a billion and more keep every digit
    // and read "Zil". Negative amounts are written whole.
    static std::string NumberToDisplayText(double num);

    // `count` icons scattered round the screen point `startPosition` fly to the coin count one
    // after another. The icons remove themselves where they land (their template's business).
    void IncomeEffect(const engine::Vector2& startPosition, const engine::TemplateRef& icon,
                      int count, float scale);
    void ShowEndLevelPopup();
    void ShowNewShopItemPopup();
    void ShowShopPopup();
    void ShowStore();
    void OnSFXButtonClicked();
    bool IsNewShopItemUnlocked() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HintManager();
    void OnCurrentWealthChanged(int value);
    void ShowSfxPicture(bool on);

    engine::SubscriptionId wealthSubscription_ = 0;
    SelectionSubscription selection_;
};

}  // namespace game
