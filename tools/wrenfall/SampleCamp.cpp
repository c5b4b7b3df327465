#include "tools/wrenfall/SampleCamp.h"

#include "creatures/combat/PlayerCharacterAttack.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"

namespace wf::tools {

namespace {

// The layer sight rays pass through: the hero's trigger volumes must not hide the hero from enemies.
constexpr int kIgnoreRaycastLayer = 2;

}  // namespace

void SampleCamp::Start() {
    StartRoutine(ArmHero());
}

Routine SampleCamp::ArmHero() {
    co_await session::Location::WaitForSpawnPlayer();
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) co_return;
    GameObject& body = *hero->gameObject();
    auto* health = body.GetComponent<session::CharacterHealth>();
    if (!health) health = body.AddComponent<session::CharacterHealth>();
    health->SetId(session::DamageSource::Player);
    health->SetAttackerId(session::DamageSource::Player);
    health->SetShowDamageCounter(false);
    health->SetParameters(kHeroHealth);
    hero->SetCharacterHealth(health);
    for (std::size_t i = 0; i < body.GetTransform().ChildCount(); ++i)
        body.GetTransform().GetChild(i)->gameObject()->SetLayer(kIgnoreRaycastLayer);

    GameObject* range = GameObject::Create("AttackRange", &body.GetTransform());
    range->SetLayer(kIgnoreRaycastLayer);
    auto* capsule = range->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    auto* trigger = range->AddComponent<creatures::PlayerAttackTrigger>();
    auto* attack = body.AddComponent<creatures::PlayerCharacterAttack>();
    attack->SetParts(health, hero->CharacterAnimator(), trigger);
    attack->SetDamage(kHeroDamage);
    trigger->SetParts(attack, capsule);
    trigger->SetRadius(kHeroRange);
    Debug::Log(Format(CultureInfo::Invariant(),
                      "Camp: the hero takes up arms: health {0}, strikes of {1} within {2} m", kHeroHealth,
                      kHeroDamage, kHeroRange));
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleCamp, "SampleCamp");
