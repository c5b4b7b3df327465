#pragma once
// Every hostile walking creature: island monsters, cave and arena enemies, bosses, story enemies. A pooled
// navigating character keyed by its type and configured by its type's designer record. Its whole
// behaviour is one routine of guarded states: stay home while nothing is seen, walk to the last known
// threat, follow the nearest visible target, attack what is in reach, maybe run away, and again.
//
// Sight and reach are two health triggers on the enemy; what it does in the attack state belongs to its
// attack components and the selector that picks one per cycle. Hits, freezing and death come from its
// health through the entity hooks.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/animals/AIAnimal.h"
#include "creatures/core/AICharacter.h"
#include "creatures/core/IBossEnemy.h"
#include "creatures/enemies/AIBaseAttack.h"
#include "creatures/enemies/AIHealthTrigger.h"
#include "creatures/enemies/IEnemy.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"
#include "scene/effects/RandomObjectSelector.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"
#include "session/camera/GameplayCamera.h"
#include "settings/MissionTypes.h"
#include "settings/ShopTypes.h"

namespace wf::creatures {

using settings::AIEnemyClass;
using settings::AIEnemyType;

class AIEnemy;
class AIEnemyDropBase;

class AIEnemyTrigger;

class AIEnemy : public session::AICharacter<AIEnemy, AIEnemyType>,
                public IEnemy,
                public session::IBossEnemy,
                public virtual scene::ITriggerTarget {
    using Character = session::AICharacter<AIEnemy, AIEnemyType>;

public:
    // A push-off moves the enemy this fast, for this long, away from the one who hit it.
    static constexpr float kPushOffSpeed = 4.0f;
    static constexpr float kPushOffTime = 0.25f;
    // A run-away covers this share of the sight radius.
    static constexpr float kRunAwayShare = 0.85f;
    // Two bodies closer than this share a place; a step aside leaves this much room beyond touching.
    static constexpr float kSeparationEpsilon = 1e-3f;
    static constexpr float kSeparationMargin = 0.05f;
    static constexpr const char* kDefeatedKey = "enemy_defeated_key";

    using CreateCallback = std::function<void(AIEnemy&)>;
    // A pooled enemy of the type from the enemy factory, placed and initialised as spawned; callback gets
    // it once it is ready (at once from the pool, later after its template loaded, never without one).
    static void Create(AIEnemyType type, Vector3 position, Quaternion rotation, bool disableDrop,
                       CreateCallback callback);

    // Where a killed non-boss comes back: none by default; the start-up points it at the location's
    // respawn (the location shows the respawn effect there, waits a second and creates the enemy).
    using RespawnStarter =
        std::function<void(AIEnemyType type, float seconds, Vector3 position, Quaternion rotation)>;
    static void SetRespawnStarter(RespawnStarter starter);
    // A boss's fall is announced this long by the game HUD's announcer.
    static constexpr float kDefeatedAnnouncementTime = 1.0f;

    // ---- IEnemy ----
    scene::EntityId* EntityId() const override { return Character::EntityId(); }
    GameObject* EnemyObject() const override { return gameObject(); }
    Transform& EnemyTransform() const override { return const_cast<AIEnemy*>(this)->GetTransform(); }
    bool IslandBattleZone() const override { return _islandBattleZone; }
    void SetIslandBattleZone(bool value) override { _islandBattleZone = value; }
    const settings::EnemyDescriptor* Descriptor() override;
    session::CharacterHealth* Health() const override { return Character::Health(); }
    std::vector<session::CharacterHealth*> VisibleTargetsToAttack() override;
    scene::CharacterAnimator* Animator() const override { return Character::Animator(); }

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    // ---- state ----
    AIEnemyClass Class();
    bool IsBoss() override { return Class() == AIEnemyClass::Boss; }
    // Active and above 0 health.
    bool IsAlive() const;
    AIHealthTrigger* WarningTrigger() const { return _warningTrigger.Get(); }
    AIHealthTrigger* AttackTrigger() const { return _attackTrigger.Get(); }
    // The pack mates this enemy tells of a threat it sees; none for an enemy that hunts alone.
    AIEnemyTrigger* AllyTrigger() const;
    std::vector<AIBaseAttack*> Attacks() const;
    AIBaseAttackSelector* AttackSelector() const { return _attackSelector.Get(); }
    bool HasVisibleTargets() const { return _warningTrigger && !_warningTrigger->Targets.empty(); }
    bool CanAttackTarget() const { return _attackTrigger && !_attackTrigger->Targets.empty(); }
    bool HasThreats() const { return _threatPoint.has_value(); }
    std::optional<Vector3> ThreatPoint() const { return _threatPoint; }
    bool IsFrozen() const { return _frozen; }
    bool DisableDrop() const { return _disableDrop; }

    bool HasIdleState = true;
    bool Triggered = false;

    void Initialize(Vector3 position, Quaternion rotation, bool spawned) override;
    // An enemy that came out on top of another body (the hero standing on its spawn point) steps back
    // along the mesh until the two only touch: agents do not push each other apart, and two bodies in one
    // place never see each other, so neither would fight. Straight back from the other body, or back from
    // its own facing when they share a place; where a wall stops that, the nearest way round that leaves
    // room. False when it stood clear already or no way leaves room.
    bool StepAsideFrom(Vector3 other, float otherRadius);
    void AddThreatPoint(Vector3 position, bool sendAlly);
    void SendThreatPointToAlly(Vector3 position);
    void SetActive(bool value);
    // A one-shot on the enemy's audio source; nothing without the source or the clip, or while sound
    // effects are muted.
    void PlaySfx(const AudioClipPtr& clip);
    // The look the skin selector picked (0 without one): the body the enemy leaves shows the same.
    int SkinIndex() const { return _skinSelector ? _skinSelector->Index() : 0; }
    void Freze(bool value);
    void ResetDebuf();

    // For templates set up in code; designers set the fields.
    void SetParts(AIHealthTrigger* warning, AIHealthTrigger* attack, AIBaseAttackSelector* selector,
                  AIBaseFollow* follow, std::vector<AIBaseAttack*> attacks);
    void SetAllyTrigger(AIEnemyTrigger* trigger) { _allyTrigger.Reset(trigger); }
    void SetThreatTrigger(AIAnimalThreatTrigger* trigger) { _threatTrigger.Reset(trigger); }
    void SetDrop(AIEnemyDropBase* drop);
    void SetSkipSpawnDeath(bool value) { _skipSpawnDeath = value; }
    void SetSkinSelector(scene::RandomObjectSelector* selector) { _skinSelector.Reset(selector); }
    // The spawn sound is named by its path in the clip registry.
    void SetSounds(AudioSource* source, std::string spawnClip) {
        _audioSource.Reset(source);
        _spawnVfx = std::move(spawnClip);
    }
    void SetCollider(Collider* collider) { _collider.Reset(collider); }
    // A record other than the settings' one for the type (enemies set up in code).
    void SetDescriptor(const settings::EnemyDescriptor* descriptor) { _descriptor = descriptor; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAttacked(session::DamageSource* attacker) override;
    void OnKilled(session::DamageSource* attacker, bool respawnAtNearestPoint) override;
    void OnDebufStarted(session::DamageSource* source, session::DamageType damageType) override;
    void OnDebufCompleted(session::DamageType damageType) override;
    Routine BehaviourRoutine() override;

private:
    Routine MoveToInitialPoint();
    Routine InspectThreat();
    Routine FollowTarget();
    Routine AttackTarget();
    Routine RunAway();
    Routine AttackedRoutine(Ref<session::DamageSource> attacker);
    Routine FrezeRoutine();
    // The agent holds where it stands.
    void StopAgent();
    void WalkMotion();
    void SetAnimatorSpeed(float speed);

    Ref<AIHealthTrigger> _warningTrigger;
    Ref<AIHealthTrigger> _attackTrigger;
    Ref<AIEnemyTrigger> _allyTrigger;
    // Where animals see this enemy as a threat: the sight radius too, hidden on death.
    Ref<AIAnimalThreatTrigger> _threatTrigger;
    std::vector<Ref<AIBaseAttack>> _attacks;
    Ref<AIBaseFollow> _follow;
    Ref<AIBaseAttackSelector> _attackSelector;
    Ref<Component> _drop;
    Ref<Collider> _collider;
    Ref<scene::RandomObjectSelector> _skinSelector;
    bool _skipSpawnDeath = false;
    bool _showHealthBarOnInitialize = true;
    Ref<AudioSource> _audioSource;
    // The sound played when the enemy is spawned (a sound despite the name), by its clip path.
    std::string _spawnVfx;
    session::GameplayCamera::ShakeType _spawnShake = session::GameplayCamera::ShakeType::None;
    bool _disableDrop = false;
    const settings::EnemyDescriptor* _descriptor = nullptr;
    Vector3 _initialPosition{};
    Quaternion _initialRotation = Quaternion::identity;
    Ref<session::DamageSource> _lastAttacker;
    std::optional<Vector3> _threatPoint;
    Event<scene::ITriggerTarget&> _disabled;
    bool _islandBattleZone = false;
    bool _frozen = false;
    RoutineHandle _frezeRoutine;

public:
    WF_SERIALIZABLE_DERIVED(AIEnemy, Character, WF_FIELD(_warningTrigger), WF_FIELD(_attackTrigger),
                            WF_FIELD(_allyTrigger), WF_FIELD(_threatTrigger), WF_FIELD(_attacks),
                            WF_FIELD(_follow), WF_FIELD(_attackSelector), WF_FIELD(_drop),
                            WF_FIELD(_collider), WF_FIELD(_skinSelector), WF_FIELD(_skipSpawnDeath),
                            WF_FIELD(_showHealthBarOnInitialize), WF_FIELD(_audioSource), WF_FIELD(_spawnVfx),
                            WF_FIELD(_spawnShake), WF_FIELD(_disableDrop))
};

// Lists the enemies inside it (the allies an enemy tells of its threats).
class AIEnemyTrigger : public scene::BehaviourTrigger<AIEnemy> {
public:
protected:
    bool WantsFrameCallbacks() const override { return false; }

    WF_SERIALIZABLE(AIEnemyTrigger)
};

inline AIEnemyTrigger* AIEnemy::AllyTrigger() const {
    return _allyTrigger.Get();
}

}  // namespace wf::creatures
