/*
 * Drives the special enemies mostly through coroutines that advance frame by frame or wait on
 * timers. The building loops over its single attack for as long as its routine runs; the tower
 * replaces only the wind-up of the default attack, while the cast and the mage replace its whole
 * cycle. Attack cycles receive their period from the caller and check the current target again as
 * they go, because it can vanish during any wait. The battle trigger works from events instead,
 * switching HUD, health bar and music as the hero comes and goes and when the enemy dies.
 */
#include "creatures/enemies/SpecialEnemies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "creatures/ai/AIStorage.h"
#include "creatures/combat/BaseProjectile.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"
#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

namespace {

// The shortest wait a wind-up takes, so that a zero time still divides.
constexpr float kSmallestTime = std::numeric_limits<float>::denorm_min();

// Drops the height, so that headings and distances are measured on the ground plane and turning
// toward a target never pitches the body.
Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0, v.z);
}

}  // namespace

// ---- the enemy building ----

const settings::EnemyDescriptor* EnemyBuilding::Descriptor() {
    // The record is looked up once and kept; while settings or record are missing the pointer
    // stays null and the next call tries again.
    if (!_descriptor)
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
            _descriptor = gameSettings->GetEnemyDescriptor(Type());
    return _descriptor;
}

Vector3 EnemyBuilding::GetTargetPoint(const Transform& /*source*/) {
    return GetTransform().Position();
}

std::vector<session::CharacterHealth*> EnemyBuilding::VisibleTargetsToAttack() {
    if (!_trigger) return {};
    return scene::Helpers::GetVisible(GetTransform(), _trigger->Targets);
}

void EnemyBuilding::Awake() {
    EntityBase::Awake();
    const settings::EnemyDescriptor* descriptor = Descriptor();
    // Without a record the trigger radius and the health keep whatever they had; the building is
    // not disabled.
    if (!descriptor) {
        Debug::LogError("EnemyBuilding '" + gameObject()->Name() +
                        "': the settings have no record of its type");
        return;
    }
    if (_trigger) _trigger->SetRadius(descriptor->TriggerRadius());
    if (session::CharacterHealth* health = Health()) {
        session::GameSession* session = session::GameSession::Instance();
        // With no session the health is that of level index 0.
        health->SetParameters(descriptor->GetHealth(session ? session->EnemyLevelIndex() : 0));
    }
}

void EnemyBuilding::OnEnable() {
    if (_trigger) RestartAttackRoutine();
}

void EnemyBuilding::RestartAttackRoutine() {
    // The old cycle is stopped first, so that two of them never fire side by side; on an inactive
    // object none is started in its place.
    if (_attackRoutine.IsRunning()) StopRoutine(_attackRoutine);
    if (gameObject()->ActiveInHierarchy()) _attackRoutine = StartRoutine(AttackRoutine());
}

Routine EnemyBuilding::AttackRoutine() {
    // The period is read once per routine, one second without a record; a changed record takes
    // effect only after RestartAttackRoutine.
    const settings::EnemyAttackDescriptor* record = _attack ? _attack->Descriptor() : nullptr;
    const float period = record ? record->Period() : 1.0f;
    while (true) {
        // Idle polling: a target that enters during this wait is noticed up to one period later.
        if (!_trigger || _trigger->Targets.empty() || !_attack) {
            co_await WaitForSeconds{std::max(period, kSmallestTime)};
            continue;
        }
        _attack->PrepareToAttack();
        Routine cycle = _attack->AttackRoutine(period);
        co_await std::move(cycle);
        // A cycle without a target ends at once; the next frame tries again.
        co_await NextFrame{};
    }
}

void EnemyBuilding::OnKilled(session::DamageSource* killer, bool respawnAtNearest) {
    EntityBase::OnKilled(killer, respawnAtNearest);
    const session::Location* location = session::Location::Instance();
    // The intro scene's buildings leave no loot. A missing location does not block the drop.
    if (location && location->IsIntroScene()) return;
    if (economy::ResourceEnemyDropController* drops = economy::ResourceEnemyDropController::Instance())
        drops->DropContents(GetTransform().Position(), KillDropPlacement);
}

// ---- the tower ----

float AITowerAttack::BarrelTilt(Vector3 towerPosition, Vector3 targetPosition) const {
    // For a tower at the origin and a target at (0, 1, 4) the angle between (0, 0, -4) and (0, -1,
    // -4) is about 14 degrees. A target at (0, 3, 4) gives about 37, which the default limit cuts
    // to 30.
    const Vector3 away = towerPosition - targetPosition;
    const Vector3 flat = Flat(away);
    // A target straight above or below has no flat direction to normalize, so the barrel stays
    // level.
    if (flat.Magnitude() < 1e-6f || away.Magnitude() < 1e-6f) return 0;
    return std::min(Vector3::Angle(flat.Normalized(), away.Normalized()), _maxBarrelAngle);
}

Routine AITowerAttack::WaitForStartAttack(float time) {
    // Keeps the division below defined: with a time of 0 the first frame of nonzero length carries
    // progress far past 1 and ends the loop after one pass, and a frame of zero length gives 0
    // instead of 0/0.
    time = std::max(time, kSmallestTime);
    if (!_currentTarget) co_return;
    Transform* tower = _tower.Get();
    Transform* barrel = _barrel.Get();
    // The start rotations are taken once, while the end rotations are worked out anew each frame,
    // so the blend still lands on a target that moves. The barrel turns in its parent's space, the
    // tower in world space.
    const Quaternion barrelStart = barrel ? barrel->LocalRotation() : Quaternion::identity;
    const Quaternion towerStart = tower ? tower->Rotation() : Quaternion::identity;
    float progress = 0;
    // If the target vanishes midway, the wind-up ends early and the tower stays partly turned.
    while (progress < 1 && _currentTarget) {
        progress += Time::DeltaTime() / time;
        const Vector3 towerPosition = tower ? tower->Position() : GetTransform().Position();
        const Vector3 targetPosition = _currentTarget->GetTransform().Position();
        const float tilt = BarrelTilt(towerPosition, targetPosition);
        if (barrel)
            barrel->SetLocalRotation(
                Quaternion::Slerp(barrelStart, Quaternion::AngleAxis(-tilt, Vector3::right), progress));
        // The tower's forward axis ends pointing from the target toward the tower.
        const Vector3 flat = Flat(towerPosition - targetPosition);
        // With the target right above the tower there is no heading to look along, so the last
        // rotation is kept.
        if (tower && flat.Magnitude() > 1e-6f)
            tower->SetRotation(
                Quaternion::Slerp(towerStart, Quaternion::LookRotation(flat.Normalized()), progress));
        co_await NextFrame{};
    }
}

// ---- cast and chase ----

void CastAndChaseAttack::SetParameters() {
    AIDefaultAttack::SetParameters();
    if (BaseDamageZone* zone = _damageZone.Get()) {
        // The zone stays off until a cast's wind-up is over; AttackRoutine switches it on and off
        // again around the motion.
        zone->Activate(false);
        zone->SetDamage(GetDamage());
        zone->SetDebuf(GetDebuf());
        if (IEnemy* owner = Attacker()) zone->SetAttacker(owner->Health());
    }
}

Routine CastAndChaseAttack::AttackRoutine(float period) {
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    const float startTime = descriptor ? descriptor->StartTime() : 0.0f;
    for (int cast = 0; cast < _attackCount; ++cast) {
        period = std::max(period, kSmallestTime);
        // The target is checked anew for each cast, and a cast without one costs just a frame.
        // Each cast gets the full period: three casts with a period of 2 last about three times
        // the wind-up plus 2.2 seconds.
        if (_currentTarget) {
            BeginAttackEnemy();
            Routine windUp = WaitForStartAttack(startTime);
            co_await std::move(windUp);
            // The damage zone opens only after the wind-up, which gives the hero that time to get
            // away.
            if (_damageZone) _damageZone->Activate(true);
            if (_damageVfx) _damageVfx->Play();
            Routine motion = MotionRoutine(period);
            co_await std::move(motion);
            if (_damageVfx) _damageVfx->Stop();
            if (_damageZone) _damageZone->Activate(false);
            if (IEnemy* owner = Attacker())
                if (scene::CharacterAnimator* animator = owner->Animator())
                    animator->DoCharacterAction(scene::CharacterAction::Empty);
            co_await WaitForSeconds{0.2f};
        }
        co_await NextFrame{};
    }
}

Routine CastAndChaseAttack::MotionRoutine(float period) {
    // The owner may be an enemy that cannot walk, such as an EnemyBuilding. Follow and Direct then
    // move nothing, but the period still runs out.
    auto* enemy = dynamic_cast<AIEnemy*>(Attacker());
    Transform& transform = GetTransform();
    if (_motionType == MotionType::Stand) {
        co_await WaitForSeconds{period};
        co_return;
    }
    Vector3 velocity;
    if (_motionType == MotionType::Direct && _currentTarget) {
        const settings::EnemyAttackDescriptor* descriptor = Descriptor();
        const float reach = descriptor ? descriptor->Radius() : 0.0f;
        // The heading is fixed when the motion starts, so a target can sidestep the charge. With a
        // reach of 5 and a period of 2 the speed is 5 / 2 * 1.2 = 3 units a second, about 6 units
        // in all, a fifth beyond the reach.
        velocity = (_currentTarget->GetTransform().Position() - transform.Position()).Normalized() * reach /
                   period * 1.2f;
        // The walking path is dropped because this motion sets the position directly.
        if (enemy) enemy->ResetPath();
    }
    float progress = 0;
    float nextTenth = 0;
    while (progress < 1) {
        progress += Time::DeltaTime() / period;
        switch (_motionType) {
            case MotionType::Follow:
                // The destination is renewed on the first pass and then about every tenth of the
                // period, not each frame; with a period of 2 that is every 0.2 seconds. After a
                // long frame the threshold catches up by one tenth per frame.
                if (progress >= nextTenth) {
                    nextTenth += 0.1f;
                    if (enemy && _currentTarget)
                        enemy->SetDestination(_currentTarget->GetTransform().Position());
                }
                break;
            case MotionType::Aim:
                if (_currentTarget) {
                    // Turns by at most _aimSpeed degrees a second: at the default 45 a period of 2
                    // covers a quarter turn, so a fast target can outrun the aim.
                    const Vector3 toward =
                        Flat(_currentTarget->GetTransform().Position() - transform.Position());
                    if (toward.Magnitude() > 1e-5f)
                        transform.SetRotation(Quaternion::RotateTowards(
                            transform.Rotation(), Quaternion::LookRotation(toward.Normalized()),
                            _aimSpeed * Time::DeltaTime()));
                }
                break;
            case MotionType::Direct:
                if (enemy)
                    enemy->GetTransform().SetPosition(enemy->GetTransform().Position() +
                                                      velocity * Time::DeltaTime());
                break;
            case MotionType::Stand:
                break;
        }
        co_await NextFrame{};
    }
}

// ---- the evil mage ----

Routine EvilMageBossAttack::AttackRoutine(float period) {
    if (!_currentTarget) {
        // Waiting out the period keeps a caller that loops over this routine from starting it
        // again at once.
        co_await WaitForSeconds{std::max(period, 0.0f)};
        co_return;
    }
    BeginAttackEnemy();
    // The aim is awaited to its end, so the heading read below is the one the mage has after
    // aiming.
    if (BaseAimMultyLine* lines = _aimMultyLine.Get()) {
        Routine aim = lines->BeginAttack(0.5f);
        co_await std::move(aim);
    }
    // Read once, so that all volleys leave along the same rays even if the mage turns meanwhile.
    const float base = GetTransform().Rotation().EulerAngles().y * 3.14159265f / 180.0f;
    for (int volley = 0; volley < kVolleys; ++volley) {
        // The six steps of 60 degrees close the circle, and k = 6 fires straight ahead. With the
        // mage facing 90 degrees, k = 1 fires at 150 degrees, along (0.5, 0, -0.87).
        for (int k = kShotsPerVolley; k >= 1; --k) Shoot(base + static_cast<float>(k) * kStarStep);
        // Each volley's second is taken off the period: a period of 5 leaves 2 seconds of rest at
        // the end, while one under 3 leaves none and the volleys still take their 3 seconds.
        period -= 1;
        co_await WaitForSeconds{1};
    }
    co_await WaitForSeconds{std::max(period, 0.0f)};
}

void EvilMageBossAttack::Shoot(float angle) {
    session::CharacterHealth* target = _currentTarget.Get();
    const settings::EnemyAttackDescriptor* descriptor = Descriptor();
    // A target lost between volleys silences the remaining shots, but the cycle keeps its timing.
    if (!target || !descriptor) return;
    // The angle runs from the z axis toward the x axis, matching the yaw it was built from.
    const Vector3 direction(std::sin(angle), 0, std::cos(angle));
    const Vector3 start = _bulletAnchor ? _bulletAnchor->Position() : GetTransform().Position();
    // The mage's shots never carry the record's debuff.
    BaseProjectile::Create(descriptor->Projectile(), Attacker() ? Attacker()->Health() : nullptr, target,
                           start, direction, GetDamage(), false, nullptr);
}

// ---- the storage visitor ----

Routine AISurfaceEnemy::BehaviourRoutine() {
    while (true) {
        // Gathered anew each round, since storages fill and empty while the creature walks.
        std::vector<AIStorage*> ready;
        for (AIStorage* storage : AIStorage::GetInstances())
            if (storage->ContainsResources()) ready.push_back(storage);
        if (ready.empty()) {
            co_await WaitForSeconds{1};
            continue;
        }
        // The result indexes the vector, so the range's upper bound has to be exclusive.
        AIStorage* storage =
            ready[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ready.size())))];
        const Vector3 point = storage->GetTargetPoint(GetTransform());
        SetDestination(point);
        // Leaves a frame between setting the destination and the first arrival test.
        co_await NextFrame{};
        // The arrival flag alone is not enough: the creature must also stand within one unit of
        // the point. The point is captured by value and the storage is not touched again, so it
        // may empty or vanish during the walk.
        WaitUntil arrived{[this, point] {
            return IsTargetArrived() && Vector3::Distance(GetTransform().Position(), point) <= 1.0f;
        }};
        co_await std::move(arrived);
        co_await WaitForSeconds{3};
    }
}

// ---- the dummy ----

void DummyEnemy::OnEnable() {
    if (session::CharacterHealth* health = _characterHealth.Get()) health->SetParameters(kHealth);
}

// ---- the boss fight trigger ----

void EnemyBattleTrigger::Awake() {
    // The handler captures this trigger, so the connection is kept in a member beside it.
    if (AIEnemy* enemy = _enemy.Get())
        _enemyKilled = enemy->Killed.Connect([this](AIEnemy&) { OnEnemyKilled(); });
}

void EnemyBattleTrigger::StartFight(bool on) {
    // Switches the display only; music and the killed flag are left to the callers. It is also
    // called with false when no fight is on, so switching off has to be harmless when repeated.
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->ShowGameGroup(!on, 0);
    if (AIEnemy* enemy = _enemy.Get())
        if (session::CharacterHealth* health = enemy->Health()) {
            if (on)
                health->ShowHealthBar();
            else
                health->HideHealthBar();
        }
    if (session::GameSession* session = session::GameSession::Instance())
        session->SetCanvasGroupsAlpha(on ? 0 : 1);
}

void EnemyBattleTrigger::OnBeginInteraction(session::PlayerCharacter& /*player*/) {
    // Once the enemy is dead, coming near again no longer hides the HUD.
    if (!_killed) StartFight(true);
    if (!_triggered)
        if (session::Location* location = session::Location::Instance()) location->StartCombatMusic();
}

void EnemyBattleTrigger::OnEndInteraction(session::PlayerCharacter& /*player*/) {
    if (!_killed) StartFight(false);
}

void EnemyBattleTrigger::OnEnemyKilled() {
    StartFight(false);
    // The level music returns with the kill, not when the hero merely walks away.
    if (session::Location* location = session::Location::Instance()) location->StartLevelMusic();
    // The flag is serialized, so a trigger loaded with it set does not open the fight display
    // again.
    _killed = true;
}

void EnemyBattleTrigger::OnDisable() {
    BehaviourTrigger::OnDisable();
    // Brings the HUD back when the trigger is switched off with the hero still inside, whether or
    // not an end of interaction was reported.
    StartFight(false);
}

}  // namespace wf::creatures

// These seven types are registered here; RegisterEnemyComponents does not list them.
WF_COMPONENT(wf::creatures::EnemyBuilding, "EnemyBuilding");
WF_COMPONENT(wf::creatures::AITowerAttack, "AITowerAttack");
WF_COMPONENT(wf::creatures::CastAndChaseAttack, "CastAndChaseAttack");
WF_COMPONENT(wf::creatures::EvilMageBossAttack, "EvilMageBossAttack");
WF_COMPONENT(wf::creatures::AISurfaceEnemy, "AISurfaceEnemy");
WF_COMPONENT(wf::creatures::DummyEnemy, "DummyEnemy");
WF_COMPONENT(wf::creatures::EnemyBattleTrigger, "EnemyBattleTrigger");
