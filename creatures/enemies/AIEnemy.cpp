// The enemy itself: its parts and descriptor, spawn set-up, life cycle, reactions to attacks and debuffs.
// Its kill, its behaviour coroutines and its registration live in AIEnemyKill.cpp, AIEnemyBehaviour.cpp
// and AIEnemyRegistration.cpp.
#include "creatures/enemies/AIEnemy.h"

#include <cmath>

#include "creatures/enemies/AIEnemyDeath.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::creatures {

namespace {

// Level index 0 stands in while no session is running.
int EnemyLevelIndex() {
    session::GameSession* session = session::GameSession::Instance();
    return session ? session->EnemyLevelIndex() : 0;
}

}  // namespace

const settings::EnemyDescriptor* AIEnemy::Descriptor() {
    // A record given through SetDescriptor is already in place here and so wins over the settings'
    // one.
    if (!_descriptor)
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
            _descriptor = gameSettings->GetEnemyDescriptor(Type());
    return _descriptor;
}

// Reach alone is not enough: the trigger's list is filtered by sight, so the result can be empty
// while CanAttackTarget is true.
std::vector<session::CharacterHealth*> AIEnemy::VisibleTargetsToAttack() {
    if (!_attackTrigger) return {};
    return scene::Helpers::GetVisible(GetTransform(), _attackTrigger->Targets);
}

AIEnemyClass AIEnemy::Class() {
    const settings::EnemyDescriptor* descriptor = Descriptor();
    return descriptor ? descriptor->Class() : AIEnemyClass::None;
}

bool AIEnemy::IsAlive() const {
    const session::CharacterHealth* health = Health();
    return gameObject()->ActiveInHierarchy() && health && health->Value() > 0;
}

std::vector<AIBaseAttack*> AIEnemy::Attacks() const {
    std::vector<AIBaseAttack*> attacks;
    for (const Ref<AIBaseAttack>& attack : _attacks)
        if (attack) attacks.push_back(attack.Get());
    return attacks;
}

void AIEnemy::SetParts(AIHealthTrigger* warning, AIHealthTrigger* attack, AIBaseAttackSelector* selector,
                       AIBaseFollow* follow, std::vector<AIBaseAttack*> attacks) {
    _warningTrigger.Reset(warning);
    _attackTrigger.Reset(attack);
    _attackSelector.Reset(selector);
    _follow.Reset(follow);
    _attacks.clear();
    for (AIBaseAttack* a : attacks) _attacks.emplace_back(a);
}

void AIEnemy::SetDrop(AIEnemyDropBase* drop) {
    _drop.Reset(drop);
}

void AIEnemy::Initialize(Vector3 position, Quaternion rotation, bool spawned) {
    Character::Initialize(position, rotation, spawned);
    if (spawned && !_spawnVfx.empty()) PlaySfx(AudioClips::Find(_spawnVfx));
    if (_spawnShake != session::GameplayCamera::ShakeType::None)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
            camera->DoShake(_spawnShake, 1);
    // An enemy comes back from the pool with the state of its last life, so the frozen flag and
    // the stopped animator are cleared here directly. Freze(false) would also restart the
    // behaviour.
    ResetDebuf();
    const settings::EnemyDescriptor* descriptor = Descriptor();
    if (descriptor && _warningTrigger) _warningTrigger->SetRadius(descriptor->TriggerRadius());
    if (descriptor && _threatTrigger) _threatTrigger->SetRadius(descriptor->TriggerRadius());
    if (session::CharacterHealth* health = Health()) {
        // Health is set for the session's level before the bar is shown.
        if (descriptor) health->SetParameters(descriptor->GetHealth(EnemyLevelIndex()));
        if (_showHealthBarOnInitialize) health->ShowHealthBar();
    }
    _threatPoint.reset();
    Triggered = false;
    WalkMotion();
    // A freeze routine left from the last life must not go on running in this one.
    if (_frezeRoutine.IsRunning()) StopRoutine(_frezeRoutine);
}

bool AIEnemy::StepAsideFrom(Vector3 other, float otherRadius) {
    NavMeshAgent* agent = Agent();
    if (!agent || !agent->isOnNavMesh()) return false;
    // Both bodies are treated as circles on the ground: radii of 0.5 and 0.4 touch at 0.9, and
    // from that distance on nothing is moved.
    const float touching = agent->radius() + otherRadius;
    const auto apart = [&] {
        Vector3 offset = GetTransform().Position() - other;
        offset.y = 0;
        return offset;
    };
    const Vector3 offset = apart();
    const float distance = offset.Magnitude();
    if (distance >= touching) return false;
    // Dividing by a distance near zero would give no usable direction, hence the switch to the
    // enemy's own facing.
    Vector3 back = distance > kSeparationEpsilon ? offset / distance : -GetTransform().Forward();
    back.y = 0;
    // A facing that points straight up or down vanishes once flattened; the world's back direction
    // then serves, so there is always a way to try.
    if (back.Magnitude() <= kSeparationEpsilon) back = Vector3::back;
    back = back.Normalized();
    const Vector3 start = GetTransform().Position();
    // Straight back first, then turning further from it each way in eighths of a turn.
    for (const float degrees : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
        const Vector3 way = Quaternion::Euler(0, degrees, 0) * back;
        // From the other body's centre out to touching, so every way clears it by the same margin.
        const float along = Vector3::Dot(offset, way);
        // Splits the offset into a part along the way and a part across it, then solves the right
        // triangle for the travel. With the other body at the origin, this one at x = 0.3 and
        // touching at 1, straight back needs 1 - 0.3 + 0.05 = 0.75 and ends at 1.05. The opposite
        // way has along = -0.3 and needs 1.35, passing over the centre to end at -1.05.
        const float across = (offset - way * along).Magnitude();
        // Keeps the value under the root positive.
        if (across >= touching) continue;
        const float reach = std::sqrt(touching * touching - across * across) - along + kSeparationMargin;
        Move(way * reach);
        // The move may have been cut short by the edge of the mesh, so the distance really gained
        // is measured instead of assumed.
        if (apart().Magnitude() >= touching) return true;
        // The next way is computed from the original offset, so the enemy has to stand at its
        // start again; this also leaves it unmoved when every way fails.
        Warp(start);
    }
    return false;
}

void AIEnemy::AddThreatPoint(Vector3 position, bool sendAlly) {
    _threatPoint = position;
    if (sendAlly) SendThreatPointToAlly(position);
}

void AIEnemy::SendThreatPointToAlly(Vector3 position) {
    if (!_allyTrigger) return;
    // Allies get the point with sendAlly false, so an alarm travels one step only. Two mates in
    // each other's triggers would otherwise call each other without end.
    for (AIEnemy* ally : scene::Helpers::GetVisible(GetTransform(), _allyTrigger->Targets))
        if (ally && ally != this) ally->AddThreatPoint(position, false);
}

void AIEnemy::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void AIEnemy::PlaySfx(const AudioClipPtr& clip) {
    if (_audioSource && clip) scene::FeedbacksLibrary::PlayOneShotSfx(_audioSource.Get(), clip);
}

void AIEnemy::Awake() {
    Character::Awake();
    if (_skinSelector) _skinSelector->Initialize();
    if (!_skipSpawnDeath) AIEnemyDeath::PreLoad(Type());
}

void AIEnemy::OnEnable() {
    // Select keeps an attack that is still chosen, so one left from before the enemy was disabled
    // has to be dropped here.
    if (_attackSelector) _attackSelector->Clear();
    Character::OnEnable();
}

void AIEnemy::OnDisable() {
    Character::OnDisable();
    _disabled.Invoke(*this);
}

void AIEnemy::OnAttacked(session::DamageSource* attacker) {
    _lastAttacker.Reset(attacker);
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (attacker) {
        // The attacker's position becomes the threat even if the enemy never saw who hit it, and
        // the allies in sight learn of it too. A hit without an attacker leaves the known threat
        // alone.
        AddThreatPoint(attacker->GetTransform().Position(), true);
        // The side's Id tells the hero's hits: the attacker id only names killers for analytics, and an
        // unset one falls back to a type name, so the hero's would never read "Player".
        if (gameSettings && !gameSettings->AutoChargeAbility() &&
            attacker->Id() == session::DamageSource::Player)
            if (auto save = storage::SaveGroup<storage::SaveInventoryMembers>())
                save->SetAbilityCharge(save->AbilityCharge() + gameSettings->AbilityChargeStep());
    }
    if (gameSettings && gameSettings->AttackedEnemyPushOff() && gameObject()->ActiveInHierarchy())
        StartRoutine(AttackedRoutine(Ref<session::DamageSource>(attacker)));
    Character::OnAttacked(attacker);
}

void AIEnemy::OnDebufStarted(session::DamageSource* /*source*/, session::DamageType damageType) {
    if (damageType == session::DamageType::Ice) Freze(true);
}

void AIEnemy::OnDebufCompleted(session::DamageType damageType) {
    if (damageType == session::DamageType::Ice) Freze(false);
}

void AIEnemy::Freze(bool value) {
    // A second ice debuff on a frozen enemy changes nothing, so the behaviour is stopped and
    // restarted once per freeze.
    if (value == _frozen) return;
    _frozen = value;
    SetAnimatorSpeed(value ? 0.0f : 1.0f);
    // Aiming the agent at its own position ends the walk in progress; stopping the behaviour alone
    // would leave the agent its old destination.
    StopAgent();
    if (value) {
        if (!_frezeRoutine.IsRunning() && gameObject()->ActiveInHierarchy())
            _frezeRoutine = StartRoutine(FrezeRoutine());
        StopBehaviourRoutine();
    } else {
        // The freeze routine ends before the behaviour restarts, so the two do not run the enemy
        // together.
        if (_frezeRoutine.IsRunning()) StopRoutine(_frezeRoutine);
        RestartBehaviourRoutine();
    }
}

void AIEnemy::ResetDebuf() {
    _frozen = false;
    SetAnimatorSpeed(1.0f);
}

void AIEnemy::SetAnimatorSpeed(float speed) {
    if (scene::CharacterAnimator* animator = Animator())
        if (wf::Animator* engineAnimator = animator->GetAnimator()) engineAnimator->SetSpeed(speed);
}

void AIEnemy::StopAgent() {
    if (NavMeshAgent* agent = Agent()) agent->SetDestination(GetTransform().Position());
}

void AIEnemy::WalkMotion() {
    if (const settings::EnemyDescriptor* descriptor = Descriptor())
        SetMotionParameters(descriptor->Speed(), descriptor->Acceleration());
}

}  // namespace wf::creatures
