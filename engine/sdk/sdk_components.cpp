/*
 * Ties the field names used in content to the settings members that AdNetworkSimulation inherits.
 * Renaming a string here cuts off content written with the old name, while renaming a member does
 * not. `clock` is not listed, so only code sets it.
 */
#include "engine/sdk/sdk_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/sdk/ad_network_simulation.h"

namespace engine {

void RegisterSdkComponents() {
    ComponentRegistry::Register<AdNetworkSimulation>("AdNetworkSimulation")
        .Field("latency", &AdNetworkSimulation::latency)
        .Field("fillRate", &AdNetworkSimulation::fillRate)
        .Field("errorMessages", &AdNetworkSimulation::errorMessages)
        .Field("watchTime", &AdNetworkSimulation::watchTime)
        .Field("earlyCloseShare", &AdNetworkSimulation::earlyCloseShare)
        .Field("seed", &AdNetworkSimulation::seed)
        .Field("readyAdapters", &AdNetworkSimulation::readyAdapters)
        .Field("unreadyAdapters", &AdNetworkSimulation::unreadyAdapters);
}

}  // namespace engine
