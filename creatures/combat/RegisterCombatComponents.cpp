/*
 * Fills the ComponentRegistry with the combat component types, so that the type names in scene
 * documents can be resolved to them. The extern lines refer to registrations compiled elsewhere,
 * and RegisterCombatComponents then enters the types one by one through the Add helper, keyed by
 * each type's own kTypeName. One lookup at the top decides whether the whole list runs, so a
 * repeated call returns before it changes the registry.
 */
#include "creatures/combat/RegisterCombatComponents.h"

#include <string>

#include "creatures/combat/BaseAimLine.h"
#include "creatures/combat/BossAttackFeedback.h"
#include "creatures/combat/DamageZone.h"
#include "creatures/combat/DamageZoneProjectile.h"
#include "creatures/combat/DropProjectile.h"
#include "creatures/combat/EnemyAimCircle.h"
#include "creatures/combat/EnemyAimLine.h"
#include "creatures/combat/Grenade.h"
#include "creatures/combat/GrenadeViews.h"
#include "creatures/combat/HitDamageZone.h"
#include "creatures/combat/LocalRotation.h"
#include "creatures/combat/MultyTargetProjectile.h"
#include "creatures/combat/ParticleProjectile.h"
#include "creatures/combat/Projectile.h"
#include "creatures/combat/RaycastProjectile.h"
#include "creatures/combat/SimpleCharacterHealthTrigger.h"
#include "creatures/combat/StaticGrenadeSet.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneDocument.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::ProjectilesFactory);
// The list covers the types passed to Add below except SimpleCharacterHealthTrigger and
// LocalRotation, which are registered without a line here.
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::DamageZone);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::HitDamageZone);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::Projectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::ParticleProjectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::MultyTargetProjectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::RaycastProjectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::DamageZoneProjectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::DropProjectile);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::Grenade);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::ProjectileGrenade);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::StaticGrenadeSet);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::BallisticGrenadeView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::MeteoriteGrenadeView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::BossAttackFeedback);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::CthulhuAttackFeedback);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::StoneGolemAttackFeedback);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::EnemyAimCircle);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::EnemyAimLine);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::EnemyAttackLine);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::BaseAimLine);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::BaseAimMultyLine);

namespace wf::creatures {

namespace {
// T must have a static kTypeName from which a std::string can be built; a type without one fails
// to compile here. Taking the key from the type itself keeps DamageZone's registered name equal to
// the one the guard below looks up.
template <class T>
void Add() {
    ComponentRegistry::Register<T>(std::string(T::kTypeName));
}
}  // namespace

void RegisterCombatComponents() {
    // DamageZone stands for the whole list: once it is found, nothing below runs, not even the
    // SpriteRenderer check. Its Add must therefore stay in the list; without it the guard would
    // not notice an earlier call and the other types would be registered again.
    if (ComponentRegistry::Find(DamageZone::kTypeName)) return;
    Add<SimpleCharacterHealthTrigger>();
    Add<DamageZone>();
    Add<HitDamageZone>();
    Add<ProjectilesFactory>();
    Add<Projectile>();
    Add<ParticleProjectile>();
    Add<MultyTargetProjectile>();
    Add<RaycastProjectile>();
    Add<DamageZoneProjectile>();
    Add<DropProjectile>();
    Add<Grenade>();
    Add<ProjectileGrenade>();
    Add<StaticGrenadeSet>();
    Add<BallisticGrenadeView>();
    Add<MeteoriteGrenadeView>();
    Add<LocalRotation>();
    Add<BossAttackFeedback>();
    Add<CthulhuAttackFeedback>();
    Add<StoneGolemAttackFeedback>();
    Add<EnemyAimCircle>();
    Add<EnemyAimLine>();
    Add<EnemyAttackLine>();
    Add<BaseAimLine>();
    Add<BaseAimMultyLine>();
    // The strips' sprites; the engine's UI registration does not list them.
    if (!ComponentRegistry::Find("SpriteRenderer"))
        ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace wf::creatures
