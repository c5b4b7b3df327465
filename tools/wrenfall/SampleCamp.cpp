#include "tools/wrenfall/SampleCamp.h"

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
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) co_return;
    session::CharacterHealth* health = hero->GetCharacterHealth();
    auto* attack = hero->gameObject()->GetComponent<creatures::PlayerCharacterAttack>();
    creatures::PlayerAttackTrigger* range = attack ? attack->Trigger() : nullptr;
    if (!health || !attack || !range) {
        Debug::LogWarning("Camp: the hero has no health or no attack; it cannot fight the camp");
        co_return;
    }
    Debug::Log(Format(CultureInfo::Invariant(),
                      "Camp: the hero takes up arms: health {0}, strikes of {1} within {2} m",
                      health->Controller().InitialHealth(), attack->GetDamageValue(), range->Radius()));
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleCamp, "SampleCamp");
