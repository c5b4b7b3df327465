#pragma once
// The hero: the one character the player steers. The level's Location takes it from the hero factory and
// places it at the level's start position; from then on each joystick report becomes a world direction
// (the stick vector turned by the gameplay camera object's rotation) and each physics step moves the
// hero's navigation agent along it, so the hero never leaves the navigation mesh. The hero is the
// camera's usual target (its focus point is _cameraOffset above its feet) and starts the play session
// with the player's first stick movement. On the very first play it lies in the arrival pose and rises
// up on the first movement; it cannot move for the first 2 s of real time of that rise-up. In battle zones
// a quick swipe of the stick (or the gamepad's submit) makes it dodge-roll.
//
// When its health runs out the hero stays in the scene in a death pose (the fake death): 1.5 s later the
// revive screen offers a revival where the battle area allows one, else the defeat follows, which restarts
// the level 2 s later. The same pose serves knock-downs that end with the hero getting up.

#include <functional>
#include <memory>
#include <optional>

#include "content/game/SplashViewStyle.h"
#include "creatures/core/CharacterHealth.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/animation/CharacterAnimator.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/camera/ICameraTarget.h"
#include "session/player/ICharacterPetRider.h"
#include "session/player/IPlayerCharacterAttack.h"
#include "session/player/IReviveScreen.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::storage {
struct BackpackOfferId;
}

namespace wf::session {

class PlayerCharacter;

// Whether the player has passed the game's opening. Without one installed the save's intro flag answers
// and keeps it; tests install their own.
class IIntroProgress {
public:
    virtual ~IIntroProgress() = default;
    virtual bool IntroWasPassed() const = 0;
    virtual void SetIntroWasPassed() = 0;
};

class PlayerCharacter : public scene::FactoryProduct,
                        public ICameraTarget,
                        public virtual scene::ITriggerTarget {
public:
    // The camera distance when no level controller exists.
    static constexpr float kDefaultCameraDistance = 24.0f;
    // Real-time seconds of the rise-up before the hero may walk, and until it breaks off by itself.
    static constexpr float kRiseUpLockSeconds = 2.0f;
    static constexpr float kRiseUpBreakSeconds = 7.0f;
    static constexpr float kDegreesToRadians = 0.017453292f;
    // The intro level's hero: health, regeneration per second and damage.
    static constexpr float kIntroHealth = 1000.0f;
    static constexpr float kIntroHealthRestore = 1.0f;
    static constexpr float kIntroDamage = 50.0f;
    // The gamepad's submit rolls only while the stick is tilted at least this far.
    static constexpr float kControllerRollTilt = 0.001f;
    // The animator float that picks the riding pose variant.
    static constexpr int MountIdx = Animator::StringToHash("PigMountIndex");
    // Seconds from the kill to the revive offer, and from the defeat to the level restart.
    static constexpr float kHandleDeathDelay = 1.5f;
    // What the hero drops in a cave on dying, and its laying out again after the restart.
    static constexpr const char* kSaveAfterKillPlacement = "save_after_kill";
    static constexpr const char* kRestoreAfterKillPlacement = "restore_after_kill";
    static constexpr float kRestartDelay = 2.0f;
    // Seconds between two plays of the death feedback while it loops.
    static constexpr float kDeathFeedbackInterval = 0.25f;
    // A hard attack pushes the hero this fast, for this long, away from its source; it rises in this time.
    static constexpr float kHardAttackPushSpeed = 10.0f;
    static constexpr float kHardAttackPushTime = 0.5f;
    static constexpr float kQuickRiseUpTime = 0.5f;
    // The scripted death and rise: seconds lying, then seconds of the rise.
    static constexpr float kFakeDeathAndAliveLieTime = 1.0f;
    static constexpr float kFakeDeathAndAliveRiseTime = 2.0f;

    // Takes a hero from the level's hero factory and places it; null, logged, when the level has none.
    static PlayerCharacter* Create();
    // Null restores the save's intro flag.
    static void SetIntroProgress(std::shared_ptr<IIntroProgress> progress);
    // Lays a tool pick-up of the upgrade type at a position. The pick-ups live above the session, which
    // installs their maker here; without one nothing is dropped.
    using ToolPickupDrop = std::function<void(settings::UpgradeType, Vector3)>;
    static void SetToolPickupDrop(ToolPickupDrop drop);
    static void DropToolPickup(settings::UpgradeType type, Vector3 position);
    // The equipment pick-ups the first weapon drops through: a component implementing IEquipmentPickups.
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }

    // Places and resets the hero at the level's stored start position.
    void Initialize();

    // ---- death, revival and knock-downs ----
    // The revive screen the death handling opens; null: every death ends in the defeat.
    static void SetReviveScreen(std::shared_ptr<IReviveScreen> screen);
    // Raised with the hero's health on every hit the hero takes.
    static Event<CharacterHealth&>& Attacked();
    // Enters the death pose (nothing while in it already): the agent stays on only with holdAgent, the body
    // collider and health only with holdHealth; the animator plays the action; the attack and its range are
    // off; with feedbackLoop the death feedback repeats until the pose ends.
    void FakeDeath(bool holdHealth, bool holdAgent, bool feedbackLoop,
                   settings::CharacterAction characterAction);
    // Leaves the pose (nothing outside it): agent, body and health on, walking or swimming, attack back.
    void FakeRevive();
    // A scripted blow: the hero falls, lies 1 s and rises in 2 s.
    void FakeDeathAndAlive();
    // Freezes the hero without a pose: agent, body collider, health and attack off.
    void BoatDeath();
    void StartDeathFeedbackLoop();
    void StopDeathFeedbackLoop();
    bool IsFakeDeath() const { return _fakeDeath; }
    // The splash of the level restart after a defeat in the area: the raid one in arenas.
    static content::SplashViewStyle RestartStyle(BattleAreaType area);

    // ICameraTarget: the focus point above the feet, and the distance the camera keeps.
    Vector3 Position() const override;
    float Distance() const override;
    // ITriggerTarget.
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    // 0 standing, 1 at full speed, between while walking is allowed or swimming.
    float SpeedFactor() const { return _moveDirection.Magnitude(); }
    Vector3 MoveDirection() const { return _moveDirection; }
    bool NeedRiseUp() const { return _needRiseUp; }
    bool IsDead() const { return _dead; }
    bool FisherState() const { return _fisherState; }
    // Entering or leaving water: effects, animator action and the camera's distance follow.
    void SetFisherState(bool swimming);
    // The agent's speed from the descriptor (fetched anew, so a reduced descriptor applies at once).
    void UpdateMovementSpeed();

    NavMeshAgent* Agent() const { return _agent.Get(); }
    // Where world-space messages above the hero are placed; may be absent.
    Transform* MessageAnchor() const { return _messageAnchor.Get(); }
    scene::CharacterAnimator* CharacterAnimator() const { return _animator.Get(); }

    // Stick reports (subscribed to the joystick while enabled).
    void OnDirectionUpdated(Vector2 vector2);
    void OnPointerDown(bool pressed);
    // A release of the stick after `time` seconds at `direction`: a dodge roll when it was quick and long
    // enough, in a battle zone, on foot and on land.
    void OnPointerSwipe(Vector2 direction, float time);
    // The UI "Submit" action: on a gamepad, a swipe along the tilted stick.
    void OnControllerSubmitPerformed();
    // A roll in the current roll direction without the swipe's tests.
    void DoRoll();
    // True while the roll moves the hero; RollAction until the pause after it ends.
    bool IsRolling() const { return _roll; }
    bool RollAction() const { return _rollAction; }
    // The current roll's velocity: its world direction times the roll speed.
    Vector3 RollVelocity() const { return _rollDirection; }
    // A scripted walk: the stick is ignored while the hero walks `distance` along `direction` (a unit
    // direction walks exactly the distance).
    void Go(Vector3 direction, float distance);

    // The attack found on the hero (the _attack setting, else a component that is one); may be none.
    IPlayerCharacterAttack* Attack() const;

    // The bag's capacity: the save's earned, bought and VIP space plus the PlayerBag value, truncated.
    void UpdatePlayerBagValue();
    // Wears the backpack (the save's active one) and recomputes the bag.
    void WearOfferedBackpack(const std::string& id);
    // A timed backpack offer dresses the hero in its backpack while it runs; its end puts the last owned one
    // back. Either way the bag's capacity follows the worn backpack.
    void OnBackpackOfferCreated(const storage::BackpackOfferId& backpackID, float time);
    void OnBackpackOfferExpired(const storage::BackpackOfferId& backpackID);
    void OnExtendedBagCapacityChanged();
    // A subscription's start or end changes the bag (its VIP places) and the pet a VIP rides.
    void OnPremiumStateChanged(bool active);
    scene::ResourceCollector* ResourceCollector() const { return _resourceCollector.Get(); }
    void SetResourceCollector(scene::ResourceCollector* collector) { _resourceCollector.Reset(collector); }
    // The maximum health the gameplay data last gave.
    float HealthValue() const { return _healthValue; }
    CharacterHealth* GetCharacterHealth() const { return _characterHealth.Get(); }
    // The health's kill, hit and debuff events are followed from then on.
    void SetCharacterHealth(CharacterHealth* health);
    void SetCharacterHealthRestore(CharacterHealthRestore* restore) {
        _characterHealthRestore.Reset(restore);
    }
    void SetLevelUpVfx(scene::Vfx* vfx) { _levelUpVfx.Reset(vfx); }
    // Whether the hero fishes: its fishing target is on (it is, exactly while the hero swims).
    bool IsFishing() const { return _playerFisher && _playerFisher->IsEnabled(); }
    void SetFishing(Component* playerFisher, GameObject* fishingTrigger) {
        _playerFisher.Reset(playerFisher);
        _fishingTrigger.Reset(fishingTrigger);
    }
    // Health refilled to the current maximum, then the bar hidden (a level's enemies are all gone).
    void RestoreHealthAndHideHealthBar();
    // The intro level's hero: 1000 health at full, regeneration 1, damage 50.
    void InitializeUberParameters();
    // Peace-time healing: outside the intro, the last active enemy gone refills health and hides the bar.
    void OnEnemyCountChanged();
    // The pet a VIP rides: the first active pet offer's kind, else the settings' auto-equip kind; none
    // without a subscription. Recorded in VipPetKind.
    void TryAutoEquipPet();
    std::optional<settings::CharacterPetType> VipPetKind() const { return _vipPetKind; }

    // ---- the ridden pet ----
    // The pet controller on the hero's object; null without one.
    ICharacterPetRider* PetRider() const;
    // A poof at the hero, then the pet controller rides the id (None gets off).
    void SelectPet(const storage::CharacterPetSpawnPointId& id);
    storage::CharacterPetSpawnPointId GetCurrentPet() const;
    bool IsOnPet() const;
    // Into the water the hero gets off; the pet he rode (none when on foot) is the water's to remember.
    storage::CharacterPetSpawnPointId DismountForSwimming();
    // Out of it he mounts that pet again while its rental still runs.
    void RemountAfterSwimming(const storage::CharacterPetSpawnPointId& pet);

    Event<> Killed;
    Event<> Revived;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // ---- death, revival and knock-downs (PlayerCharacterDeath.cpp) ----
    void SubscribeHealth();
    void OnAttacked();
    void OnKilled(DamageSource* attacker, bool respawnAtNearestPoint);
    void OnDebufStarted(DamageSource* damageSource, DamageType damageType);
    void OnDebufCompleted(DamageType damageType);
    Routine HandleDeath(bool respawnAtNearestPoint, Ref<DamageSource> attacker);
    void Revive(bool respawnAtNearestPoint);
    void Defeat(DamageSource* attacker, BattleAreaType area);
    Routine RestartCaveRoutine(BattleAreaType area);
    Routine HardAttackDebufRoutine(Ref<DamageSource> damageSource);
    Routine FakeAliveRoutine(settings::CharacterAction riseUpAction, float time);
    Routine FakeDeathAndAliveRoutine();
    Routine DeathFeedbackLoop();
    void SetAttackEnabled(bool enabled);
    void SetAttackTriggerShown(bool shown);

    // The settings' descriptor of the hero, the one for carrying animals while its catcher holds some.
    settings::PlayerCharacterDescriptor Descriptor() const;
    void SubscribeJoystick();
    void JoystickOnMoved();
    void JoystickOnMovedRiseUp();
    Routine RiseUpAnimation();
    Routine RollRoutine();
    Routine GoRoutine(Vector3 direction, float distance);
    void ConnectDirection();
    // The stick vector turned by the gameplay camera rig's rotation (not flattened).
    static Vector3 StickToWorld(Vector2 stick, const Transform& rig);
    void OnXPUpdated(int previousLevel, int currentLevel);
    void SetAnimatorFloat(int id, float value);
    void SubscribeStats();
    void UnsubscribeStats();
    void OnHealthValue(float value);
    // A new life with _healthValue as the maximum. keepCurrent puts the current health back, so an upgrade
    // during play raises the maximum only.
    void InitializeHealth(bool keepCurrent);
    void UpgradeUnlocked(settings::UpgradeType upgradeType);
    // The settings' first weapon as a pick-up at the hero, unless the inventory holds it.
    void DropInitialWeapon();
    // On enable: a hero with an attack level but no weapon in the inventory gets the first weapon dropped.
    void DropFirstWeaponIfUnarmed();
    // The check above on the first frame after enable, once the level has placed the hero.
    Routine DropFirstWeaponOncePlaced();

    Ref<NavMeshAgent> _agent;
    Ref<Rigidbody> _rigidbody;
    Ref<Collider> _characterCollider;
    Ref<scene::CharacterAnimator> _animator;
    Ref<Component> _attack;
    // The attack's range volume (PlayerAttackTrigger); hidden while the hero is down. May be absent.
    Ref<Component> _characterAttackTrigger;
    Ref<Transform> _messageAnchor;
    Ref<scene::Vfx> _levelUpVfx;
    Vector3 _cameraOffset{0, 2, 0};
    Ref<GameObject> _walkVfx;
    Ref<GameObject> _swimVfx;
    Ref<GameObject> _fishingTrigger;
    // The hero's fishing target (the economy's PlayerFisher): enabled only while swimming.
    Ref<Component> _playerFisher;
    Ref<scene::ResourceCollector> _resourceCollector;
    Ref<CharacterHealth> _characterHealth;
    Ref<CharacterHealthRestore> _characterHealthRestore;
    Ref<Component> _equipmentPickups;
    // The ridden pet's controller (an ICharacterPetRider of a higher layer); a hero built without one finds
    // it on its own object.
    Ref<Component> _characterPetController;
    float _healthValue = 0.0f;
    // Each gameplay value's container and the subscription to it, removed when disabled.
    std::vector<std::pair<void*, SubscriptionId>> _statSubscriptions;
    EventConnection _upgradeUnlockedConnection;
    EventConnection _extendedBagConnection;
    EventConnection _subscriptionConnection;
    EventConnection _backpackOfferCreated;
    EventConnection _backpackOfferExpired;
    EventConnection _enemyCountConnection;
    EventConnection _xpConnection;
    EventConnection _playerXpConnection;
    std::optional<settings::CharacterPetType> _vipPetKind;

    bool _fakeDeath = false;
    Vector3 _moveDirection = Vector3::zero;
    bool _dead = false;
    Vector3 _rollDirection = Vector3::zero;
    RoutineHandle _rollRoutine;
    RoutineHandle _firstWeaponRoutine;
    bool _roll = false;
    bool _rollAction = false;
    bool _allowWalking = false;
    bool _initialized = false;
    bool _fisherState = false;
    bool _needRiseUp = false;
    RoutineHandle _fakeDeathFeedbackLoopRoutine;
    std::vector<EventConnection> _healthConnections;
    Event<scene::ITriggerTarget&> _disabled;
    EventConnection _directionConnection;
    EventConnection _pointerConnection;
    EventConnection _swipeConnection;
    EventConnection _submitConnection;
    EventConnection _movedConnection;

public:
    WF_SERIALIZABLE(PlayerCharacter, WF_FIELD(_agent), WF_FIELD(_rigidbody), WF_FIELD(_characterCollider),
                    WF_FIELD(_animator), WF_FIELD(_attack), WF_FIELD(_characterAttackTrigger),
                    WF_FIELD(_messageAnchor), WF_FIELD(_levelUpVfx), WF_FIELD(_cameraOffset),
                    WF_FIELD(_walkVfx), WF_FIELD(_swimVfx), WF_FIELD(_fishingTrigger),
                    WF_FIELD(_playerFisher), WF_FIELD(_resourceCollector), WF_FIELD(_characterHealth),
                    WF_FIELD(_characterHealthRestore), WF_FIELD(_equipmentPickups),
                    WF_FIELD(_characterPetController))
};

// The level's start place of the hero. A fixed point always places the hero here (overwriting the
// stored position); otherwise it is the start only when the level has no stored position. With
// _savePositionInZone, entering its volume stores its position as the level's.
class PlayerCharacterSpawnPoint : public scene::BehaviourTrigger<PlayerCharacter>,
                                  public storage::IPlayerSpawnPoint {
public:
    bool FixedPosition() const override { return _fixedPosition; }
    Vector3 WorldPosition() const override { return GetTransform().Position(); }
    // Where the hero stands on the very first play of the game; may be absent.
    Transform* ArrivalPoint() const { return _arrivalPoint.Get(); }

    void SetFixedPosition(bool value) { _fixedPosition = value; }
    void SetArrivalPoint(Transform* point) { _arrivalPoint.Reset(point); }

protected:
    bool IsValid(PlayerCharacter&) override { return _savePositionInZone; }
    void OnBeginInteraction(PlayerCharacter&) override;

private:
    bool _fixedPosition = false;
    Ref<Transform> _arrivalPoint;
    bool _savePositionInZone = false;

public:
    WF_SERIALIZABLE(PlayerCharacterSpawnPoint, WF_FIELD(_fixedPosition), WF_FIELD(_arrivalPoint),
                    WF_FIELD(_savePositionInZone))
};

// The pooled source of the hero; its "template" is the hero's template object.
class PlayerCharacterFactory : public scene::Factory<PlayerCharacterFactory, PlayerCharacter> {
public:
    using FactoryType = scene::Factory<PlayerCharacterFactory, PlayerCharacter>;
    WF_SERIALIZABLE_BASES(PlayerCharacterFactory, FactoryType)
};

}  // namespace wf::session
