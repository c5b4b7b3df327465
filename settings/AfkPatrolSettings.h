#pragma once
// The idle patrol (section "_afkPatrolSettings" of GameSettings): while the player is away the hero's
// patrol earns resources at set rates and now and then a rare reward drawn by weight; a quick earning
// pays a patrol's worth at once. The patrol's state lives in the player save; these are its rules.
//
// Equipment items (records of the equipment subsystem) are kept as their JSON until that record exists
// here: {"_id", "_rarity", "_level", "_isNew", "_key"}.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// How much one patrol step earns.
class AfkPatrolProgressionDescriptor {
public:
    float PatrolRate() const { return _patrolRate; }

private:
    float _patrolRate = 0.0f;

    WF_SERIALIZABLE(AfkPatrolProgressionDescriptor, WF_FIELD(_patrolRate))
};

// A resource every patrol step earns at a steady rate.
class AfkPatrolResourceRewardDescriptor {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const AfkPatrolProgressionDescriptor& Progression() const { return _progression; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    AfkPatrolProgressionDescriptor _progression;

    WF_SERIALIZABLE(AfkPatrolResourceRewardDescriptor, WF_FIELD(_resourceType), WF_FIELD(_progression))
};

// A resource candidate of a rare reward group.
class AfkPatrolRandomResourceRewardDescriptor {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    int Count() const { return _count; }
    float Weight() const { return _weight; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    int _count = 0;
    float _weight = 0.0f;

    WF_SERIALIZABLE(AfkPatrolRandomResourceRewardDescriptor, WF_FIELD(_resourceType), WF_FIELD(_count),
                    WF_FIELD(_weight))
};

// An equipment candidate of a rare reward group.
class AfkPatrolRandomEquipmentRewardDescriptor {
public:
    // An EquipmentItem record.
    const ser::RawJson& EquipmentItem() const { return _equipmentItem; }
    float Weight() const { return _weight; }

private:
    ser::RawJson _equipmentItem;
    float _weight = 0.0f;

    WF_SERIALIZABLE(AfkPatrolRandomEquipmentRewardDescriptor, WF_FIELD(_equipmentItem), WF_FIELD(_weight))
};

// One group of rare rewards; its accumulated rate is kept in the save under the group id.
class AfkPatrolRareRewardGroupDescriptor {
public:
    const std::string& GroupId() const { return _groupId; }
    const std::vector<AfkPatrolRandomResourceRewardDescriptor>& ResourceRewards() const {
        return _resourceRewards;
    }
    const std::vector<AfkPatrolRandomEquipmentRewardDescriptor>& ItemRewards() const { return _itemRewards; }
    // How many draws one step earns.
    const AfkPatrolProgressionDescriptor& Progression() const { return _progression; }

private:
    std::string _groupId;
    std::vector<AfkPatrolRandomResourceRewardDescriptor> _resourceRewards;
    std::vector<AfkPatrolRandomEquipmentRewardDescriptor> _itemRewards;
    AfkPatrolProgressionDescriptor _progression;

    WF_SERIALIZABLE(AfkPatrolRareRewardGroupDescriptor, WF_FIELD(_groupId), WF_FIELD(_resourceRewards),
                    WF_FIELD(_itemRewards), WF_FIELD(_progression))
};

// A fixed reward of one of the first quick earnings.
class AfkPatrolRewards {
public:
    const std::vector<ResourceSet>& Resources() const { return _resources; }
    // EquipmentItem records.
    const std::vector<ser::RawJson>& Items() const { return _items; }

private:
    std::vector<ResourceSet> _resources;
    std::vector<ser::RawJson> _items;

    WF_SERIALIZABLE(AfkPatrolRewards, WF_FIELD(_resources), WF_FIELD(_items))
};

// The result of a rare draw: a resource (with its count) or an equipment item. Not designer data.
struct PatrolRandomReward {
    settings::ResourceType resource = settings::ResourceType::None;
    // An EquipmentItem record, or none for a resource.
    std::optional<ser::RawJson> item;
    int count = 1;
    float weight = 0.0f;
};

class AfkPatrolSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(AfkPatrolSettings);

    bool PatrolRaiderIsEnabled() const { return _patrolRaiderIsEnabled; }
    // The mission that must be completed before the patrol is available.
    const std::string& PatrolMissionRequired() const { return _patrolMissionRequired; }
    // Minutes of one patrol step.
    int PatrolMinTime() const { return _patrolMinTimeInMinutes; }
    // Patrol minutes counted at most.
    int PatrolMaxTime() const { return _patrolMaxTimeInMinutes; }
    // Patrol minutes one quick earning pays.
    int PatrolInstantRewardTime() const { return _patrolInstantRewardTimeInMinutes; }
    int PatrolInstantRewardCooldownTimeInHrs() const { return _patrolInstantRewardCooldownTimeInHrs; }
    // Minutes the very first patrol starts with.
    int PatrolFirstRewardTime() const { return _patrolFirstRewardTimeInMinutes; }
    int PatrolAdLimit() const { return _patrolAdLimit; }
    int PatrolSkippetLimit() const { return _patrolSkippetLimit; }
    const std::vector<AfkPatrolResourceRewardDescriptor>& PatrolResourceRewardDescriptors() const {
        return _patrolResourceRewardDescriptors;
    }
    const std::vector<AfkPatrolRareRewardGroupDescriptor>& PatrolRareRewardGroups() const {
        return _patrolRareRewardGroups;
    }
    const std::vector<AfkPatrolRewards>& FirstQuickEarningRewards() const {
        return _patrolFirstQuickEarningRewards;
    }

    // One rare reward drawn by weight from the group's candidates (resources first, then items, in list
    // order); none when the group has no candidate.
    std::optional<PatrolRandomReward> GetRandomReward(const AfkPatrolRareRewardGroupDescriptor& group) const;

    // Steps a quick earning pays: PatrolInstantRewardTime / PatrolMinTime, whole steps. 0 (with an error
    // logged) when the step length is not positive, so a bad remote value cannot divide by zero.
    int InstantRewardSteps() const;
    // Whole steps in a patrol of that many minutes, counted from 0 to PatrolMaxTime; 0 (with an error
    // logged) when the step length is not positive.
    int PatrolStepsIn(int minutes) const;

private:
    bool _patrolRaiderIsEnabled = true;
    std::string _patrolMissionRequired;
    int _patrolMinTimeInMinutes = 10;
    int _patrolMaxTimeInMinutes = 480;
    int _patrolInstantRewardTimeInMinutes = 30;
    int _patrolInstantRewardCooldownTimeInHrs = 3;
    int _patrolFirstRewardTimeInMinutes = 10;
    int _patrolAdLimit = 3;
    int _patrolSkippetLimit = 3;
    std::vector<AfkPatrolResourceRewardDescriptor> _patrolResourceRewardDescriptors;
    std::vector<AfkPatrolRareRewardGroupDescriptor> _patrolRareRewardGroups;
    std::vector<AfkPatrolRewards> _patrolFirstQuickEarningRewards;

    WF_SERIALIZABLE_OUT_OF_LINE(AfkPatrolSettings)
};

}  // namespace wf::settings
