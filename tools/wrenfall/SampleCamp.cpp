/*
 * Logs one line about how the hero is armed, read from the hero's own components once it has
 * spawned. Start only launches the routine, which waits, looks the components up and changes
 * nothing on them.
 */
#include "tools/wrenfall/SampleCamp.h"

#include "creatures/combat/PlayerAttackTrigger.h"
#include "creatures/combat/PlayerCharacterAttack.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"

namespace wf::tools {

void SampleCamp::Start() {
    StartRoutine(TellHerosArms());
}

Routine SampleCamp::TellHerosArms() {
    co_await session::Location::WaitForSpawnPlayer();
    co_await NextFrame{};  // the hero's weapon slot arms the hero when it starts
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    // No location and no hero end the routine alike, without a message; only a hero that lacks a
    // needed component is worth the warning below.
    if (!hero) co_return;
    session::CharacterHealth* health = hero->GetCharacterHealth();
    auto* attack = hero->gameObject()->GetComponent<creatures::PlayerCharacterAttack>();
    auto* range = hero->gameObject()->GetComponentInChildren<creatures::PlayerAttackTrigger>(true);
    if (!health || !attack || !range) {
        Debug::LogWarning("Camp: the hero has no health or no attack; it cannot fight the camp");
        co_return;
    }
    // The weapon may be null, and the line then says "bare hands". The invariant culture keeps the
    // decimal point the same under every language setting.
    const creatures::IAttackWeapon* weapon = range->Weapon();
    Debug::Log(
        Format(CultureInfo::Invariant(),
               "Camp: the hero takes up arms: health {0}, strikes of {1} within {2} m every {3} s with {4}",
               health->Controller().InitialHealth(), attack->GetDamageValue(), range->Radius(),
               attack->GetAttackPeriod(), weapon ? weapon->Id() : std::string("bare hands")));
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleCamp, "SampleCamp");
