#pragma once
// What the kit's own sources share among themselves (CorvKit.cpp, CorvKitAnalytics.cpp,
// CorvKitAnalyticsItems.cpp, CorvKitResources.cpp); not part of the kit's interface. The JSON code lives in
// the analytics and resource sources only, so that the rest of the kit compiles without it.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/corvkit/CorvKit.h"

namespace wf::platform {

// Forgets what the analytics part remembers in a run (CorvKitAnalytics.cpp).
void ResetCorvKitAnalyticsForTests();

// Reads the remote localized messages' text into messages (empty before); logs what it cannot read
// (CorvKitResources.cpp).
void ReadCorvKitLocalizedMessages(const std::string& messagesJson,
                                  std::map<std::string, CorvKitLocalizedMessage, std::less<>>& messages);

// The recording that the item and purchase reports share with the other analytics calls
// (CorvKitAnalytics.cpp): the parameters' JSON and the recorded call.
namespace corvkit_analytics {
nlohmann::ordered_json ToJson(const KitEventParameters& parameters);
void RecordCall(std::string_view call, nlohmann::ordered_json parameters);
}  // namespace corvkit_analytics

}  // namespace wf::platform
