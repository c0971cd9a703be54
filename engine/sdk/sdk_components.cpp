#include "engine/sdk/sdk_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/sdk/ad_network_simulation.h"

namespace engine {

void RegisterSdkComponents() {
    ComponentRegistry::Register<AdNetworkSimulation>("AdNetworkSimulation");
}

}  // namespace engine
