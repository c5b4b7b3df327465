#include "creatures/enemies/AIEnemy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "creatures/enemies/AIEnemyDeath.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "economy/pickups/XPResource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"
#include "services/localization/LocalizationService.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::creatures {

namespace {

AIEnemy::RespawnStarter& RespawnStarterSource() {
    static AIEnemy::RespawnStarter starter;
    return starter;
}

AIEnemy::Announcer& AnnouncerSource() {
    static AIEnemy::Announcer announcer;
    return announcer;
}

// The localized text of the key in capitals; empty when there is none (or the service is not ready).
std::string UpperCasedText(const std::string& key) {
    std::string text;
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (!localization.HasLocalizedString(key)) return {};
        text = localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        return {};
    }
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? std::string() : text;
}

int EnemyLevelIndex() {
    session::GameSession* session = session::GameSession::Instance();
    return session ? session->EnemyLevelIndex() : 0;
}

}  // namespace

void AIEnemy::SetRespawnStarter(RespawnStarter starter) {
    RespawnStarterSource() = std::move(starter);
}

void AIEnemy::SetAnnouncer(Announcer announcer) {
    AnnouncerSource() = std::move(announcer);
}

const settings::EnemyDescriptor* AIEnemy::Descriptor() {
    if (!_descriptor)
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
            _descriptor = gameSettings->GetEnemyDescriptor(Type());
    return _descriptor;
}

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
    // Waits for the enemy sounds: the spawn sound played when spawned.
    if (_spawnShake != session::GameplayCamera::ShakeType::None)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
            camera->DoShake(_spawnShake, 1);
    ResetDebuf();
    const settings::EnemyDescriptor* descriptor = Descriptor();
    if (descriptor && _warningTrigger) _warningTrigger->SetRadius(descriptor->TriggerRadius());
    if (session::CharacterHealth* health = Health()) {
        if (descriptor) health->SetParameters(descriptor->GetHealth(EnemyLevelIndex()));
        if (_showHealthBarOnInitialize) health->ShowHealthBar();
    }
    _threatPoint.reset();
    Triggered = false;
    WalkMotion();
    if (_frezeRoutine.IsRunning()) StopRoutine(_frezeRoutine);
}

void AIEnemy::AddThreatPoint(Vector3 position, bool sendAlly) {
    _threatPoint = position;
    if (sendAlly) SendThreatPointToAlly(position);
}

void AIEnemy::SendThreatPointToAlly(Vector3 position) {
    if (!_allyTrigger) return;
    for (AIEnemy* ally : scene::Helpers::GetVisible(GetTransform(), _allyTrigger->Targets))
        if (ally && ally != this) ally->AddThreatPoint(position, false);
}

void AIEnemy::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void AIEnemy::Awake() {
    Character::Awake();
    // Waits for the random object selector: a random skin picked once per enemy object.
    if (!_skipSpawnDeath) AIEnemyDeath::PreLoad(Type());
}

void AIEnemy::OnEnable() {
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
        AddThreatPoint(attacker->GetTransform().Position(), true);
        if (gameSettings && !gameSettings->AutoChargeAbility() &&
            attacker->AttackerId() == session::DamageSource::Player)
            if (auto save = storage::SaveGroup<storage::SaveInventoryMembers>())
                save->SetAbilityCharge(save->AbilityCharge() + gameSettings->AbilityChargeStep());
    }
    if (gameSettings && gameSettings->AttackedEnemyPushOff() && gameObject()->ActiveInHierarchy())
        StartRoutine(AttackedRoutine(Ref<session::DamageSource>(attacker)));
    Character::OnAttacked(attacker);
}

void AIEnemy::OnKilled(session::DamageSource* attacker, bool respawnAtNearestPoint) {
    Character::OnKilled(attacker, respawnAtNearestPoint);
    const AIEnemyType type = Type();
    const AIEnemyClass enemyClass = Class();
    const bool boss = enemyClass == AIEnemyClass::Boss;
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    const session::Location* location = session::Location::Instance();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();

    if (boss) {
        if (save) save->SetKilledBossCount(save->KilledBossCount() + 1);
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
            camera->DoShake(session::GameplayCamera::ShakeType::Default, 1);
        // Waits for the HUD announcer: it installs the announcer that shows this text.
        if (const Announcer& announcer = AnnouncerSource()) {
            const std::string text = UpperCasedText(kDefeatedKey);
            if (!text.empty()) announcer(text, kDefeatedAnnouncementTime);
        }
        // Waits for the raid context of the location: in arenas the boss-completed analytics event.
    }
    if (save) save->AddEnemyKilled(type, enemyClass);

    if (!location || !location->IsIntroScene()) {
        const int xp = gameSettings ? gameSettings->GetEnemyKillXP(enemyClass) : 0;
        if (xp > 0) economy::XPResource::Create(xp, position);
        if (!boss && gameSettings && gameSettings->RespawnEnemyTime() > 0 && location &&
            location->IsBattleZone() && !location->IsDistantIsland())
            if (const RespawnStarter& starter = RespawnStarterSource())
                starter(type, gameSettings->RespawnEnemyTime(), position, rotation);
        if (!_disableDrop)
            if (auto* drop = dynamic_cast<AIEnemyDropBase*>(_drop.Get())) drop->Drop(enemyClass);
    }

    session::CharacterHealth* health = Health();
    if (health && health->ActiveInDeath()) {
        StopInternalRoutines();
        StopBehaviourRoutine();
        SetEnabled(false);
        health->SetEnabled(false);
        if (_collider) _collider->SetEnabled(false);
        if (scene::CharacterAnimator* animator = Animator())
            animator->DoCharacterAction(scene::CharacterAction::Death);
        if (_warningTrigger) _warningTrigger->gameObject()->SetActive(false);
        if (_attackTrigger) _attackTrigger->gameObject()->SetActive(false);
    } else {
        Destroy();
    }

    if (!_skipSpawnDeath) AIEnemyDeath::Create(type, 0, transform, false, {});
}

void AIEnemy::OnDebufStarted(session::DamageSource* /*source*/, session::DamageType damageType) {
    if (damageType == session::DamageType::Ice) Freze(true);
}

void AIEnemy::OnDebufCompleted(session::DamageType damageType) {
    if (damageType == session::DamageType::Ice) Freze(false);
}

void AIEnemy::Freze(bool value) {
    if (value == _frozen) return;
    _frozen = value;
    SetAnimatorSpeed(value ? 0.0f : 1.0f);
    StopAgent();
    if (value) {
        if (!_frezeRoutine.IsRunning() && gameObject()->ActiveInHierarchy())
            _frezeRoutine = StartRoutine(FrezeRoutine());
        StopBehaviourRoutine();
    } else {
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

Routine AIEnemy::BehaviourRoutine() {
    _initialPosition = GetTransform().Position();
    _initialRotation = GetTransform().Rotation();
    for (;;) {
        _lastAttacker.Reset(nullptr);
        if (_attackSelector) _attackSelector->Select();
        WalkMotion();

        Routine idle = Conditional([this] { return !HasThreats() && !HasVisibleTargets() && HasIdleState; },
                                   [this] { return MoveToInitialPoint(); });
        co_await std::move(idle);
        Routine inspection = Conditional([this] { return HasThreats() && !HasVisibleTargets(); },
                                         [this] { return InspectThreat(); });
        co_await std::move(inspection);
        Routine follow = Conditional([this] { return HasVisibleTargets() && !CanAttackTarget(); },
                                     [this] { return FollowTarget(); });
        co_await std::move(follow);
        Routine attack = AttackTarget();
        co_await std::move(attack);

        const settings::EnemyDescriptor* descriptor = Descriptor();
        AIBaseAttack* selected = _attackSelector ? _attackSelector->Attack() : nullptr;
        const settings::EnemyAttackDescriptor* attackDescriptor = selected ? selected->Descriptor() : nullptr;
        if ((descriptor && descriptor->RunAwayIfDamaged() && _lastAttacker) ||
            (attackDescriptor && attackDescriptor->RunAwayAfterAttack())) {
            Routine runAway = RunAway();
            co_await std::move(runAway);
        }
        if (_attackSelector) _attackSelector->Clear();
        co_await NextFrame{};
    }
}

Routine AIEnemy::MoveToInitialPoint() {
    WalkMotion();
    Routine move = MoveTo(_initialPosition, {});
    co_await std::move(move);
}

Routine AIEnemy::InspectThreat() {
    Triggered = true;
    while (_threatPoint) {
        WalkMotion();
        Routine move = MoveTo(*_threatPoint, {});
        co_await std::move(move);
        _threatPoint.reset();
    }
}

Routine AIEnemy::FollowTarget() {
    Triggered = true;
    while (HasVisibleTargets()) {
        session::CharacterHealth* target =
            scene::Helpers::GetNearest(GetTransform(), _warningTrigger->Targets);
        if (target && _follow) {
            const Vector3 start = target->GetTransform().Position();
            SendThreatPointToAlly(start);
            Ref<session::CharacterHealth> followed(target);
            auto last = std::make_shared<Vector3>(start);
            Routine chase = _follow->FollowRoutine([followed, last] {
                if (followed) *last = followed->GetTransform().Position();
                return *last;
            });
            co_await std::move(chase);
        }
        co_await NextFrame{};
    }
}

Routine AIEnemy::AttackTarget() {
    AIBaseAttack* attack = _attackSelector ? _attackSelector->Attack() : nullptr;
    if (!CanAttackTarget() || !attack) {
        co_await NextFrame{};
        co_return;
    }
    Triggered = true;
    StopAgent();
    attack->PrepareToAttack();
    const settings::EnemyAttackDescriptor* descriptor = attack->Descriptor();
    Routine cycle = attack->AttackRoutine(descriptor ? descriptor->Period() : 0.0f);
    co_await std::move(cycle);
}

Routine AIEnemy::RunAway() {
    const settings::EnemyDescriptor* descriptor = Descriptor();
    Vector3 direction = scene::Helpers::GetRandomDirectionXZ();
    direction.y = 0;
    if (direction.Magnitude() > 1e-5f) direction = direction.Normalized();
    const float speed = descriptor ? descriptor->RunSpeed() : 0.0f;
    NavMeshAgent* agent = Agent();
    const float turnRate = (agent ? agent->angularSpeed() : 0.0f) * std::numbers::pi_v<float> / 180.0f;
    const float radius = descriptor ? descriptor->TriggerRadius() : 0.0f;
    const float duration =
        std::max(speed > 0 ? radius * kRunAwayShare / speed : 0.0f, std::numeric_limits<float>::denorm_min());
    ResetPath();
    float progress = 0;
    Transform& transform = GetTransform();
    while (progress < 1) {
        const float dt = Time::DeltaTime();
        progress += dt / duration;
        Move(direction * speed * dt);
        if (direction.Magnitude() > 1e-5f)
            transform.SetRotation(
                Quaternion::RotateTowards(transform.Rotation(), Quaternion::LookRotation(direction),
                                          turnRate * dt * 180.0f / std::numbers::pi_v<float>));
        if (progress >= 1) break;
        co_await NextFrame{};
    }
}

Routine AIEnemy::AttackedRoutine(Ref<session::DamageSource> attacker) {
    Triggered = true;
    StopBehaviourRoutine();
    Transform& transform = GetTransform();
    Vector3 direction;
    if (attacker) {
        direction = transform.Position() - attacker->GetTransform().Position();
        direction = direction.Magnitude() > 1e-5f ? direction.Normalized() : Vector3{};
    } else {
        direction = -transform.Forward();
    }
    float t = 0;
    for (;;) {
        const float dt = Time::DeltaTime();
        t += dt;
        Move(direction * kPushOffSpeed * dt);
        if (t >= kPushOffTime) break;
        co_await NextFrame{};
    }
    RestartBehaviourRoutine();
}

Routine AIEnemy::FrezeRoutine() {
    session::CharacterHealth* health = Health();
    if (!health) co_return;
    const Color color = health->GetHitColor(session::DamageType::Ice);
    for (;;) {
        if (session::CharacterHealth* h = Health()) h->Flash(0.5f, color);
        co_await NextFrame{};
    }
}

}  // namespace wf::creatures

WF_COMPONENT_REGISTRATION(wf::creatures::AIEnemy);

WF_COMPONENT_REGISTRATION(wf::creatures::AIEnemyTrigger);
