/*
 * Keeps a save's island and player experience and the counters behind its tutorials, caves and
 * arenas. Both experience setters work out the level before and after the change, raise their
 * update event, and ask for a cloud upload only if the level differs. While a lock product is set
 * and not purchased, island gains collect in a separate total that joins the real one at the first
 * change after the lock lifts. The level curve and the progression services are static, shared by
 * all saves, and may be unset.
 */
#include "storage/save/SaveExperienceMembers.h"

#include <utility>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::storage {

SaveExperienceMembers::SaveExperienceMembers() = default;
SaveExperienceMembers::~SaveExperienceMembers() = default;

namespace {

// Experience totals are 32-bit and wrap as the game's integers do, rather than being clamped.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, so the sum is made in unsigned arithmetic and converted
    // back: 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// A local static is built on first use, and the returned reference lets the setter replace it in
// place.
std::function<std::int32_t(std::int32_t)>& PlayerLevelCurve() {
    static std::function<std::int32_t(std::int32_t)> curve;
    return curve;
}

std::shared_ptr<IProgressionServices>& ProgressionServices() {
    static std::shared_ptr<IProgressionServices> services;
    return services;
}

std::int32_t IslandLevelForXP(std::int32_t xp) {
    const auto* settings = settings::GameSettings::Instance();
    if (!settings) {
        Debug::LogError("The designer settings are missing: the island level is taken as 1.");
        // The same fallback applies before and after a change, so missing settings never look like
        // a level step.
        return 1;
    }
    return settings->GetIslandLevelForXP(xp);
}

std::int32_t DungeonXP() {
    const auto* settings = settings::GameSettings::Instance();
    if (!settings) {
        Debug::LogError("The designer settings are missing: a completed cave or arena gives no XP.");
        return 0;
    }
    return settings->DungeonXP();
}

void UploadGameSave(CloudSaveTriggers trigger) {
    // The local copy of the pointer keeps the services alive through the call, even if they are
    // replaced meanwhile. Without services nothing is uploaded.
    if (auto services = ProgressionServices()) services->UploadGameSave(trigger, 0);
}

// The rule shared by the collect-diamond, complete-caves and complete-arenas tutorials.
void SetTutorialId(const std::string& value, std::string& current, std::string& last, std::int32_t& counter) {
    // A blank value only ends the current tutorial; the last id and the counter stay. With "a" at
    // 2, setting "" and then "a" again resumes at 2, while setting "b" starts at 0.
    if (!IsBlank(value)) {
        if (value != last) counter = 0;
        last = value;
    }
    current = value;
}

}  // namespace

// ---- island experience ----

void SaveExperienceMembers::SetXP(std::int32_t value) {
    if (XPLocked()) {
        // Callers pass a new total, so only its difference from the unchanged _xp is stored. With
        // _xp at 100, setting 130 and then 120 holds back 30 + 20 = 50, and no event is raised.
        // Once unlocked, setting 110 gives 160 and empties the held total.
        _lockedXP = WrapAdd(_lockedXP, WrapSubtract(value, _xp));
        return;
    }
    // Must be read before _xp is overwritten, or the two levels would always be equal.
    const std::int32_t previousLevel = IslandLevelForXP(_xp);
    _xp = WrapAdd(value, _lockedXP);
    _lockedXP = 0;
    const std::int32_t currentLevel = IslandLevelForXP(_xp);
    XPUpdated.Invoke(_xp, previousLevel, currentLevel, std::nullopt);
    if (previousLevel != currentLevel) UploadGameSave(CloudSaveTriggers::IncreaseIslandLevel);
}

std::int32_t SaveExperienceMembers::XPLevel() const {
    return IslandLevelForXP(_xp);
}

bool SaveExperienceMembers::XPLocked() const {
    // Neither a missing nor an empty product name locks anything. Otherwise the purchase looked up
    // is the name with "Purchase" appended, so "farm" waits for "farmPurchase".
    if (!_lockXPProduct || _lockXPProduct->empty()) return false;
    return !SaveGroup<SaveProductMembers>(Self()).IsProductPurchased(*_lockXPProduct + "Purchase");
}

void SaveExperienceMembers::SetLockXPProduct(std::optional<std::string> value) {
    if (value == _lockXPProduct) return;
    _lockXPProduct = std::move(value);
    const std::int32_t level = XPLevel();
    // The total has not moved, so the same level is passed twice; the event only tells listeners
    // that the lock changed. Held experience is not paid out here but in the next unlocked SetXP.
    XPUpdated.Invoke(_xp, level, level, std::nullopt);
}

// ---- player experience ----

void SaveExperienceMembers::SetPlayerXP(std::int32_t value, std::optional<Vector3> source) {
    const std::int32_t previousLevel = GetPlayerLevelForXP(_playerXp);
    _playerXp = value;
    const std::int32_t currentLevel = GetPlayerLevelForXP(value);
    // Raised on every call, even if the level stays the same. The upload, the level event and the
    // level-up screen follow in that order, and only when the level differs.
    PlayerXPUpdated.Invoke(value, previousLevel, currentLevel, source);
    if (previousLevel == currentLevel) return;
    UploadGameSave(CloudSaveTriggers::IncreaseUserLevel);
    PlayerLevelUpdated.Invoke(currentLevel);
    if (auto services = ProgressionServices()) services->ShowLevelUpScreen();
}

void SaveExperienceMembers::AddPlayerXP(std::int32_t value, std::optional<Vector3> source) {
    SetPlayerXP(WrapAdd(_playerXp, value), source);
}

std::int32_t SaveExperienceMembers::GetPlayerLevelForXP(std::int32_t xp) {
    if (const auto& curve = PlayerLevelCurve()) return curve(xp);
    // The player level table belongs to the player character's settings, which hold none yet: without a
    // table no level step can be paid for.
    return xp < 0 ? 0 : 1;
}

void SaveExperienceMembers::SetPlayerLevelCurve(std::function<std::int32_t(std::int32_t)> curve) {
    // Passing an empty function brings back the fallback in GetPlayerLevelForXP.
    PlayerLevelCurve() = std::move(curve);
}

void SaveExperienceMembers::SetProgressionServices(std::shared_ptr<IProgressionServices> services) {
    ProgressionServices() = std::move(services);
}

// ---- tutorial counters ----

void SaveExperienceMembers::SetCollectDiamondTutorial(const std::string& value) {
    SetTutorialId(value, _collectDiamondTutorial, _lastCollectDiamondTutorial,
                  _tutorialCollectDiamondCounter);
}

void SaveExperienceMembers::SetCompleteCavesTutorial(const std::string& value) {
    SetTutorialId(value, _completeCavesTutorial, _lastCompleteCavesTutorial, _tutorialCompleteCavesCounter);
}

void SaveExperienceMembers::SetCompleteArenaTutorial(const std::string& value) {
    SetTutorialId(value, _completeArenaTutorial, _lastCompleteArenaTutorial, _tutorialCompleteArenasCounter);
}

void SaveExperienceMembers::SetTutorialMakeTripID(const std::string& value) {
    if (IsBlank(value)) {
        if (_lastTutorialMakeTripID != _tutorialMakeTripID) _tutorialCompleteTripCounter = 0;
        _lastTutorialMakeTripID = value;
    }
    _tutorialMakeTripID = value;
}

void SaveExperienceMembers::SetTutorialCompleteTripCounter(std::int32_t value) {
    // An unchanged value raises no event, and the new one is stored first so that listeners read
    // it.
    if (_tutorialCompleteTripCounter == value) return;
    _tutorialCompleteTripCounter = value;
    TripWasMade.Invoke();
}

void SaveExperienceMembers::IncrementCompletedCaveCount() {
    // The tutorial counter moves only while a tutorial id is set, the overall count on every
    // completion. Both are updated before the event, so listeners see the new numbers.
    if (!IsBlank(_completeCavesTutorial)) ++_tutorialCompleteCavesCounter;
    ++_completedCaveCount;
    CaveCompleted.Invoke();
}

void SaveExperienceMembers::IncrementCompletedArenaCount() {
    if (!IsBlank(_completeArenaTutorial)) ++_tutorialCompleteArenasCounter;
    ++_completedArenaCount;
    ArenaCompleted.Invoke();
}

void SaveExperienceMembers::TryAddCaveCompleteXP() {
    // Equal counts mean the award was already given. It is not multiplied by the completions since
    // then: counts of 5 and 3 give a single award.
    if (_completedCaveCount == _previousCompletedCaveCount) return;
    const std::int32_t award = DungeonXP();
    // Going through SetXP applies the lock and level rules, so a locked save puts the award into
    // _lockedXP. Without an active mission it collects in _tutorialXp, with no event.
    if (_caveMissionActive)
        SetXP(WrapAdd(_xp, award));
    else
        _tutorialXp = WrapAdd(_tutorialXp, award);
    // Marks these completions as paid, so a second call does nothing until another cave is
    // completed.
    _previousCompletedCaveCount = _completedCaveCount;
}

void SaveExperienceMembers::TryAddArenaCompleteXP() {
    // Follows the cave rule with its own pair of counts, so a cave award never uses up an arena
    // one.
    if (_completedArenaCount == _previousCompletedArenaCount) return;
    const std::int32_t award = DungeonXP();
    if (_arenaMissionActive)
        SetXP(WrapAdd(_xp, award));
    else
        _tutorialXp = WrapAdd(_tutorialXp, award);
    _previousCompletedArenaCount = _completedArenaCount;
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveExperienceMembers,
                       WF_PROPERTY("IsResourceTipTutorialWasShown", IsResourceTipTutorialWasShown,
                                   SetIsResourceTipTutorialWasShown),
                       WF_PROPERTY("TutorialCollectDiamondCounter", TutorialCollectDiamondCounter,
                                   SetTutorialCollectDiamondCounter),
                       WF_FIELD(_lastCollectDiamondTutorial), WF_FIELD(_collectDiamondTutorial),
                       WF_PROPERTY("TutorialStartTripCount", TutorialStartTripCount,
                                   SetTutorialStartTripCount),
                       WF_FIELD(_tutorialCompleteTripCounter), WF_FIELD(_lastTutorialMakeTripID),
                       WF_FIELD(_tutorialMakeTripID),
                       WF_PROPERTY("TutorialCompleteCavesCounter", TutorialCompleteCavesCounter,
                                   SetTutorialCompleteCavesCounter),
                       WF_FIELD(_lastCompleteCavesTutorial), WF_FIELD(_completeCavesTutorial),
                       WF_FIELD(_completedCaveCount), WF_FIELD(_previousCompletedCaveCount),
                       WF_PROPERTY("TutorialCompleteArenasCounter", TutorialCompleteArenasCounter,
                                   SetTutorialCompleteArenasCounter),
                       WF_FIELD(_lastCompleteArenaTutorial), WF_FIELD(_completeArenaTutorial),
                       WF_FIELD(_completedArenaCount), WF_FIELD(_previousCompletedArenaCount),
                       WF_PROPERTY("IsUpgradeTipTutorialWasShown", IsUpgradeTipTutorialWasShown,
                                   SetIsUpgradeTipTutorialWasShown),
                       WF_FIELD(_tutorialUpgradeType), WF_FIELD(_lockXPProduct), WF_FIELD(_xp),
                       WF_FIELD(_lockedXP), WF_FIELD(_tutorialXp), WF_FIELD(_playerXp))

}  // namespace wf::storage
