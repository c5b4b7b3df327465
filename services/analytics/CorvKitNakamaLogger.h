#pragma once
// The game-server client's kit logger: its lines go to the publisher kit as "nakama_service" events,
// except the error lines about an unreachable network, which would only flood the analytics offline.

#include <string>

#include "services/kit/CorvKitLogger.h"

namespace wf::services {

class CorvKitNakamaLogger : public CorvKitLogger {
public:
    static constexpr const char* NakamaEventName = "nakama_service";

    explicit CorvKitNakamaLogger(app::LogLevel level) : CorvKitLogger(NakamaEventName, level) {}

    bool IsMessageAllowed(app::LogLevel level, const std::string& message) override;
};

}  // namespace wf::services
