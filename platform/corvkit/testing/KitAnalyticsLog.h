#pragma once
// Tests read what the publisher kit's stand-in wrote to its analytics log: one JSON call a line.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"

namespace wf::platform::testing {

// The parameters of every event tracked under the name so far, in order.
inline std::vector<nlohmann::json> TrackedEvents(const std::string& name) {
    std::vector<nlohmann::json> events;
    const auto path = CorvKit::AnalyticsFilePath();
    if (!std::filesystem::exists(path)) return events;
    std::istringstream in(wf::testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "trackEvent" && call["name"] == name) events.push_back(call["params"]);
    }
    return events;
}

}  // namespace wf::platform::testing
