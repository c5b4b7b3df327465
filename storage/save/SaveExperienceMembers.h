#pragma once
// The save's experience, levels and tutorial counters: the island experience (XP, giving the island
// level) with its lock, the player experience (giving the hero's level), the tutorial experience pool, and
// the counters and flags the tutorial missions watch. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"

namespace wf::storage {

class GameSaveData;

// The reasons the save gives the cloud save for an upload; the cloud-save rules decide whether it uploads.
enum class CloudSaveTriggers : std::int32_t {
    None = 0,
    PurchaseIap = 1,
    IncreaseIslandLevel = 4,
    IncreaseUserLevel = 8,
    Timer = 16,
};

// What a level change asks of the cloud save and of the screens. Without one registered, nobody is asked.
class IProgressionServices {
public:
    virtual ~IProgressionServices() = default;
    // Upload the save for the trigger after delay milliseconds, when the cloud-save rules accept it.
    virtual void UploadGameSave(CloudSaveTriggers trigger, std::int32_t delay) = 0;
    // Show the level-up screen of the player character.
    virtual void ShowLevelUpScreen() = 0;
};

// The arguments of both experience events: the new experience, the level before and after, and where on
// screen the experience came from (none for island experience).
using XPUpdateAction = std::function<void(std::int32_t xp, std::int32_t previousLevel,
                                          std::int32_t currentLevel, std::optional<Vector3> source)>;
using XPUpdateEvent = Event<std::int32_t, std::int32_t, std::int32_t, std::optional<Vector3>>;

class SaveExperienceMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveExperienceMembers();
    ~SaveExperienceMembers();

    // ---- island experience ----
    std::int32_t XP() const { return _xp; }
    // While locked, the gain (value minus XP) is held back and nothing else changes. Otherwise the total
    // becomes value plus what was held back, XPUpdated is raised, and a level change asks the cloud save
    // to upload.
    void SetXP(std::int32_t value);
    // The island level of the stored experience (the settings' island curve).
    std::int32_t XPLevel() const;
    // A lock product is set and "<lock>Purchase" is not bought.
    bool XPLocked() const;
    std::int32_t LockedXP() const { return _lockedXP; }
    const std::optional<std::string>& LockXPProduct() const { return _lockXPProduct; }
    // A different value is stored and XPUpdated raised with the current level twice; held-back
    // experience stays until the next XP change made while unlocked.
    void SetLockXPProduct(std::optional<std::string> value);
    // Experience a tutorial holds back; the missions pay it out when a mission completes.
    std::int32_t TutorialXP() const { return _tutorialXp; }
    void SetTutorialXP(std::int32_t value) { _tutorialXp = value; }

    // ---- player experience ----
    std::int32_t PlayerXP() const { return _playerXp; }
    // Stores the value and raises PlayerXPUpdated; on a level change also asks the cloud save to upload,
    // raises PlayerLevelUpdated with the new level and shows the level-up screen.
    void SetPlayerXP(std::int32_t value, std::optional<Vector3> source = std::nullopt);
    void AddPlayerXP(std::int32_t value, std::optional<Vector3> source = std::nullopt);

    // The player character's level for an amount of player experience.
    static std::int32_t GetPlayerLevelForXP(std::int32_t xp);
    // Replaces the player level curve (null: the built-in one, which has no level table, so every
    // non-negative amount is level 1 and a negative one level 0).
    static void SetPlayerLevelCurve(std::function<std::int32_t(std::int32_t xp)> curve);
    // Replaces what a level change asks of the cloud save and the screens (null: nobody).
    static void SetProgressionServices(std::shared_ptr<IProgressionServices> services);

    // ---- tutorial counters ----
    // Setting a non-blank id different from the family's last one resets the family's counter; a non-blank
    // id becomes the last id; the value always becomes the current id.
    const std::string& CollectDiamondTutorial() const { return _collectDiamondTutorial; }
    void SetCollectDiamondTutorial(const std::string& value);
    std::int32_t TutorialCollectDiamondCounter() const { return _tutorialCollectDiamondCounter; }
    void SetTutorialCollectDiamondCounter(std::int32_t value) { _tutorialCollectDiamondCounter = value; }

    const std::string& CompleteCavesTutorial() const { return _completeCavesTutorial; }
    void SetCompleteCavesTutorial(const std::string& value);
    std::int32_t TutorialCompleteCavesCounter() const { return _tutorialCompleteCavesCounter; }
    void SetTutorialCompleteCavesCounter(std::int32_t value) { _tutorialCompleteCavesCounter = value; }

    const std::string& CompleteArenaTutorial() const { return _completeArenaTutorial; }
    void SetCompleteArenaTutorial(const std::string& value);
    std::int32_t TutorialCompleteArenasCounter() const { return _tutorialCompleteArenasCounter; }
    void SetTutorialCompleteArenasCounter(std::int32_t value) { _tutorialCompleteArenasCounter = value; }

    // A blank id ends the make-trip tutorial: the trip counter goes back to 0 (without TripWasMade) when
    // the last id differs from the current one, and the blank value becomes the last id. Any value becomes
    // the current id.
    const std::string& TutorialMakeTripID() const { return _tutorialMakeTripID; }
    void SetTutorialMakeTripID(const std::string& value);
    std::int32_t TutorialCompleteTripCounter() const { return _tutorialCompleteTripCounter; }
    // A different value is stored and TripWasMade raised.
    void SetTutorialCompleteTripCounter(std::int32_t value);
    std::int32_t TutorialStartTripCount() const { return _tutorialStartTripCount; }
    void SetTutorialStartTripCount(std::int32_t value) { _tutorialStartTripCount = value; }

    // Counts a completed cave (and, while a complete-caves tutorial runs, its counter); raises
    // CaveCompleted. The arena variant does the same for arenas.
    void IncrementCompletedCaveCount();
    void IncrementCompletedArenaCount();
    std::int32_t CompletedCaveCount() const { return _completedCaveCount; }
    std::int32_t CompletedArenaCount() const { return _completedArenaCount; }
    // One dungeon award for the caves completed since the last award: to XP while a cave mission is
    // active, else to the tutorial pool. Nothing when no cave was completed since. The arena variant does
    // the same with arenas.
    void TryAddCaveCompleteXP();
    void TryAddArenaCompleteXP();

    bool CaveMissionActive() const { return _caveMissionActive; }
    void SetCaveMissionActive(bool value) { _caveMissionActive = value; }
    bool ArenaMissionActive() const { return _arenaMissionActive; }
    void SetArenaMissionActive(bool value) { _arenaMissionActive = value; }
    bool IsResourceTipTutorialWasShown() const { return _isResourceTipTutorialWasShown; }
    void SetIsResourceTipTutorialWasShown(bool value) { _isResourceTipTutorialWasShown = value; }
    bool IsUpgradeTipTutorialWasShown() const { return _isUpgradeTipTutorialWasShown; }
    void SetIsUpgradeTipTutorialWasShown(bool value) { _isUpgradeTipTutorialWasShown = value; }
    // The upgrade type a tutorial points at; None when none.
    settings::UpgradeType TutorialUpgradeType() const { return _tutorialUpgradeType; }
    void SetTutorialUpgradeType(settings::UpgradeType value) { _tutorialUpgradeType = value; }

    // ---- events ----
    XPUpdateEvent XPUpdated;
    XPUpdateEvent PlayerXPUpdated;
    Event<std::int32_t> PlayerLevelUpdated;
    Event<> TripWasMade;
    Event<> CaveCompleted;
    Event<> ArenaCompleted;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    bool _isResourceTipTutorialWasShown = false;
    std::int32_t _tutorialCollectDiamondCounter = 0;
    std::string _lastCollectDiamondTutorial;
    std::string _collectDiamondTutorial;
    std::int32_t _tutorialStartTripCount = 0;
    std::int32_t _tutorialCompleteTripCounter = 0;
    std::string _lastTutorialMakeTripID;
    std::string _tutorialMakeTripID;
    std::int32_t _tutorialCompleteCavesCounter = 0;
    std::string _lastCompleteCavesTutorial;
    std::string _completeCavesTutorial;
    std::int32_t _completedCaveCount = 0;
    std::int32_t _previousCompletedCaveCount = 0;
    std::int32_t _tutorialCompleteArenasCounter = 0;
    std::string _lastCompleteArenaTutorial;
    std::string _completeArenaTutorial;
    std::int32_t _completedArenaCount = 0;
    std::int32_t _previousCompletedArenaCount = 0;
    bool _isUpgradeTipTutorialWasShown = false;
    settings::UpgradeType _tutorialUpgradeType = settings::UpgradeType::None;
    std::optional<std::string> _lockXPProduct;
    std::int32_t _xp = 0;
    std::int32_t _lockedXP = 0;
    std::int32_t _tutorialXp = 0;
    std::int32_t _playerXp = 0;
    // Set while a cave or arena mission condition is active; never stored.
    bool _caveMissionActive = false;
    bool _arenaMissionActive = false;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveExperienceMembers)
};

}  // namespace wf::storage
