#pragma once
// The season records of the day-based passes and the farm pass missions in play, as the save keeps them.
// A new season counts as not started (it starts at the latest date-time); each update hands it the trusted
// time, and its unlocked days are the whole days from its start to that time, plus 1 (a day is 24 hours
// from the start, not a calendar day). A season starts once: a trusted clock that goes back before its
// start later never starts it again. Tiers: 0 free, 1 premium, 2 super-premium (battle pass only).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/PassMission.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {
class FarmPassSet;
}

namespace wf::storage {

// What the rest of the game reads of a season of either kind.
class IPassSeason {
public:
    virtual ~IPassSeason() = default;
    virtual bool IsRewardTaken(int dayIndex, int rewardIndex) const = 0;
    virtual void TakeReward(int dayIndex, int rewardIndex) = 0;
    virtual bool IsActive(int days) const = 0;
    virtual bool NotStarted(DateTime today) const = 0;

    bool operator==(const IPassSeason&) const = default;

protected:
    IPassSeason() = default;
    IPassSeason(const IPassSeason&) = default;
    IPassSeason& operator=(const IPassSeason&) = default;
};

// What both season records share.
class PassSeasonTimes : public IPassSeason {
public:
    DateTime StartTime() const { return _startTime; }
    DateTime LastUpdateTime() const { return _lastUpdateTime; }
    void Update(DateTime time) { _lastUpdateTime = time.ToUniversalTime(); }
    bool NotStarted(DateTime time) const override { return time.ToUniversalTime() < _startTime; }
    // The season was started once (its start is no longer the latest date-time). The save's BSON keeps
    // date-times to the millisecond, so a record never started reads back just short of the latest one:
    // anything within its last second still counts as never started.
    bool HasStarted() const {
        return _startTime.Ticks() < DateTime::MaxValue().Ticks() - TimeSpan::TicksPerSecond;
    }
    // Whole days from the start to the last update, plus 1 (0 or less before the start).
    int UnlockedDays() const;
    bool IsActive(int days) const override {
        const int unlocked = UnlockedDays();
        return unlocked >= 1 && unlocked <= days;
    }
    // The tier of the day (or stage) index was taken; taking it again changes nothing.
    bool IsRewardTaken(int dayIndex, int rewardIndex) const override;
    void TakeReward(int dayIndex, int rewardIndex) override { _takenAwards[dayIndex].insert(rewardIndex); }

    bool operator==(const PassSeasonTimes&) const = default;

protected:
    // Starts a season never started at the time, when the time lies before the latest date-time; true
    // when it did. A season that has started keeps its start: a trusted clock gone back (the device's,
    // which the player sets, when the settings ask for local time) must not start it again, grant its
    // start points twice or lengthen it.
    bool StartAt(DateTime time);

    DateTime _startTime = DateTime::MaxValue().ToUniversalTime();
    DateTime _lastUpdateTime = DateTime::MinValue().ToUniversalTime();
    std::map<int, std::set<int>> _takenAwards;
};

class BattlePassSeason : public PassSeasonTimes {
public:
    void Start(DateTime time) { StartAt(time); }
    int RealDaysUnlocked() const { return UnlockedDays(); }
    // The real days plus the days paid for ahead of time (which never count for IsActive).
    int DaysUnlocked() const { return RealDaysUnlocked() + _additionalDaysUnlocked; }
    // Some unlocked day has its free reward, or a bought tier's reward, not taken yet (the HUD button's
    // badge).
    bool HasNonTakenRewards() const;
    // Marks the tier bought and reports it ("season_premium_paid", tier 1 or 2); nothing when it was bought
    // already (a screen purchase and the store's recovery of the same product). True when it was marked
    // now: the caller then refreshes the HUD's season-pass button.
    bool PremiumPurchased(const std::string& seasonID, const std::string& productId);
    bool SuperPremiumPurchased(const std::string& seasonID, const std::string& productId);
    std::map<int, std::set<int>>& TakenAwards() { return _takenAwards; }
    int AdditionalDaysUnlocked() const { return _additionalDaysUnlocked; }
    void SetAdditionalDaysUnlocked(int value) { _additionalDaysUnlocked = value; }
    bool IsPremiumPurchased() const { return isPremiumPurchased; }
    void SetIsPremiumPurchased(bool value) { isPremiumPurchased = value; }
    bool IsSuperPremiumPurchased() const { return isSuperPremiumPurchased; }
    void SetIsSuperPremiumPurchased(bool value) { isSuperPremiumPurchased = value; }

    bool operator==(const BattlePassSeason&) const = default;

private:
    int _additionalDaysUnlocked = 0;
    bool isPremiumPurchased = false;
    bool isSuperPremiumPurchased = false;

    WF_SERIALIZABLE(BattlePassSeason, WF_FIELD(_startTime), WF_FIELD(_lastUpdateTime), WF_FIELD(_takenAwards),
                    WF_FIELD(_additionalDaysUnlocked), WF_FIELD(isPremiumPurchased),
                    WF_FIELD(isSuperPremiumPurchased))
};

class FarmPassSeason : public PassSeasonTimes {
public:
    // Also restarts the day of the mission refresh.
    void Start(DateTime time) {
        if (StartAt(time)) _lastMissionsUpdateDay = -1;
    }
    int DaysUnlocked() const { return UnlockedDays(); }
    std::map<int, std::set<int>>& TakenAwards() { return _takenAwards; }
    bool IsPremiumPurchased() const { return _isPremiumPurchased; }
    void SetIsPremiumPurchased(bool value) { _isPremiumPurchased = value; }
    int PassPoints() const { return _passPoints; }
    void AddPassPoints(int points) { _passPoints += points; }
    void EarnPassPoints(int points) { _passPoints += points; }
    // Whole stages the points pay for; 0 when a stage costs nothing.
    int StagesUnlocked(int pointsForStage) const {
        return pointsForStage == 0 ? 0 : _passPoints / pointsForStage;
    }
    // Some stage unlocked (and listed in the set) has its free reward, or the bought premium one, not taken.
    bool HasNonTakenRewards(int pointsForReward, const settings::FarmPassSet& set) const;
    // The points beyond the last stage and beyond the bonus chests already taken.
    int GetBonusRewardRelativePoints(const settings::FarmPassSet& set) const;
    bool IsBonusRewardAvailable(int relativePoints, const settings::FarmPassSet& set) const;
    bool IsBonusRewardAvailable(const settings::FarmPassSet& set) const;
    void TakeBonusReward() { ++_takenBonusAwards; }
    // The missions are refreshed once per new season day.
    bool ShouldUpdateMissions() const { return _lastMissionsUpdateDay < DaysUnlocked(); }
    void SetMissionsUpdated() {
        _lastMissionsUpdateDay = DaysUnlocked();
        _totalCompletedMissionsToday = 0;
    }
    void TrackMissionCompleted() { ++_totalCompletedMissionsToday; }
    // Marks the premium bought and reports it ("fp_season_premium_paid"); nothing when bought already.
    // True when it was marked now.
    bool PremiumPurchased(const std::string& seasonID, const std::string& productId, int placement);
    // Unlocked stage rewards not taken, or a bonus chest to take.
    static bool IsContainsUnclaimedRewards(const FarmPassSeason& season, const settings::FarmPassSet& set);
    int TakenBonusAwards() const { return _takenBonusAwards; }
    void SetTakenBonusAwards(int value) { _takenBonusAwards = value; }
    int LastMissionsUpdateDay() const { return _lastMissionsUpdateDay; }
    void SetLastMissionsUpdateDay(int value) { _lastMissionsUpdateDay = value; }
    int TotalCompletedMissionsToday() const { return _totalCompletedMissionsToday; }
    void SetTotalCompletedMissionsToday(int value) { _totalCompletedMissionsToday = value; }

    bool operator==(const FarmPassSeason&) const = default;

private:
    bool _isPremiumPurchased = false;
    int _passPoints = 0;
    int _takenBonusAwards = 0;
    int _lastMissionsUpdateDay = 0;
    int _totalCompletedMissionsToday = 0;

    WF_SERIALIZABLE(FarmPassSeason, WF_FIELD(_startTime), WF_FIELD(_lastUpdateTime), WF_FIELD(_takenAwards),
                    WF_FIELD(_isPremiumPurchased), WF_FIELD(_passPoints), WF_FIELD(_takenBonusAwards),
                    WF_FIELD(_lastMissionsUpdateDay), WF_FIELD(_totalCompletedMissionsToday))
};

// A progress logic: listens to one event of the save and tells its mission how far the event moves it.
class PassMissionLogic {
public:
    virtual ~PassMissionLogic() = default;
    // (sender, amount)
    Event<PassMissionLogic&, int> ProgressChanged;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

protected:
    void InvokeProgressChanged(int diff) {
        if (ProgressChanged.HasHandlers()) ProgressChanged(*this, diff);
    }
};

// A farm pass mission in play: a copy of its definition, its tier and progress. While incomplete it owns
// the progress logic bound to it; reaching the target unbinds the logic. Held by the save through a shared
// pointer, so the handlers that point at it stay valid.
class ActivePassMission {
public:
    ActivePassMission() = default;
    ActivePassMission(settings::PassMission mission, bool isPremium)
        : _mission(std::move(mission)), _isPremium(isPremium) {}
    ~ActivePassMission() { UnbindLogic(); }
    ActivePassMission(const ActivePassMission&) = delete;
    ActivePassMission& operator=(const ActivePassMission&) = delete;

    // The definition's mission type by name ("DigHole").
    std::string ID() const;
    const settings::PassMission& Mission() const { return _mission; }
    int Progress() const { return _progress; }
    // Clamped to the target; reaching it unbinds the logic and raises WasCompleted.
    void SetProgress(int value);
    bool IsCompleted() const { return _progress >= _mission.Target(); }
    float ProgressNormalized() const;
    bool IsPremium() const { return _isPremium; }
    bool RewardWasTaken() const { return _rewardWasTaken; }
    int SeenProgress() const { return _seenProgress; }
    settings::ResourceType SelectedResource() const { return _selectedResource; }

    // None without resources; all of them for an all-at-once definition; else the chosen one.
    std::vector<settings::ResourceType> GetActiveResources() const;
    void SelectResource(settings::ResourceType type) { _selectedResource = type; }
    // Takes the logic, subscribes it and counts what it reports; a logic bound before is unbound first.
    void BindLogic(std::unique_ptr<PassMissionLogic> logic);
    void UnbindLogic();
    const PassMissionLogic* Logic() const { return _logic.get(); }
    // Nothing while incomplete; otherwise marks the reward taken and raises WasRewardTaken.
    void TakeReward(bool isManual);

    Event<ActivePassMission&> WasCompleted;
    // (mission, isManual)
    Event<ActivePassMission&, bool> WasRewardTaken;

    // The saved members only.
    bool operator==(const ActivePassMission& other) const;

private:
    void OnProgressChanged(PassMissionLogic& logic, int diff);

    settings::PassMission _mission;
    int _seenProgress = 0;
    int _progress = 0;
    bool _isPremium = false;
    settings::ResourceType _selectedResource = settings::ResourceType::Money;
    bool _rewardWasTaken = false;
    std::unique_ptr<PassMissionLogic> _logic;
    SubscriptionId _logicSubscription = 0;
    // The logic last unbound, kept until the next bind: it is unbound from inside its own report.
    std::unique_ptr<PassMissionLogic> _retiredLogic;

public:
    WF_SERIALIZABLE(ActivePassMission, WF_FIELD(_mission), WF_FIELD(_seenProgress), WF_FIELD(_progress),
                    WF_FIELD(_isPremium), WF_FIELD(_selectedResource), WF_FIELD(_rewardWasTaken))
};

}  // namespace wf::storage
