/*
 * Keeps the saved state of the AFK patrol, its quick earning allowance and the monuments. For the
 * patrol, elapsed game time becomes a number of due steps, each step adds rates to fractional
 * progress, and every whole number crossed becomes a reward that waits until the next reset. Quick
 * earning hands out limited uses that refill after a cooldown. Settings are looked up again on
 * each use and may be absent. Decisions about elapsed time use the game clock, while the device's
 * time is stored beside it.
 */
#include "storage/save/PatrolRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/system/DeviceClock.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

// Null when no game settings are loaded, so callers check the result before using it.
const settings::AfkPatrolSettings* PatrolSettings() {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? &settings->AFKPatrolSettings() : nullptr;
}

DateTime GameNow() {
    return ResourceMineContainer::GameClockNow();
}

// Whole units crossed when a progress moves from `before` to `after`.
int UnitsCrossed(float before, float after) {
    // Going from 0.75 to 2.25 crosses 1 and 2, so the result is 2 - 0 = 2.
    const double crossed = std::floor(double(after)) - std::floor(double(before));
    // Written as a negated test so that NaN also gives 0, as a fall in progress does.
    if (!(crossed > 0.0)) return 0;
    // Converting a double too large for an int is undefined, so large values stop at the maximum.
    return crossed >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                              : static_cast<int>(crossed);
}

// Whole minutes from `start` to `now`, rounded down and saturated to an int (negative before the start).
int WholeMinutesBetween(DateTime start, DateTime now) {
    // Rounding down makes half a minute before the start -1 and not 0. The clamp comes before the
    // cast to keep the value within an int.
    const double minutes = std::floor((now - start.ToUniversalTime()).TotalMinutes());
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(minutes, kMin, kMax));
}

}  // namespace

// ---- the patrol ----

bool AfkPatrolData::IsAfkPatrolAvailable() const {
    const auto* settings = PatrolSettings();
    if (!settings || !_save) return false;
    return SaveGroup<SaveMissionMembers>(*_save).IsMissionCompleted(settings->PatrolMissionRequired()) &&
           settings->PatrolRaiderIsEnabled();
}

void AfkPatrolData::TryStartAfkPatrol() {
    if (IsAfkPatrolAvailable()) UpdateAfkPatrolRewards();
}

void AfkPatrolData::UpdateAfkPatrolRewards() {
    const DateTime now = GameNow();
    // The very first start is dated back by AfkPatrolResetTime, so steps can already be due in
    // this same call.
    if (!_isAfkPatrolStarted) AfkPatrolResetTime(now);
    const auto* settings = PatrolSettings();
    if (!settings) return;
    // PatrolStepsIn clamps to the cap and answers 0 for a step length that is not positive.
    const int due = settings->PatrolStepsIn(WholeMinutesBetween(_startPatrolTime, now));
    // Pays just the steps not yet counted: with 3 counted and 5 due, two are added. If the clock
    // went back and fewer are due, nothing is added or taken away.
    for (int step = _afkPatrolStepsCount; step < due; ++step) {
        AddAfkPatrolStep(true);
        _patrolLastStepTime = now;
    }
}

void AfkPatrolData::AddAfkPatrolStep(bool increaseStepsCount) {
    // With false the step pays rewards without using up a timed one, so the next update still pays
    // all that is due.
    if (increaseStepsCount) ++_afkPatrolStepsCount;
    const auto* settings = PatrolSettings();
    if (!settings) return;
    for (const auto& descriptor : settings->PatrolResourceRewardDescriptors()) {
        // A resource seen for the first time gets an entry that starts at 0.
        float& progress = _afkPatrolCurrentResourceRates[descriptor.ResourceType()];
        const float before = progress;
        progress = before + descriptor.Progression().PatrolRate();
        // At a rate of 0.4 progress goes 0.4, 0.8, 1.2, so the third step yields one unit.
        // Progress is not reduced here, and the 0.2 counts towards the next unit.
        const int gained = UnitsCrossed(before, progress);
        if (gained > 0) AddRewards(descriptor.ResourceType(), gained);
    }
    for (const auto& group : settings->PatrolRareRewardGroups()) {
        float& progress = _afkPatrolGroupRewardRates[group.GroupId()];
        const float before = progress;
        progress = before + group.Progression().PatrolRate();
        const int draws = UnitsCrossed(before, progress);
        // Each unit crossed is a separate random draw, which may yield nothing. When a reward has
        // an item, its resource is not looked at.
        for (int draw = 0; draw < draws; ++draw) {
            const auto reward = settings->GetRandomReward(group);
            if (!reward) continue;
            if (reward->item) {
                _afkPatrolEquipmentRewards.push_back(reward->item->As<EquipmentItem>());
            } else if (reward->resource != ResourceType::None) {
                AddRewards(reward->resource, reward->count);
            }
        }
    }
}

void AfkPatrolData::AddRewards(ResourceType type, int count) {
    // An unspecified rune stands for a random mix, so the count is spread over concrete runes and
    // stored under those.
    if (type == ResourceType::RuneUnspecified) {
        for (const auto& [rune, amount] : settings::RuneTypes::GetRandomRunesSet(count))
            if (amount >= 1) _afkPatrolResourceRewards[rune] += amount;
        return;
    }
    _afkPatrolResourceRewards[type] += count;
}

void AfkPatrolData::AfkPatrolResetRewards() {
    if (const auto* settings = PatrolSettings()) {
        for (const auto& descriptor : settings->PatrolResourceRewardDescriptors()) {
            float& progress = _afkPatrolCurrentResourceRates[descriptor.ResourceType()];
            // Keeps the fraction, so 2.7 becomes 0.7 and a claim does not cost the player progress
            // towards the next unit.
            progress = std::fmod(progress, 1.0f);
        }
        for (const auto& group : settings->PatrolRareRewardGroups()) {
            float& progress = _afkPatrolGroupRewardRates[group.GroupId()];
            progress = std::fmod(progress, 1.0f);
        }
    }
    _afkPatrolResourceRewards.clear();
    _afkPatrolEquipmentRewards.clear();
}

void AfkPatrolData::AfkPatrolResetTime(DateTime now) {
    AfkPatrolResetRewards();
    DateTime local = DeviceClock::UtcNow();
    // The first raid gets a head start. With a first reward time of 30 minutes, a patrol begun at
    // 12:00 is dated 11:30. The device time moves by the same amount, and raising the counter
    // below makes this happen once.
    if (_afkPatrolRaidsCounter == 0) {
        const auto* settings = PatrolSettings();
        const double minutes = settings ? settings->PatrolFirstRewardTime() : 0;
        now = now.AddMinutes(-minutes);
        local = local.AddMinutes(-minutes);
    }
    _startPatrolLocalTime = local;
    _patrolLastStepTime = now;
    _startPatrolTime = now;
    _afkPatrolStepsCount = 0;
    _isAfkPatrolStarted = true;
    ++_afkPatrolRaidsCounter;
}

void AfkPatrolData::AfkPatrolResetTime() {
    _isAfkPatrolStarted = false;
    // The overload below resets the rewards again, which changes nothing more: the lists are empty
    // and the fractions already below 1.
    AfkPatrolResetRewards();
    AfkPatrolResetTime(GameNow());
}

// ---- quick earning ----

bool AfkPatrolData::IsPatrolQuickEarningAvailable() {
    // While the counter is 0, each call refills both allowances first, so the limits bind only
    // once it is above 0. This query therefore changes saved state.
    if (_patrolQuickEarningCounter == 0) {
        ResetAfkPatrolSkippets();
        ResetAfkPatrolAd();
    }
    if (_afkPatrolSkippetsCount >= 1 || _afkPatrolAdCount >= 1) return true;
    if (_isQuickEarningCooldownStarted) {
        const auto* settings = PatrolSettings();
        const int hours = settings ? settings->PatrolInstantRewardCooldownTimeInHrs() : 0;
        // The wait must be exceeded, not just reached. With 8 hours from 10:00, 18:00 still
        // answers false.
        if (GameNow() - _afkPatrolSkippetsSpentTime.ToUniversalTime() > TimeSpan::FromHours(hours)) {
            ResetAfkPatrolSkippets();
            ResetAfkPatrolAd();
            _isQuickEarningCooldownStarted = false;
        }
        return _afkPatrolSkippetsCount >= 1 || _afkPatrolAdCount >= 1;
    }
    // Both allowances are empty and no cooldown is running, so one starts here; otherwise they
    // would never refill.
    StartAfkPatrolQuickEarningCooldown();
    return false;
}

void AfkPatrolData::SpendAfkPatrolSkippet() {
    if (_afkPatrolSkippetsCount > 0) --_afkPatrolSkippetsCount;
    // The cooldown runs from the first use. Uses at 10:00 and 10:05 leave its start at 10:00.
    if (!_isQuickEarningCooldownStarted) StartAfkPatrolQuickEarningCooldown();
}

void AfkPatrolData::SpendAfkPatrolAd() {
    if (_afkPatrolAdCount > 0) --_afkPatrolAdCount;
    // Ads share the skippets' cooldown and its start time, so whichever is spent first starts it
    // for both.
    if (!_isQuickEarningCooldownStarted) StartAfkPatrolQuickEarningCooldown();
}

void AfkPatrolData::ResetAfkPatrolSkippets() {
    const auto* settings = PatrolSettings();
    _afkPatrolSkippetsCount = settings ? settings->PatrolSkippetLimit() : 0;
}

void AfkPatrolData::ResetAfkPatrolAd() {
    const auto* settings = PatrolSettings();
    _afkPatrolAdCount = settings ? settings->PatrolAdLimit() : 0;
}

void AfkPatrolData::StartAfkPatrolQuickEarningCooldown() {
    // The cooldown check compares this game time; the device time on the next line is just
    // recorded.
    _afkPatrolSkippetsSpentTime = GameNow();
    _afkPatrolSkippetsSpentLocalTime = DeviceClock::UtcNow();
    _isQuickEarningCooldownStarted = true;
}

// ---- monuments ----

int MonumentsData::GetUpgradeLevel(const std::string& id) {
    // Reading a level also creates its record, so this lookup can change the save.
    CreateMonumentLevelRecord(id);
    return _monumentLevels[id];
}

void MonumentsData::CreateMonumentLevelRecord(const std::string& id) {
    // The starting level is settled once, and an existing record is never recalculated.
    if (_monumentLevels.contains(id)) return;
    _monumentLevels[id] =
        _save && SaveGroup<SaveProductMembers>(*_save).IsProductBlueprintPurchased(id) ? 1 : 0;
}

void MonumentsData::Upgrade(const std::string& id) {
    // The record has to exist first: a monument with a purchased blueprint then goes from 1 to 2,
    // not from 0 to 1.
    CreateMonumentLevelRecord(id);
    ++_monumentLevels[id];
}

void MonumentsData::TrackMonumentsUpgradeTime(const std::string& id) {
    _monumentsLastUpgradeTime[id] = GameNow();
}

void MonumentsData::MonumentUpgradeStartAvailable(const std::string& id) {
    _monumentsUpgradeStartAvailableTime[id] = GameNow();
}

std::optional<DateTime> MonumentsData::GetMonumentUpgradeStartAvailableTime(const std::string& id) const {
    // Uses find because indexing would add an entry, and a missing time must stay distinct from a
    // stored one.
    auto it = _monumentsUpgradeStartAvailableTime.find(id);
    if (it == _monumentsUpgradeStartAvailableTime.end()) return std::nullopt;
    return it->second;
}

std::optional<DateTime> MonumentsData::GetMonumentLastUpgradeTime(const std::string& id) const {
    auto it = _monumentsLastUpgradeTime.find(id);
    if (it == _monumentsLastUpgradeTime.end()) return std::nullopt;
    return it->second;
}

}  // namespace wf::storage
