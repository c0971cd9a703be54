#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace game {

// The settings singleton of the start-up scene. Its named values read and write the store
// directly, so nothing is cached and nothing can go stale.
class PlayerPrefsManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<PlayerPrefsManager>& type);

    enum class Market { GooglePlay = 0, Test = 1 };
    static constexpr Market MarketName = Market::Test;

    inline static Singleton<PlayerPrefsManager> instance;

    static int CurrentLevelNumber();
    static void SetCurrentLevelNumber(int value);
    static int VersionCode();
    static void SetVersionCode(int value);
    static bool IsMusicOn();
    static void SetIsMusicOn(bool value);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool value);
    static bool FirstPurchase();
    static void SetFirstPurchase(bool value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
