/*
 * Matches a case-sensitive substring at Error level only; the same text at any other level goes to
 * the base filter.
 */
#include "services/analytics/CorvKitNakamaLogger.h"

namespace wf::services {

bool CorvKitNakamaLogger::IsMessageAllowed(app::LogLevel level, const std::string& message) {
    if (level == app::LogLevel::Error && message.find("Network is unreachable") != std::string::npos)
        return false;
    return CorvKitLogger::IsMessageAllowed(level, message);
}

}  // namespace wf::services
