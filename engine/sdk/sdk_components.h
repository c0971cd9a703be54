#pragma once

namespace engine {

// Makes AdNetworkSimulation known to content, with the network's settings as its fields.
void RegisterSdkComponents();

}  // namespace engine
