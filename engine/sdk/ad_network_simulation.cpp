#include "engine/sdk/ad_network_simulation.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {
namespace {

// What is wrong with the settings, naming the first field at fault.
std::optional<std::string> Fault(const AdNetworkSettings& settings) {
    // Asking for the range, not for what lies outside it, also refuses NaN, which fails both
    // comparisons; 0 and 1 themselves pass.
    const auto share = [](const char* field, float value) -> std::optional<std::string> {
        if (value >= 0.0f && value <= 1.0f) {
            return std::nullopt;
        }
        return std::string(field) + ": " + Shown(nlohmann::json(value)) +
               " is not a share (0 to 1)";
    };
    const auto duration = [](const char* field, float value) -> std::optional<std::string> {
        if (value >= 0.0f) {
            return std::nullopt;
        }
        return std::string(field) + ": " + Shown(nlohmann::json(value)) +
               " is not a time (0 or more)";
    };
    // The order of this list decides which fault is named when several settings are wrong.
    for (const std::optional<std::string>& fault :
         {share("fillRate", settings.fillRate), share("earlyCloseShare", settings.earlyCloseShare),
          duration("latency", settings.latency), duration("watchTime", settings.watchTime)}) {
        if (fault) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

AdNetworkService* AdNetworkSimulation::service() {
    if (!service_ && !refused_) {
        if (const std::optional<std::string> fault = Fault(*this)) {
            Log::Error("object \"%s\": AdNetworkSimulation.%s; no adverts this run",
                       ObjectPath(*gameObject()).c_str(), fault->c_str());
            refused_ = true;
        } else {
            // The settings part of this component is copied into the service, so a field or clock
            // changed afterwards does not reach it.
            service_ = std::make_unique<AdNetworkService>(*this, clock);
        }
    }
    return service_.get();
}

void AdNetworkSimulation::OnDestroy() {
    service_.reset();
}

void AdNetworkSimulation::Describe(ComponentBuilder<AdNetworkSimulation>& type) {
    type.Field("latency", &AdNetworkSimulation::latency)
        .Field("fillRate", &AdNetworkSimulation::fillRate)
        .Field("errorMessages", &AdNetworkSimulation::errorMessages)
        .Field("watchTime", &AdNetworkSimulation::watchTime)
        .Field("earlyCloseShare", &AdNetworkSimulation::earlyCloseShare)
        .Field("seed", &AdNetworkSimulation::seed)
        .Field("readyAdapters", &AdNetworkSimulation::readyAdapters)
        .Field("unreadyAdapters", &AdNetworkSimulation::unreadyAdapters);
}

}  // namespace engine
