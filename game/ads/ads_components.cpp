#include "game/ads/ads_components.h"

#include "engine/reflect/component_registry.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_mob_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterAdsComponents() {
    ComponentRegistry::Register<AdMobManager>("AdMobManager");
    ComponentRegistry::Register<AdManager>("AdManager");
}

}  // namespace game
