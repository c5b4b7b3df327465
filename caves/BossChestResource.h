#pragma once
// The chest at the end of every cave and arena. It stays locked while the boss lives; once the boss is
// dead (also when the cave is entered with the boss already dead) it becomes collectable, in an arena
// after moving beside the boss's place. Collecting it opens it through its collect action, and the boss
// chest action then drops the rewards (the arena chest in arenas, the boss drop with an optional upgrade
// unlock and special drop in caves), sends the chest analytics and raises Opened, on which the exit gate
// opens.

#include <string>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/resources/FakeResource.h"
#include "settings/MissionTypes.h"

namespace wf::creatures {
class AIEnemyDropBase;
}

namespace wf::caves {

// The chest's pick-up: it grants nothing itself; its collect ends (after the lid opened) raise
// CollectEnded for the chest's actions, then hand the collect to the chest's offer action (its spill).
class ChestPickup : public scene::FakeResource {
public:
    Event<> CollectEnded;

protected:
    void OnCollected(Transform* target) override;

public:
    WF_SERIALIZABLE_DERIVED(ChestPickup, scene::FakeResource)
};

class BossChestResourceAction : public Component {
public:
    static constexpr const char* ArenaPlacement = "boss_arena_chest";
    static constexpr const char* CavePlacement = "boss_chest";
    static constexpr const char* CaveAnalyticsPlacement = "boss_di_chest";

    Event<> Opened;
    bool IsOpened() const { return _isOpened; }

    void Initialize(settings::UpgradeType /*upgradeType*/) {}
    // Opens the chest: the drop of its level, the analytics, then Opened.
    void OnCollected();
    // Sets IsOpened and raises Opened (a chest shown open on a later visit opens the exit this way).
    void InvokeOpenEvent();

    // Designer data for a chest built in code.
    void SetPickup(ChestPickup* pickup) { _pickup.Reset(pickup); }
    void SetUnlockUpgrade(settings::UpgradeType type, std::string mission = {}) {
        _unlockUpgrade = type;
        _missionToUnlockUpgrade = std::move(mission);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 Position() const { return GetTransform().Position(); }

    Ref<scene::Vfx> _vfx;
    settings::UpgradeType _unlockUpgrade = settings::UpgradeType::None;
    std::string _missionToUnlockUpgrade;
    Ref<creatures::AIEnemyDropBase> _specialDrop;
    std::string _missionForSpecialDrop;
    // The pick-up whose collect end opens the chest.
    Ref<ChestPickup> _pickup;
    bool _isOpened = false;
    EventConnection _collectEnded;

public:
    WF_SERIALIZABLE(BossChestResourceAction, WF_FIELD(_vfx), WF_FIELD(_unlockUpgrade, ser::EnumAsName()),
                    WF_FIELD(_missionToUnlockUpgrade), WF_FIELD(_specialDrop),
                    WF_FIELD(_missionForSpecialDrop), WF_FIELD(_pickup))
};

// The arena chest's action of the other kind: the arena drop and the analytics; it raises no event.
class BossArenaChestResourceAction : public Component {
public:
    static constexpr const char* AnalyticsPlacement = "boss_arena_di_chest";

    void OnCollected();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<scene::Vfx> _vfx;
    Ref<ChestPickup> _pickup;
    EventConnection _collectEnded;

public:
    WF_SERIALIZABLE(BossArenaChestResourceAction, WF_FIELD(_vfx), WF_FIELD(_pickup))
};

class BossChestResource : public Component {
public:
    // How far beside the hero or the boss's place an arena chest appears, and how far the navigation mesh
    // is searched for a walkable point there.
    static constexpr float ArenaChestDistance = 3.0f;
    static constexpr float NavMeshSearchDistance = 10.0f;

    void ShowMesh(bool value);
    void ShowLockCanvas(bool value);
    // Readies the chest: in an arena it first moves beside the boss's place (or the hero).
    void OnBossKilled();
    bool IsReady() const { return _ready; }

    // Designer data for a chest built in code.
    void SetOfferResource(ChestPickup* pickup) { _offerResource.Reset(pickup); }
    void SetLockCanvas(GameObject* lock) { _lockCanvas.Reset(lock); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine WaitForHero();
    Vector3 ArenaChestPosition() const;

    Ref<ChestPickup> _offerResource;
    Ref<GameObject> _lockCanvas;
    Ref<scene::Vfx> _vfx;
    EventConnection _bossKilled;
    bool _ready = false;

public:
    WF_SERIALIZABLE(BossChestResource, WF_FIELD(_offerResource), WF_FIELD(_lockCanvas), WF_FIELD(_vfx))
};

}  // namespace wf::caves
