#pragma once
// The layers of the application host. The host runs them from the highest value to the lowest; any
// value is allowed, layers compare as integers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/serialization/Enum.h"

namespace wf::app {

enum class AppHostLayer : std::int32_t {
    Core = 1000,                // the developer console's log capture, configured before anything else
    Environment = 50,           // the storage service: the save loads before any other service runs
    CommonServiceModules = 20,  // back-ends other services depend on
    CommonServices = 10,        // ordinary services
    Default = CommonServices,
    Application = 0,  // the game's own initialisation, last
};
// Names in log lines; 10 reads "CommonServices" (the first name of the value).
WF_ENUM_TABLE(AppHostLayer, {AppHostLayer::Core, "Core"}, {AppHostLayer::Environment, "Environment"},
              {AppHostLayer::CommonServiceModules, "CommonServiceModules"},
              {AppHostLayer::CommonServices, "CommonServices"}, {AppHostLayer::Default, "Default"},
              {AppHostLayer::Application, "Application"})

// The layer's name, or its number for a value without one.
std::string AppHostLayerName(AppHostLayer layer);

namespace AppHostLayerUtils {
// The given layers as a sequence (a module declares the layers it uses with it).
inline std::vector<AppHostLayer> ToEnumerable(std::initializer_list<AppHostLayer> layers) {
    return std::vector<AppHostLayer>(layers);
}
}  // namespace AppHostLayerUtils

}  // namespace wf::app
