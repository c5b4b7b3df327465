/*
 * Carries out ability attacks, from taking an instance out of the factory to its hits and its end.
 * Create first ties the instance to its attacker, which sets position, rotation and parent, and
 * then initialises it: the base part loads the descriptor, the debuf and the weapon, and the
 * derived part fires projectiles or starts a routine. Damage, time and count are descriptor values
 * scaled by the boosts in GameplayData. While an attack runs, its type stands in the attacker's
 * ActiveAbilityAttacks, and Destroy takes it out again. A timed effect and a charge pick-up
 * complete the set.
 */
#include "creatures/abilities/AbilityAttack.h"

#include <algorithm>
#include <cmath>

#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/MultyTargetProjectile.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/Enemy.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "session/gameplay/GameplayData.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::creatures {

namespace {

// Takes the boost's accessor as a member pointer, so that every boost shares one fallback: without
// GameplayData the factor is 1 and the descriptor value stays as it is.
float BoostValue(session::GameplayData::BoostValueContainer& (session::GameplayData::*boost)()) {
    session::GameplayData* gameplay = session::GameplayData::Instance();
    return gameplay ? (gameplay->*boost)().Value() : 1.0f;
}

// The point at the centre height of the fighter's collider bounds, below or above its position.
Vector3 AimPoint(session::CharacterHealth& fighter) {
    Vector3 point = fighter.GetTransform().Position();
    // Without a collider the fighter's own position is used unchanged.
    if (auto* collider = fighter.gameObject()->GetComponent<Collider>())
        point.y = collider->bounds().center.y;
    return point;
}

}  // namespace

// ---- the base ----

AbilityAttack* AbilityAttack::Create(AbilityAttackType type, session::DamageSource* attacker) {
    AbilityAttack* ability =
        economy::TakeProduct<AbilityAttackFactory>("AbilityAttack.Create", type, nullptr);
    // The factory may give nothing, so callers must expect null.
    if (!ability) return nullptr;
    // Must come before Initialize: derived versions may fire at once, using the position, the
    // rotation and the damage source's id that are set here.
    ability->SetAttacker(attacker);
    ability->Initialize(type);
    return ability;
}

// Also accepts null: the ability then keeps its place, goes under the factory and is entered in no
// attacker's list.
void AbilityAttack::SetAttacker(session::DamageSource* attacker) {
    _attacker.Reset(attacker);
    Transform& transform = GetTransform();
    if (attacker) {
        transform.SetPosition(attacker->GetTransform().Position());
        transform.SetRotation(attacker->GetTransform().Rotation());
    }
    // Turns toward the nearest visible enemy, replacing the rotation taken from the attacker. With
    // nobody visible that rotation stays.
    if (_rotationToNearestTarget) {
        const auto visible = scene::Helpers::GetVisible(transform, session::Enemy::ActiveEnemies());
        if (session::Enemy* nearest =
                visible.empty() ? nullptr : scene::Helpers::GetNearest(transform, visible)) {
            Vector3 toward = nearest->GetTransform().Position() - transform.Position();
            // Dropping the height keeps the ability upright. An enemy straight above or below
            // leaves almost no vector, which has no direction to normalise, hence the length
            // check.
            toward.y = 0;
            if (toward.Magnitude() > 1e-5f)
                transform.SetRotation(Quaternion::LookRotation(toward.Normalized()));
        }
    }
    // A child moves along with its attacker; any other ability hangs under the factory and does
    // not follow the attacker.
    Transform* parent = nullptr;
    if (_child && attacker)
        parent = &attacker->GetTransform();
    else if (AbilityAttackFactory* factory = AbilityAttackFactory::Instance())
        parent = &factory->GetTransform();
    transform.SetParent(parent, true);
    if (_keepRotation) {
        // Stops a loop left from an earlier call, so that two never run at once.
        if (_keepRotationRoutine.IsRunning()) StopRoutine(_keepRotationRoutine);
        if (gameObject()->ActiveInHierarchy()) _keepRotationRoutine = StartRoutine(KeepRotationRoutine());
    }
    // One entry per running attack, so a type can occur several times; Destroy removes a single
    // one.
    if (attacker) attacker->ActiveAbilityAttacks.push_back(Type());
    // The ability fights for the user's side.
    if (_damageSource && attacker) _damageSource->SetId(attacker->Id());
}

// Undoes, frame after frame, any turn inherited from the parent. The loop has no end of its own
// and runs until Destroy or a new SetAttacker stops it.
Routine AbilityAttack::KeepRotationRoutine() {
    while (true) {
        GetTransform().SetRotation(Quaternion::identity);
        co_await NextFrame{};
    }
}

void AbilityAttack::Initialize(AbilityAttackType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The descriptor may stay null. The getters then return 0, so the attack runs on without
    // damage, time, radius or count.
    _descriptor = gameSettings ? gameSettings->GetAbilityDescriptor(type) : nullptr;
    if (!_descriptor)
        Debug::LogError("AbilityAttack: the settings have no record of the ability " +
                        ser::NameOrNumber(type));
    // Cleared first, so that an ability without a debuf does not keep one from an earlier
    // Initialize.
    _debuf.reset();
    if (_descriptor && _descriptor->Debuf()) {
        const settings::DebufDescriptor& debuf = *_descriptor->Debuf();
        // Builds a new object and leaves the settings record untouched. Only the time is boosted:
        // 4 with a boost of 1.5 becomes 6, while the damage per second stays.
        _debuf = settings::DebufDescriptor::Create(
            debuf._damageType, debuf._time * BoostValue(&session::GameplayData::AbilityDebufTime),
            debuf._damagePerSecond);
    }
    _item.reset();
    if (const auto save = storage::SaveGroup<storage::SaveInventoryMembers>())
        _item = save->GetEquippedItem(settings::EquipmentItemType::Weapon);
    // GetTime reads the descriptor, so this has to follow its lookup.
    if (_selfDestroy) DestroyWithDelay(GetTime() + _selfDestroyDelay);
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlayAbilityAttack(type, GetTransform().Position());
}

// The list entry has to be removed while the attacker is still known, so the reference is cleared
// afterwards and the base class runs last.
void AbilityAttack::Destroy() {
    if (session::DamageSource* attacker = _attacker.Get()) {
        auto& active = attacker->ActiveAbilityAttacks;
        // Erases only the first match, so other running attacks of the same type remain listed.
        if (auto it = std::find(active.begin(), active.end(), Type()); it != active.end()) active.erase(it);
    }
    _attacker.Reset(nullptr);
    if (_keepRotationRoutine.IsRunning()) StopRoutine(_keepRotationRoutine);
    _keepRotationRoutine = {};
    ProductBase::Destroy();
}

float AbilityAttack::GetDamage() const {
    return (_descriptor ? _descriptor->Damage() : 0.0f) *
           BoostValue(&session::GameplayData::AbilityAttackPower);
}

float AbilityAttack::GetTime() const {
    return (_descriptor ? _descriptor->Time() : 0.0f) * BoostValue(&session::GameplayData::AbilityAttackTime);
}

float AbilityAttack::GetRadius() const {
    return _descriptor ? _descriptor->Radius() : 0.0f;
}

// Only two types have a count boost; the others use the descriptor's count unchanged.
int AbilityAttack::GetCount() const {
    const int count = _descriptor ? _descriptor->Count() : 0;
    // The boost is cut to a whole number and never falls below 1: 2.9 counts as 2 and 0.5 as 1. A
    // descriptor count of 3 with a boost of 2.9 gives 6.
    auto times = [](float bonus) { return std::max(1, static_cast<int>(bonus)); };
    switch (Type()) {
        case AbilityAttackType::LightingStrike:
            return count * times(BoostValue(&session::GameplayData::AbilityAttackLightningCount));
        case AbilityAttackType::DeathTurn:
            return count * times(BoostValue(&session::GameplayData::AbilityAttackDeathTurnCount));
        default:
            return count;
    }
}

// ---- one shot ----

void BulletAbilityAttack::Initialize(AbilityAttackType type) {
    // The base goes first in each derived Initialize, because GetDamage, GetDebuf, GetTime and
    // GetCount rely on the descriptor it loads.
    AbilityAttack::Initialize(type);
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position() + Vector3::up * _height + _offset;
    // Used as it stands, without applying the ability's rotation.
    const Vector3 direction = _direction;
    BaseProjectile::Create(_projectileDescriptor, DamageSource(), _targetMask, start + direction * 3, start,
                           direction, GetDamage(), false, GetDebuf());
}

// ---- the fan ----

std::vector<float> BulletFanAbilityAttack::FanAngles(int count, float angle) {
    // Spreads the shots evenly from -angle / 2 to +angle / 2, both ends included: 3 shots over 60
    // degrees give -30, 0 and 30. A single shot goes straight ahead and is handled apart, since
    // the step divides by count - 1.
    if (count <= 0) return {};
    if (count == 1) return {0.0f};
    std::vector<float> angles;
    for (int i = 0; i < count; ++i) angles.push_back(-angle / 2 + i * angle / (count - 1));
    return angles;
}

void BulletFanAbilityAttack::Initialize(AbilityAttackType type) {
    AbilityAttack::Initialize(type);
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position() + Vector3::up * _height;
    const Vector3 forward = transform.Forward();
    const float damage = GetDamage();
    for (float turn : FanAngles(GetCount(), _angle)) {
        const Vector3 direction = Quaternion::AngleAxis(turn, Vector3::up) * forward;
        // Drawn anew for each shot, so the aim points of one fan lie at different distances.
        const float reach = Random::Range(3.0f, 6.0f);
        BaseProjectile::Create(_projectileDescriptor, DamageSource(), _targetMask, start + direction * reach,
                               start, direction, damage, false, GetDebuf());
    }
    if (_vfx) _vfx->Play();
}

// ---- the rain ----

std::vector<Vector3> BulletRainAbilityAttack::RainPoints(int count, float radius) {
    // Spreads points over a disc. The last b lie on the rim, the others at a distance growing with
    // the square root of their index, so that they do not crowd the centre. For 9 points b is 6
    // and inner about 2.35: the first sits at about 0.30 of the radius, the third at 0.67, and 4
    // to 9 on the rim.
    std::vector<Vector3> points;
    if (count <= 0) return points;
    const float n = static_cast<float>(count);
    // Halves go to the even neighbour, as the nearbyint of the default rounding mode does.
    const int b = static_cast<int>(std::nearbyint(2.0f * std::sqrt(n)));
    // For a count of 1 the root is of a negative number and for 2 it is zero, but up to a count of
    // 4 all points lie on the rim and inner is not used.
    const float inner = std::sqrt(n - (static_cast<float>(b) + 1.0f) / 2.0f);
    for (int i = 1; i <= count; ++i) {
        const float r = i > count - b ? 1.0f : std::sqrt(static_cast<float>(i) - 0.5f) / inner;
        const float angle = static_cast<float>(i) * 6.2831855f / 7.4860682f;
        points.emplace_back(std::cos(angle) * r * radius, 0.0f, std::sin(angle) * r * radius);
    }
    return points;
}

void BulletRainAbilityAttack::Initialize(AbilityAttackType type) {
    AbilityAttack::Initialize(type);
    if (scene::Vfx* vfx = _vfx.Get()) {
        vfx->Play();
        // Fits the effect's width to the radius and keeps its height: a radius of 6 with a default
        // of 3 doubles x and z.
        const float scale = GetRadius() / _vfxDefaultRadius;
        vfx->GetTransform().SetLocalScale(Vector3(scale, 1, scale));
    }
    if (gameObject()->ActiveInHierarchy()) StartRoutine(RainRoutine());
}

Routine BulletRainAbilityAttack::RainRoutine() {
    const int count = GetCount();
    // Spreads the drops over the ability's time: 8 drops in 4 seconds fall every 0.5. The check
    // avoids a division by zero.
    const float step = count > 0 ? GetTime() / static_cast<float>(count) : 0.0f;
    // Read once, so all drops do the same damage even if the boost changes meanwhile.
    const float damage = GetDamage();
    std::vector<Vector3> points = RainPoints(count, GetRadius());
    // Each drop starts at its target plus _sourcePosition, so the opposite direction leads
    // straight to the target.
    const Vector3 fall = -_sourcePosition.Normalized();
    while (!points.empty()) {
        // Each point is used once, in random order. The index is only valid if the integer Range
        // leaves out its upper bound.
        const int index = Random::Range(0, static_cast<int>(points.size()));
        // The position is read for each drop, so the rain follows an ability that moves with its
        // attacker.
        const Vector3 target = GetTransform().Position() + points[static_cast<std::size_t>(index)];
        points.erase(points.begin() + index);
        BaseProjectile::Create(_projectileDescriptor, DamageSource(), _targetMask, target,
                               target + _sourcePosition, fall, damage, false, GetDebuf());
        co_await WaitForSeconds{step};
    }
    co_await WaitForSeconds{_vfxHideDelay};
    if (scene::Vfx* vfx = _vfx.Get()) {
        vfx->Stop();
        if (_downscaleOnDeactivate) {
            // Shrinks from the present scale, keeping its proportions, at 4 per second, which
            // takes about a quarter of a second. The clamp makes the last step land on exactly
            // zero.
            const Vector3 full = vfx->GetTransform().LocalScale();
            for (float scale = 1; scale > 0;) {
                scale = std::max(0.0f, scale - 4 * Time::DeltaTime());
                vfx->GetTransform().SetLocalScale(full * scale);
                co_await NextFrame{};
            }
        }
    }
    Destroy();
}

// ---- the zone ----

std::vector<session::CharacterHealth*> BulletZoneAbilityAttack::MultitargetList(
    const std::vector<session::CharacterHealth*>& fighters, int count) {
    // Returns exactly the clamped count of entries by going round the fighters again: A and B with
    // a count of 5 give A, B, A, B, A. A negative count gives an empty list, and so does an empty
    // input, which would otherwise break the modulo.
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0, kMaxMultitargets));
    std::vector<session::CharacterHealth*> list(fighters.begin(),
                                                fighters.begin() + std::min(wanted, fighters.size()));
    for (std::size_t i = 0; list.size() < wanted && !fighters.empty(); ++i)
        list.push_back(fighters[i % fighters.size()]);
    return list;
}

void BulletZoneAbilityAttack::Initialize(AbilityAttackType type) {
    AbilityAttack::Initialize(type);
    if (gameObject()->ActiveInHierarchy()) StartRoutine(ZoneRoutine());
}

// Fires from the attacker when there is one, else from the ability itself. The result can be null,
// so callers check it.
BaseProjectile* BulletZoneAbilityAttack::Shoot(session::CharacterHealth& fighter, float damage) {
    const Vector3 target = AimPoint(fighter);
    session::DamageSource* source = DamageSource();
    const Vector3 start =
        (source ? source->GetTransform().Position() : GetTransform().Position()) + Vector3::up * _height;
    return BaseProjectile::Create(_projectileDescriptor, source, fighter.Id(), target, start,
                                  (target - start).Normalized(), damage, false, GetDebuf());
}

Routine BulletZoneAbilityAttack::ZoneRoutine() {
    // Lets a physics step pass after the ability was placed before the trigger's targets are read.
    co_await WaitForFixedUpdate{};
    // Held as Ref and tested before each use, since a fighter may be gone after one of the waits
    // below.
    std::vector<Ref<session::CharacterHealth>> listed;
    if (SimpleCharacterHealthTrigger* trigger = _trigger.Get())
        for (session::CharacterHealth* fighter : trigger->Targets)
            if (static_cast<int>(listed.size()) < GetCount()) listed.emplace_back(fighter);
    const float damage = GetDamage();
    if (!listed.empty()) {
        switch (_attackType) {
            case BulletZoneAttackType::Bullets:
                for (const auto& fighter : listed)
                    if (fighter)
                        if (BaseProjectile* shot = Shoot(*fighter, damage)) shot->SetLifeTime(GetTime());
                break;
            case BulletZoneAttackType::MultitargetBullet: {
                std::vector<session::CharacterHealth*> fighters;
                for (const auto& fighter : listed)
                    if (fighter) fighters.push_back(fighter.Get());
                // A single projectile serves the whole list, aimed at its first entry. A
                // projectile of another class simply flies on as a plain shot.
                const std::vector<session::CharacterHealth*> targets = MultitargetList(fighters, GetCount());
                if (!targets.empty())
                    if (auto* shot = dynamic_cast<MultyTargetProjectile*>(Shoot(*targets.front(), damage)))
                        shot->SetTargets(targets);
                break;
            }
            case BulletZoneAttackType::DirectAttack:
                for (const auto& fighter : listed) {
                    // A fighter that is gone is passed over without a pause; the others are hit
                    // one after the other with the interval after each hit.
                    if (!fighter) continue;
                    fighter->TakeDamage(DamageSource(), damage, false, GetDebuf(), false);
                    if (_directAttackIntervalVfx != scene::CustomVfxType::None)
                        scene::CustomVfx::Create(_directAttackIntervalVfx,
                                                 fighter->GetTransform().Position());
                    co_await WaitForSeconds{_directAttackInterval};
                }
                break;
        }
    }
    // Reached with no listed fighters too, so the effect plays and the ability ends in either
    // case.
    if (_vfx) _vfx->Play();
    DestroyWithDelay(2);
}

// ---- the damage zone ----

void DamageZoneAbilityAttack::Initialize(AbilityAttackType type) {
    AbilityAttack::Initialize(type);
    if (BaseDamageZone* zone = _damageZone.Get()) {
        // The zone gets all its values before the routine switches it on.
        zone->SetAttacker(DamageSource());
        zone->SetRadius(GetRadius());
        zone->SetDamage(GetDamage());
        zone->SetDebuf(GetDebuf());
    }
    if (gameObject()->ActiveInHierarchy()) StartRoutine(DamageZoneRoutine());
}

Routine DamageZoneAbilityAttack::DamageZoneRoutine() {
    co_await WaitForFixedUpdate{};
    if (_damageZone) _damageZone->Activate(true);
    // The zone stays active for the boosted time plus the extra. Its reference is tested again
    // afterwards, as it may have gone during the wait.
    co_await WaitForSeconds{GetTime() + _additionalTime};
    if (_damageZone) _damageZone->Activate(false);
    DestroyWithDelay(0.5f);
}

// ---- the sequence ----

void SequenceAbilityAttack::Initialize(AbilityAttackType type) {
    AbilityAttack::Initialize(type);
    if (gameObject()->ActiveInHierarchy()) StartRoutine(SequenceRoutine());
}

Routine SequenceAbilityAttack::SequenceRoutine() {
    co_await WaitForFixedUpdate{};
    std::vector<Ref<session::CharacterHealth>> fighters;
    if (SimpleCharacterHealthTrigger* trigger = _trigger.Get())
        for (session::CharacterHealth* fighter : trigger->Targets) fighters.emplace_back(fighter);
    // Besides skipping pointless waits, this keeps the modulo below from dividing by zero.
    if (!fighters.empty()) {
        const float damage = GetDamage();
        const int count = GetCount();
        for (int i = 0; i < count; ++i) {
            // Deals the hits in turn: 5 hits on 3 fighters go to 1, 2, 3, 1, 2. When a fighter is
            // gone its turn passes without a hit, but the interval is still waited, so the rhythm
            // holds.
            const auto& fighter = fighters[static_cast<std::size_t>(i) % fighters.size()];
            if (fighter) {
                fighter->TakeDamage(DamageSource(), damage, false, GetDebuf(), false);
                if (_attackVfx != scene::CustomVfxType::None)
                    scene::CustomVfx::Create(_attackVfx, fighter->GetTransform().Position());
            }
            co_await WaitForSeconds{_attackInterval};
        }
    }
    DestroyWithDelay(2);
}

// ---- the effect and the charge pick-up ----

void AbilityAttackVfx::OnEnable() {
    // Enabling again restarts the effect instead of running two routines side by side.
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(PlayRoutine());
}

Routine AbilityAttackVfx::PlayRoutine() {
    if (_vfx) _vfx->Play();
    // Stops the effect one second before the lifetime ends: with a lifetime of 3 it stops at 2,
    // and the routine ends at 3.
    co_await WaitForSeconds{_lifetime - 1};
    if (_vfx) _vfx->Stop();
    co_await WaitForSeconds{1};
}

AbilityChargeResource* AbilityChargeResource::Create(float value, Vector3 position) {
    auto* charge =
        CreateAs<AbilityChargeResource>(scene::FakeResourceType::AbilityCharge, position,
                                        "AbilityChargeResource.Create", "an ability-charge pick-up");
    if (charge) charge->Initialize(value);
    return charge;
}

void AbilityChargeResource::OnCollected(Transform* target) {
    FakeResource::OnCollected(target);
    // Adds to the stored charge rather than replacing it. Without a save group the pick-up is
    // still collected, but no charge is added.
    if (auto save = storage::SaveGroup<storage::SaveInventoryMembers>())
        save->SetAbilityCharge(save->AbilityCharge() + _value);
}

}  // namespace wf::creatures

// Explicit instantiations: the members of both factory templates are generated here for
// AbilityAttackFactory.
template class wf::scene::FactoryBase<wf::creatures::AbilityAttackFactory,
                                      wf::creatures::AbilityAttackFactory::Product>;
template class wf::scene::TypedFactory<wf::creatures::AbilityAttackFactory,
                                       wf::creatures::AbilityAttackFactory::Product,
                                       wf::creatures::AbilityAttackFactory::Key>;

WF_COMPONENT(wf::creatures::AbilityAttackFactory, "AbilityAttackFactory");
WF_COMPONENT(wf::creatures::BulletAbilityAttack, "BulletAbilityAttack");
WF_COMPONENT(wf::creatures::BulletFanAbilityAttack, "BulletFanAbilityAttack");
WF_COMPONENT(wf::creatures::BulletRainAbilityAttack, "BulletRainAbilityAttack");
WF_COMPONENT(wf::creatures::BulletZoneAbilityAttack, "BulletZoneAbilityAttack");
WF_COMPONENT(wf::creatures::DamageZoneAbilityAttack, "DamageZoneAbilityAttack");
WF_COMPONENT(wf::creatures::SequenceAbilityAttack, "SequenceAbilityAttack");
WF_COMPONENT(wf::creatures::AbilityAttackVfx, "AbilityAttackVfx");
WF_COMPONENT(wf::creatures::AbilityChargeResource, "AbilityChargeResource");
