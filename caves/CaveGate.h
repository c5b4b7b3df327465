#pragma once
// The gate into and out of caves and arenas. An island entrance leads to the cave the save assigns to
// its id (on the base island the first of the designer's first caves not yet completed) and stays shut
// while the shared cave cooldown runs; a cave's or arena's exit stays locked until the boss is dead and
// opens once the boss chest is opened. Leaving through an opened exit counts the cave completed, starts
// the shared cooldown (not for arenas), forgets the cave's collected objects and its gate assignment, and
// in an arena raises the arena level index that seeds the next arena, after the loot log. Every gate
// shows an interstitial ad before the level changes.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "missions/ICaveGate.h"
#include "travel/BaseGate.h"
#include "travel/LevelReloadTrigger.h"

namespace wf::caves {

class BossChestResourceAction;

class CaveGate : public session::travel::BaseGate, public missions::ICaveGate {
public:
    static constexpr const char* SkipPlacementText = "ad_rewarded_skip_timer_cave";
    static constexpr const char* SkipTicketPlacementText = "SkipTimerCave";
    static constexpr const char* CaveInPlacement = "ad_interstitial_cave_in";
    static constexpr const char* CaveOutPlacement = "ad_interstitial_cave_out";
    static constexpr const char* ArenaOutPlacement = "ad_interstitial_arena_out";
    static constexpr const char* SpecialArenaOutPlacement = "ad_interstitial_special_arena_out";
    // The first arena's exit leads the camera to the chest after this delay, for this long, then to the
    // gate; without a chest to the gate after the longer delay.
    static constexpr float ChestFocusDelay = 0.5f;
    static constexpr float FocusTime = 1.0f;
    static constexpr float GateOnlyFocusDelay = 1.5f;

    Event<> OnCaveUnlocked;

    // ---- BaseGate ----
    bool SkipTimerEnable() const override;
    ui::SplashTransition::ViewStyle TransitionSplashStyle() const override {
        return _isRaidGate ? ui::SplashTransition::ViewStyle::Raid : ui::SplashTransition::ViewStyle::Normal;
    }
    std::string SkipPlacement() const override { return SkipPlacementText; }
    std::string SkipTicketPlacement() const override { return SkipTicketPlacementText; }
    // Worked out on every read; an island entrance's assignment is stored when first made.
    std::string TargetLevel() const override;
    bool IsExit() const override { return static_cast<bool>(_chestAction); }
    // The save's remaining shared cave cooldown.
    float GetTimeToUpdate() const override;
    void ResetUpdateTime() override;
    void OnGateTimerEnd() override;
    void EnterToGate(session::PlayerCharacter* player, Vector3 position, EnteredCallback entered) override;

    const std::string& Id() const { return _id; }
    // The cooldown is over.
    bool Opened() const override { return GetTimeToUpdate() <= 0; }
    bool WasOpened() const { return _opened; }
    bool BossWasKilled() const { return _bossWasKilled; }
    // The scene the gate stands in.
    static std::string SceneName();
    void SetTargetLevel(std::string value) { _targetLevel = std::move(value); }
    // The chest was opened: the trigger shows.
    void Open();
    void Unlock();
    void ShowLock(bool value);
    void OnBossKilled();

    // Designer data for a gate built in code (before it enables).
    void SetChestAction(BossChestResourceAction* action) { _chestAction.Reset(action); }
    void SetLockViews(GameObject* lock, GameObject* unlock) {
        _lock.Reset(lock);
        _unlock.Reset(unlock);
    }
    void SetId(std::string id) { _id = std::move(id); }
    void SetIsGateAtLevel(bool value) { _isGateAtLevel = value; }
    void SetIsRaidGate(bool value) { _isRaidGate = value; }
    void SetForceUseTargetLevel(bool value) { _forceUseTargetLevel = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine WaitForHero();
    void ContinueEnter(session::PlayerCharacter* player, Vector3 position, EnteredCallback entered, bool exit,
                       std::string scene);
    void FocusCamera();

    std::string _targetLevel;
    bool _forceUseTargetLevel = false;
    Ref<BossChestResourceAction> _chestAction;
    Ref<GameObject> _lock;
    Ref<GameObject> _unlock;
    std::string _id;
    bool _isGateAtLevel = false;
    bool _isRaidGate = false;
    bool _opened = false;
    bool _bossWasKilled = false;
    EventConnection _chestOpened;
    EventConnection _bossKilled;

public:
    WF_SERIALIZABLE_DERIVED(CaveGate, session::travel::BaseGate, WF_FIELD(_targetLevel),
                            WF_FIELD(_forceUseTargetLevel), WF_FIELD(_chestAction), WF_FIELD(_lock),
                            WF_FIELD(_unlock), WF_FIELD(_id), WF_FIELD(_isGateAtLevel), WF_FIELD(_isRaidGate))
};

// Beside a cave gate: the first time the hero walks through, the gate's island zone is unlocked in the
// save. WasUnlocked keeps the value read when the scene loaded.
class CaveGateUnlocker : public Component {
public:
    bool WasUnlocked() const { return _wasUnlocked; }
    void SetWasUnlocked(bool value) { _wasUnlocked = value; }
    void SetZone(std::string zoneId, session::travel::LevelReloadTrigger* trigger) {
        _zoneId = std::move(zoneId);
        _trigger.Reset(trigger);
    }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _zoneId;
    Ref<session::travel::LevelReloadTrigger> _trigger;
    bool _wasUnlocked = false;
    EventConnection _entered;

public:
    WF_SERIALIZABLE(CaveGateUnlocker, WF_FIELD(_zoneId), WF_FIELD(_trigger))
};

}  // namespace wf::caves
