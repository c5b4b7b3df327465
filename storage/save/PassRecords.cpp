/*
 * Works out which season rewards are still open and carries a pass mission from progress to
 * completion to reward. Taken rewards are sets of tiers keyed by a zero-based day or stage, so a
 * reward is open when its index is unlocked and its tier is absent. A mission is fed by the logic
 * it owns: a report passes through OnProgressChanged to SetProgress, which at the target unbinds
 * the logic and then raises WasCompleted. TakeReward has an effect only once the target is
 * reached.
 */
#include "storage/save/PassRecords.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/Enum.h"
#include "settings/PassSettings.h"
#include "storage/save/ISaveServices.h"

namespace wf::storage {

// ---- seasons ----

bool PassSeasonTimes::IsRewardTaken(int dayIndex, int rewardIndex) const {
    // Uses find rather than operator[], which would insert an empty entry into the saved map and
    // can't be called on a const one.
    const auto it = _takenAwards.find(dayIndex);
    return it != _takenAwards.end() && it->second.contains(rewardIndex);
}

bool BattlePassSeason::HasNonTakenRewards() const {
    // Can be 0 or less before the start; the loop then doesn't run and nothing is open.
    const int days = DaysUnlocked();
    for (int day = 0; day < days; ++day) {
        if (!IsRewardTaken(day, 0)) return true;
        // Paid tiers count only once bought. With 2 days unlocked, premium bought, day 0 holding
        // tiers 0 and 1 and day 1 holding only 0, day 1 makes the result true.
        if (isPremiumPurchased && !IsRewardTaken(day, 1)) return true;
        if (isSuperPremiumPurchased && !IsRewardTaken(day, 2)) return true;
    }
    return false;
}

bool BattlePassSeason::PremiumPurchased(const std::string& seasonID, const std::string& productId) {
    if (isPremiumPurchased) return false;
    isPremiumPurchased = true;
    // Without services the report is skipped, but the tier stays bought and the result is still
    // true.
    if (auto* services = SaveServices()) services->BPSeasonPremiumPaid(seasonID, productId, 1);
    return true;
}

bool BattlePassSeason::SuperPremiumPurchased(const std::string& seasonID, const std::string& productId) {
    if (isSuperPremiumPurchased) return false;
    isSuperPremiumPurchased = true;
    if (auto* services = SaveServices()) services->BPSeasonPremiumPaid(seasonID, productId, 2);
    return true;
}

bool FarmPassSeason::HasNonTakenRewards(int pointsForReward, const settings::FarmPassSet& set) const {
    // Points can pay for more stages than the set lists, so the count is capped. At 100 points a
    // stage, 250 points unlock stages 0 and 1.
    const int stages = std::min(StagesUnlocked(pointsForReward), set.Days());
    for (int stage = 0; stage < stages; ++stage) {
        if (!IsRewardTaken(stage, 0)) return true;
        if (_isPremiumPurchased && !IsRewardTaken(stage, 1)) return true;
    }
    return false;
}

int FarmPassSeason::GetBonusRewardRelativePoints(const settings::FarmPassSet& set) const {
    // Negative until all stages are paid for. With 30 stages of 100 points, a bonus chest at 50
    // and one chest taken, 3120 points leave 3120 - 3000 - 50 = 70, enough for another chest.
    return _passPoints - set.Days() * set.PointsForReward() - _takenBonusAwards * set.BonusRewardPoints();
}

bool FarmPassSeason::IsBonusRewardAvailable(int relativePoints, const settings::FarmPassSet& set) const {
    return relativePoints >= set.BonusRewardPoints();
}

bool FarmPassSeason::IsBonusRewardAvailable(const settings::FarmPassSet& set) const {
    return IsBonusRewardAvailable(GetBonusRewardRelativePoints(set), set);
}

bool FarmPassSeason::PremiumPurchased(const std::string& seasonID, const std::string& productId,
                                      int placement) {
    // The flag is tested and set before the report, so a second notice of the same purchase
    // returns false and isn't reported again.
    if (_isPremiumPurchased) return false;
    _isPremiumPurchased = true;
    if (auto* services = SaveServices()) services->FPSeasonPremiumPaid(seasonID, productId, 1, placement);
    return true;
}

bool FarmPassSeason::IsContainsUnclaimedRewards(const FarmPassSeason& season,
                                                const settings::FarmPassSet& set) {
    return season.HasNonTakenRewards(set.PointsForReward(), set) || season.IsBonusRewardAvailable(set);
}

// ---- missions in play ----

std::string ActivePassMission::ID() const {
    return ser::NameOrNumber(_mission.Type());
}

void ActivePassMission::SetProgress(int value) {
    // Points beyond the target are dropped: at 4 of 5, a report of 3 stores 5.
    _progress = std::min(value, _mission.Target());
    if (_progress >= _mission.Target()) {
        // Unbound before the event is raised, so handlers of WasCompleted see a mission without a
        // logic and no further save event can move it.
        UnbindLogic();
        WasCompleted(*this);
    }
}

float ActivePassMission::ProgressNormalized() const {
    // Both sides are cast because integer division would give 0 for any unfinished mission; 3 of 4
    // gives 0.75.
    return static_cast<float>(_progress) / static_cast<float>(_mission.Target());
}

std::vector<settings::ResourceType> ActivePassMission::GetActiveResources() const {
    // Tested first because _selectedResource starts as Money, which would otherwise be returned
    // for a mission without resources.
    if (_mission.Resources().empty()) return {};
    if (_mission.MultipleResources()) return _mission.Resources();
    return {_selectedResource};
}

void ActivePassMission::BindLogic(std::unique_ptr<PassMissionLogic> logic) {
    UnbindLogic();
    // Binding null therefore only removes the current logic.
    if (!logic) return;
    _logic = std::move(logic);
    // The logic is attached to the save before the mission listens to it, so anything it reported
    // during Subscribe itself would not be counted.
    _logic->Subscribe();
    _logicSubscription = _logic->ProgressChanged.Subscribe(
        [this](PassMissionLogic& sender, int diff) { OnProgressChanged(sender, diff); });
}

void ActivePassMission::UnbindLogic() {
    if (!_logic) return;
    // The logic may be reporting right now (its handler reached the target): it is destroyed after the
    // report returns, not under it.
    std::unique_ptr<PassMissionLogic> logic = std::move(_logic);
    // Both links are cut: the mission stops hearing the logic, and the logic stops hearing the
    // save.
    logic->ProgressChanged.Unsubscribe(_logicSubscription);
    logic->Unsubscribe();
    _logicSubscription = 0;
    // Frees the logic retired before this one; this one lives until another is retired or the
    // mission is destroyed.
    _retiredLogic = std::move(logic);
}

void ActivePassMission::OnProgressChanged(PassMissionLogic& logic, int diff) {
    // A logic already moved out of _logic no longer counts, even if its report is still being
    // delivered.
    if (&logic != _logic.get()) return;
    SetProgress(_progress + diff);
}

void ActivePassMission::TakeReward(bool isManual) {
    if (!IsCompleted()) return;
    // Set before the event, so its handlers already see the reward as taken.
    _rewardWasTaken = true;
    WasRewardTaken(*this, isManual);
}

// Written by hand because the events and the owned logic take no part; a new saved field must be
// added here as well.
bool ActivePassMission::operator==(const ActivePassMission& other) const {
    return _mission == other._mission && _seenProgress == other._seenProgress &&
           _progress == other._progress && _isPremium == other._isPremium &&
           _selectedResource == other._selectedResource && _rewardWasTaken == other._rewardWasTaken;
}

}  // namespace wf::storage
