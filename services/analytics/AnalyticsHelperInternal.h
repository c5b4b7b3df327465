#pragma once
// What the analytics helper's sources share besides the kit's event forms: the registered save, the
// level number it reports, the mission level text source and the log lines' prefix. Internal to
// services/analytics.

#include <cstdint>
#include <memory>
#include <string>

#include "services/analytics/AnalyticsHelper.h"

namespace wf::services::analytics_detail {

// What the development log lines start with.
inline constexpr const char* LogPrefix = "[Analytics] ";

std::shared_ptr<storage::GameSaveData> Save();

// The save's level number; 0 without a save.
std::int64_t LevelNumber();

// The source of the current mission level's name, set through AnalyticsHelper::SetMissionLevelSource().
AnalyticsHelper::TextSource& MissionLevelSource();

// The source's text; empty text for an unset source.
std::string Read(const AnalyticsHelper::TextSource& source);

}  // namespace wf::services::analytics_detail
