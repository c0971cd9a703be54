#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/texture_path.h"
#include "engine/ui/text.h"
#include "game/singleton.h"
#include "game/store/store_item.h"

namespace game {

class TargetObject;

// The decor store between levels: the room's decor bought item by item, for coins or for an
// advert. Each visit draws the offers anew from what is not yet in the room and stands on
// something that is; a bought item grows in while the camera turns to it, and the offers are
// drawn again once it stands.
class StoreManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<StoreManager>& type);

    // The scene's own; a later visit makes another.
    inline static Singleton<StoreManager> instance;

    // Paid with the offer's coins: `btn1` and `btn2`. Watched for: `btn3`.
    engine::Ref<TargetObject> btn1;
    engine::Ref<TargetObject> btn2;
    engine::Ref<TargetObject> btn3;
    // The coin offers' backgrounds: affordable or not.
    engine::TexturePath enoughMoney;
    engine::TexturePath notEnoughMoney;
    // The panel of offers, which slides off the screen's foot while an item grows in.
    engine::Ref<engine::Transform> buttonsBox;
    engine::Ref<engine::Transform> moneyBox;
    engine::Ref<engine::Text> moneyText;
    std::vector<StoreItem> moneyObject;
    std::vector<StoreItem> adObject;

    // The advert that pays for more decor.
    static constexpr int MoneyFromAd = 500;

    int CoinAmount() const { return coinAmount; }
    // Shown in plain digits, as prices are, and stored for the levels.
    void SetCoinAmount(int value);

    // Fills the three offers from the shuffled lists, or hides the ones nothing is left for.
    void InitButtons();
    void HideButtons();
    void ShowButtons();

    // A tap on an offer beyond the coins: a short notice of what is missing, over the one before,
    // and a sound. The notice takes no taps.
    void SayShortOfCoins(int missing);

    void OnGetMoneyButtonClicked();
    void OnBackButtonClicked();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

  private:
    int coinAmount = 0;
    float buttonsBoxOriginalYPos = 0.0f;
    engine::Ref<engine::GameObject> shortNotice;
};

}  // namespace game
