/*
 * Answers lookups in the mission section by walking its lists from front to back, so the first of
 * several entries with the same key decides. A key that is not found gives a null pointer, -1 or
 * an empty value, not an error.
 */
#include "settings/MissionSettings.h"

#include <algorithm>

namespace wf::settings {

void MissionsList::AppendMission(const std::string& missionId) {
    if (std::find(_missions.begin(), _missions.end(), missionId) == _missions.end())
        _missions.push_back(missionId);
}

const MissionsList* MissionSettings::GetMissionsListFor(std::string_view levelName) const {
    // Iterates by reference because the address handed out points into _missions; it holds only
    // until that list is changed.
    for (const MissionsList& list : _missions)
        if (list.LevelName() == levelName) return &list;
    return nullptr;
}

int MissionSettings::GetNewMissionTarget(std::string_view missionId) const {
    for (const MissionTargetOverride& entry : _missionTargetOverrides)
        if (entry.MissionKey() == missionId) return entry.Target();
    return -1;
}

std::vector<ser::RawJson> MissionSettings::GetMissionNPCTalk(std::string_view talkId) const {
    for (const MissionNPCTalk& talk : _missionNPCTalks)
        if (talk.TalkId() == talkId) return talk.Talk();
    return {};
}

std::string MissionSettings::GetResourceMissionTaskKey(settings::ResourceType type) const {
    for (const ResourceMissionKey& entry : _resourceMissionKeys)
        if (entry.ResourceType() == type) return entry.NameKey();
    return {};
}

}  // namespace wf::settings
