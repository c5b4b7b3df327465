// The mission start state: the save's game context with the mission's type added. A source of its own
// because editing and printing that ordered JSON context costs as much to build as all the world events.

#include <string>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperInternal.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "storage/save/AnalyticsContexts.h"

namespace wf::services {

namespace {
using namespace analytics_detail;
}  // namespace

void AnalyticsHelper::TrackMissionStartState(int missionIdx, const std::string& missionId,
                                             bool isQuestMission) {
    const auto save = Save();
    nlohmann::ordered_json context =
        save ? storage::GetGameContextData(*save) : nlohmann::ordered_json::object();
    context["type"] = isQuestMission ? "quest" : "level";
    SendIITT("mission_start_state", missionIdx, 0, missionId,
             context.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace wf::services
