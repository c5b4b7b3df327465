#pragma once
// The season records of the day-based passes and the farm pass missions in play, as the save keeps them.
// A new season counts as not started (it starts at the latest date-time); each update hands it the trusted
// time, and its unlocked days are the whole days from its start to that time, plus 1.

#include <cstdint>
#include <map>
#include <set>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/PassMission.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

// What both season records share.
class PassSeasonTimes {
public:
    DateTime StartTime() const { return _startTime; }
    DateTime LastUpdateTime() const { return _lastUpdateTime; }
    void Update(DateTime time) { _lastUpdateTime = time.ToUniversalTime(); }
    bool NotStarted(DateTime time) const { return time.ToUniversalTime() < _startTime; }
    // Whole days from the start to the last update, plus 1 (0 or less before the start).
    int UnlockedDays() const;
    bool IsActive(int days) const {
        const int unlocked = UnlockedDays();
        return unlocked >= 1 && unlocked <= days;
    }

    bool operator==(const PassSeasonTimes&) const = default;

protected:
    // Starts the season at the time when it has not started yet; true when it did.
    bool StartAt(DateTime time);

    DateTime _startTime = DateTime::MaxValue().ToUniversalTime();
    DateTime _lastUpdateTime = DateTime::MinValue().ToUniversalTime();
    std::map<int, std::set<int>> _takenAwards;
};

class BattlePassSeason : public PassSeasonTimes {
public:
    void Start(DateTime time) { StartAt(time); }
    int RealDaysUnlocked() const { return UnlockedDays(); }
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

// A farm pass mission in play.
struct ActivePassMission {
    settings::PassMission _mission;
    int _seenProgress = 0;
    int _progress = 0;
    bool _isPremium = false;
    settings::ResourceType _selectedResource = settings::ResourceType::Money;
    bool _rewardWasTaken = false;

    bool operator==(const ActivePassMission&) const = default;

    WF_SERIALIZABLE(ActivePassMission, WF_FIELD(_mission), WF_FIELD(_seenProgress), WF_FIELD(_progress),
                    WF_FIELD(_isPremium), WF_FIELD(_selectedResource), WF_FIELD(_rewardWasTaken))
};

}  // namespace wf::storage
