#include "game/game_components.h"

#include "game/ads/ads_components.h"
#include "game/audio/audio_components.h"
#include "game/level/gate_components.h"
#include "game/level/level_components.h"
#include "game/level/obstacle_components.h"
#include "game/runner/runner_components.h"
#include "game/score/score_components.h"
#include "game/shop/shop_components.h"
#include "game/stack/stack_components.h"
#include "game/state/state_components.h"
#include "game/store/store_components.h"
#include "game/tools/tools_components.h"
#include "game/ui/shop_ui_components.h"
#include "game/ui/ui_components.h"

namespace game {

void RegisterGameComponents() {
    RegisterStateComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
    RegisterRunnerComponents();
    RegisterToolsComponents();
    RegisterStackComponents();
    RegisterGateComponents();
    RegisterObstacleComponents();
    RegisterLevelComponents();
    RegisterScoreComponents();
    RegisterShopComponents();
    RegisterAdsComponents();
    RegisterShopUiComponents();
    RegisterStoreComponents();
}

}  // namespace game
