#pragma once
// The save's records of the idle patrol, the monuments and the resource exchanger.
//
// While the player is away the patrol earns step by step: every whole step of the designer step length
// since the patrol started (counted up to the designer cap) adds each resource reward's rate to its
// progress and each rare reward group's rate to the group's progress, and every whole unit a progress
// crosses pays out. A claim clears the earnings, keeps the fractions and starts the next patrol at once.
// The quick earning has two kinds of charges (tickets and advertisements) and a cooldown that refills
// both. Patrol steps, the quick-earning cooldown and the monument times run on the game's trusted clock;
// the local copies of the patrol start and of the cooldown start (read by the reminders) on the device
// clock.
//
// The records answer questions about the rest of the save (missions, blueprints) through the save that
// hands them out (SavePatrolMembers binds itself each time it hands one out); an unbound record treats
// the patrol as unavailable and no blueprint as bought.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"

namespace wf::settings {
class AfkPatrolSettings;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

class AfkPatrolData {
public:
    const std::map<settings::ResourceType, int>& AfkPatrolResourceRewards() const {
        return _afkPatrolResourceRewards;
    }
    const std::vector<EquipmentItem>& AfkPatrolEquipmentRewards() const { return _afkPatrolEquipmentRewards; }
    const std::map<settings::ResourceType, float>& AfkPatrolCurrentResourceRates() const {
        return _afkPatrolCurrentResourceRates;
    }
    const std::map<std::string, float>& AfkPatrolGroupRewardRates() const {
        return _afkPatrolGroupRewardRates;
    }
    DateTime StartPatrolTime() const { return _startPatrolTime; }
    DateTime StartPatrolLocalTime() const { return _startPatrolLocalTime; }
    DateTime PatrolLastStepTime() const { return _patrolLastStepTime; }
    int AfkPatrolStepsCount() const { return _afkPatrolStepsCount; }
    int AfkPatrolRaidsCounter() const { return _afkPatrolRaidsCounter; }
    DateTime AfkPatrolSkippetsSpentTime() const { return _afkPatrolSkippetsSpentTime; }
    DateTime AfkPatrolSkippetsSpentLocalTime() const { return _afkPatrolSkippetsSpentLocalTime; }
    int AfkPatrolSkippetsCount() const { return _afkPatrolSkippetsCount; }
    int AfkPatrolAdCount() const { return _afkPatrolAdCount; }
    int PatrolQuickEarningCounter() const { return _patrolQuickEarningCounter; }
    bool IsQuickEarningCooldownStarted() const { return _isQuickEarningCooldownStarted; }
    bool IsAfkPatrolStarted() const { return _isAfkPatrolStarted; }
    bool IsAfkPatrolScreenWasShowed() const { return _isAfkPatrolScreenWasShowed; }

    // The designer switch is on and the required mission is completed.
    bool IsAfkPatrolAvailable() const;
    // Counts the steps due when the patrol is available. The save calls it on every completed mission.
    void TryStartAfkPatrol();
    // Starts a patrol when none runs, then counts every step due since its start that was not counted
    // yet. A step length that is not positive (a bad remote value) counts no step.
    void UpdateAfkPatrolRewards();
    // One step of earnings, counted as a step when asked.
    void AddAfkPatrolStep(bool increaseStepsCount);
    // Clears the earnings; each configured progress keeps only its fraction.
    void AfkPatrolResetRewards();
    // Starts a new patrol at that time of the game clock; the very first patrol is back-dated by the
    // designer first-reward minutes.
    void AfkPatrolResetTime(DateTime now);
    // The claim: the earnings are cleared and a new patrol starts now.
    void AfkPatrolResetTime();

    bool IsPatrolQuickEarningAvailable();
    void SpendAfkPatrolSkippet();
    void SpendAfkPatrolAd();
    void UsePatrolQuickEarning() { ++_patrolQuickEarningCounter; }
    void ResetAfkPatrolSkippets();
    void ResetAfkPatrolAd();
    void StartAfkPatrolQuickEarningCooldown();
    void AfkPatrolScreenWasShowed() { _isAfkPatrolScreenWasShowed = true; }

    // The save the record asks about missions; set by the save's group.
    void BindSave(const GameSaveData* save) { _save = save; }

private:
    void AddRewards(settings::ResourceType type, int count);

    const GameSaveData* _save = nullptr;

    std::map<settings::ResourceType, int> _afkPatrolResourceRewards;
    std::vector<EquipmentItem> _afkPatrolEquipmentRewards;
    std::map<settings::ResourceType, float> _afkPatrolCurrentResourceRates;
    std::map<std::string, float> _afkPatrolGroupRewardRates;
    DateTime _startPatrolTime = DateTime::MinValue();
    DateTime _startPatrolLocalTime = DateTime::MinValue();
    DateTime _patrolLastStepTime = DateTime::MinValue();
    int _afkPatrolStepsCount = 0;
    bool _isAfkPatrolStarted = false;
    int _afkPatrolRaidsCounter = 0;
    DateTime _afkPatrolSkippetsSpentTime = DateTime::MinValue();
    DateTime _afkPatrolSkippetsSpentLocalTime = DateTime::MinValue();
    int _afkPatrolSkippetsCount = 0;
    int _afkPatrolAdCount = 0;
    bool _isQuickEarningCooldownStarted = false;
    int _patrolQuickEarningCounter = 0;
    bool _isAfkPatrolScreenWasShowed = false;

public:
    WF_SERIALIZABLE(AfkPatrolData, WF_FIELD(_afkPatrolResourceRewards), WF_FIELD(_afkPatrolEquipmentRewards),
                    WF_FIELD(_afkPatrolCurrentResourceRates), WF_FIELD(_afkPatrolGroupRewardRates),
                    WF_FIELD(_startPatrolTime), WF_FIELD(_startPatrolLocalTime),
                    WF_FIELD(_patrolLastStepTime), WF_FIELD(_afkPatrolStepsCount),
                    WF_FIELD(_isAfkPatrolStarted), WF_FIELD(_afkPatrolRaidsCounter),
                    WF_FIELD(_afkPatrolSkippetsSpentTime), WF_FIELD(_afkPatrolSkippetsSpentLocalTime),
                    WF_FIELD(_afkPatrolSkippetsCount), WF_FIELD(_afkPatrolAdCount),
                    WF_FIELD(_isQuickEarningCooldownStarted), WF_FIELD(_patrolQuickEarningCounter),
                    WF_FIELD(_isAfkPatrolScreenWasShowed))
};

class MonumentsData {
public:
    const std::map<std::string, int>& MonumentLevels() const { return _monumentLevels; }
    const std::map<std::string, DateTime>& MonumentsLastUpgradeTime() const {
        return _monumentsLastUpgradeTime;
    }
    const std::map<std::string, DateTime>& MonumentsUpgradeStartAvailableTime() const {
        return _monumentsUpgradeStartAvailableTime;
    }

    // Makes the monument's record first (CreateMonumentLevelRecord).
    int GetUpgradeLevel(const std::string& id);
    // A new monument starts at 1 when its blueprint was bought, else at 0; a known one is left alone.
    void CreateMonumentLevelRecord(const std::string& id);
    void Upgrade(const std::string& id);
    // The monument's last upgrade is now (game clock).
    void TrackMonumentsUpgradeTime(const std::string& id);
    void MonumentWasBuilt(const std::string& id) { TrackMonumentsUpgradeTime(id); }
    // The monument's next upgrade became available now (game clock).
    void MonumentUpgradeStartAvailable(const std::string& id);
    std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string& id) const;
    std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string& id) const;

    // The save the record asks about blueprints; set by the save's group.
    void BindSave(const GameSaveData* save) { _save = save; }

private:
    const GameSaveData* _save = nullptr;

    std::map<std::string, int> _monumentLevels;
    std::map<std::string, DateTime> _monumentsLastUpgradeTime;
    std::map<std::string, DateTime> _monumentsUpgradeStartAvailableTime;

public:
    WF_SERIALIZABLE(MonumentsData, WF_FIELD(_monumentLevels), WF_FIELD(_monumentsLastUpgradeTime),
                    WF_FIELD(_monumentsUpgradeStartAvailableTime))
};

class ResourceExchangerData {
public:
    bool IsResourceExchangerOpened() const { return _isResourceExchangerOpened; }
    // The exchanger's opening cut-scene calls it.
    void ResourceExchangerWasOpened() { _isResourceExchangerOpened = true; }

private:
    bool _isResourceExchangerOpened = false;

public:
    WF_SERIALIZABLE(ResourceExchangerData, WF_FIELD(_isResourceExchangerOpened))
};

}  // namespace wf::storage
