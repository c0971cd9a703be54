#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/sdk/ad_network_service.h"

namespace engine {

// The advert network as content configures it: its settings are this component's fields, and
// it owns the one service, made when first asked for and stopped when the component goes.
class AdNetworkSimulation : public Component, public AdNetworkSettings {
  public:
    static void Describe(ComponentBuilder<AdNetworkSimulation>& type);

    // The game's real time; a test sets its own before the service is first asked for.
    AdNetworkClock clock = AdNetworkService::SteadyClock();

    // Null, after one error line naming the setting, when the settings cannot describe a
    // network: the game then plays without adverts.
    AdNetworkService* service();

    void OnDestroy() override;

  private:
    std::unique_ptr<AdNetworkService> service_;
    bool refused_ = false;
};

}  // namespace engine
