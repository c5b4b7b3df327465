#pragma once
// The story missions of each level and the tuning of missions, task cards and tutorials (section
// "_missionSettings" of GameSettings).
//
// The character dialogues hold story chat messages, kept as their JSON ({"_text": key, "_npcType":
// speaker, "_orientation": side}) until the story chat's record exists here.

#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// The mission chain of one level.
class MissionsList {
public:
    MissionsList() = default;
    explicit MissionsList(std::string levelName) : _levelName(std::move(levelName)) {}

    const std::string& LevelName() const { return _levelName; }
    const std::vector<std::string>& Missions() const { return _missions; }
    // The level's progress is measured by the purchases of its building sites rather than by missions.
    bool PurchaseBasedProgress() const { return _purchaseBasedProgress; }

    // Adds the mission id at the end unless it is already listed.
    void AppendMission(const std::string& missionId);

private:
    std::string _levelName;
    std::vector<std::string> _missions;
    bool _purchaseBasedProgress = false;

    WF_SERIALIZABLE(MissionsList, WF_FIELD(_levelName), WF_FIELD(_missions), WF_FIELD(_purchaseBasedProgress))
};

// A new target amount for a mission (used only when greater than 0).
class MissionTargetOverride {
public:
    const std::string& MissionKey() const { return _missionKey; }
    int Target() const { return _target; }

private:
    std::string _missionKey;
    int _target = 0;

    WF_SERIALIZABLE(MissionTargetOverride, WF_FIELD(_missionKey), WF_FIELD(_target))
};

// Whether a mission's task card completes and rewards by itself.
class MissionProperty {
public:
    const std::string& MissionKey() const { return _missionKey; }
    bool AutoCompleteEnable() const { return _autoCompleteEnable; }

private:
    std::string _missionKey;
    bool _autoCompleteEnable = false;

    WF_SERIALIZABLE(MissionProperty, WF_FIELD(_missionKey), WF_FIELD(_autoCompleteEnable))
};

// A character dialogue of the missions.
class MissionNPCTalk {
public:
    const std::string& TalkId() const { return _talkId; }
    // Story chat messages.
    const std::vector<ser::RawJson>& Talk() const { return _talk; }

private:
    std::string _talkId;
    std::vector<ser::RawJson> _talk;

    WF_SERIALIZABLE(MissionNPCTalk, WF_FIELD(_talkId), WF_FIELD(_talk))
};

// The localization key of the task text of a resource-collecting mission.
class ResourceMissionKey {
public:
    static constexpr std::string_view TitleProp = "_resourceType";

    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::string& NameKey() const { return _nameKey; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    std::string _nameKey;

    WF_SERIALIZABLE(ResourceMissionKey, WF_FIELD(_resourceType), WF_FIELD(_nameKey))
};

class MissionSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(MissionSettings);

    // ---- plain reads ----
    const std::vector<MissionsList>& Missions() const { return _missions; }
    const std::vector<MissionTargetOverride>& MissionTargetOverrides() const {
        return _missionTargetOverrides;
    }
    // Seconds.
    float TutorialCameraDelayTime() const { return _tutorialCameraDelayTime; }
    float TutorialCameraFocusTime() const { return _tutorialCameraFocusTime; }
    // Mission ids skipped when a level's chain is loaded.
    const std::vector<std::string>& DisabledTutorials() const { return _disabledTutorials; }
    // When set, every product whose id contains "Cell" gives OverridedXpForCell experience.
    bool OverrideXpForCellsEnable() const { return _overrideXpForCellsEnable; }
    int OverridedXpForCell() const { return _overridedXpForCell; }
    bool IsAllMissionsAutoCompliteEnabled() const { return _isAllMissionsAutoCompliteEnabled; }
    const std::vector<MissionProperty>& MissionPropertyOverrides() const { return _missionPropertyOverrides; }
    bool HideMissionRewardView() const { return _hideMissionRewardView; }
    const std::vector<MissionNPCTalk>& MissionNPCTalks() const { return _missionNPCTalks; }
    // Seconds.
    float MissionAutoCompliteDelay() const { return _missionAutoCompliteDelay; }
    const std::vector<ResourceMissionKey>& ResourceMissionKeys() const { return _resourceMissionKeys; }
    int MaxTaskCardTutorialLevel() const { return _maxTaskCardTutorialLevel; }

    // ---- lookups (first match in list order) ----
    const MissionsList* GetMissionsListFor(std::string_view levelName) const;
    // The override's target, or -1 without one.
    int GetNewMissionTarget(std::string_view missionId) const;
    // A copy of the dialogue's messages; an empty list when there is none.
    std::vector<ser::RawJson> GetMissionNPCTalk(std::string_view talkId) const;
    // The level names of the mission chains, lazily, in list order.
    auto EnumerateLevelNames() const {
        return _missions | std::views::transform([](const MissionsList& list) -> const std::string& {
                   return list.LevelName();
               });
    }
    // The task text key of a resource type, or "" when there is none.
    std::string GetResourceMissionTaskKey(settings::ResourceType type) const;

private:
    std::vector<MissionsList> _missions;
    std::vector<MissionTargetOverride> _missionTargetOverrides;
    float _tutorialCameraDelayTime = 1.0f;
    float _tutorialCameraFocusTime = 1.0f;
    std::vector<std::string> _disabledTutorials;
    bool _overrideXpForCellsEnable = false;
    int _overridedXpForCell = 5;
    bool _isAllMissionsAutoCompliteEnabled = false;
    std::vector<MissionProperty> _missionPropertyOverrides;
    bool _hideMissionRewardView = false;
    std::vector<MissionNPCTalk> _missionNPCTalks;
    float _missionAutoCompliteDelay = 1.5f;
    std::vector<ResourceMissionKey> _resourceMissionKeys;
    int _maxTaskCardTutorialLevel = 20;

    WF_SERIALIZABLE_OUT_OF_LINE(MissionSettings)
};

}  // namespace wf::settings
