#pragma once
// A computer-driven "other player" that makes a shared place look populated: an NPC of type Player that
// looks like the hero, with random equipment and a random backpack, that walks a route of waypoints
// (entrance, a few points of interest, maybe the centre, exit), lingering near each, and goes back to the
// NPC factory at its end. A demonstrator instead stands at its marker beside a training dummy and casts
// one weapon ability after every 5 s of rest until the player hits the dummy; then it walks off to the
// exit.

#include <string>
#include <vector>

#include "creatures/aiplayers/AIWaypoint.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "creatures/npcs/AINPC.h"
#include "creatures/npcs/ModelParts.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "session/markers/SmallMarkers.h"
#include "session/player/CharacterBackpack.h"
#include "settings/SectionEnums.h"

namespace wf::creatures {

class AIPlayerCharacterAbilityDemo;

using AIWay = std::vector<Ref<AIWaypoint>>;

class AIPlayerCharacter : public AINPC {
    using Character = session::AICharacter<AINPC, AINPCType>;

public:
    // Seconds between two demonstrations, and how long the sword pose of one lasts.
    static constexpr float kDemoPeriod = 5.0f;
    static constexpr float kDemoPoseSeconds = 1.0f;
    // How far from a route point the character stops.
    static constexpr float kPointOffset = 2.0f;
    // Lingering at a point: min + range x u seconds.
    static constexpr float kLingerMinSeconds = 5.0f;
    static constexpr float kLingerRangeSeconds = 10.0f;
    static constexpr float kCenterLingerMinSeconds = 10.0f;
    static constexpr float kCenterLingerRangeSeconds = 5.0f;

    // An AI player from the NPC factory at the route's first point, walking the rest of it; none, with an
    // error logged, without a factory, a Player template that is an AI player character, or a route.
    static AIPlayerCharacter* Create(AIWay way);
    // A demonstrator at the marker, watching its dummy.
    static AIPlayerCharacter* Create(AIPlayerCharacterAbilityDemo& demo);

    bool IsAbilityDemo() const { return _abilityDemo; }
    const AIWay& Way() const { return _way; }
    settings::AbilityAttackType Ability() const { return _ability; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    Routine BehaviourRoutine() override;

private:
    static AIPlayerCharacter* Take(const char* operation);
    bool InitializeWay(AIWay way);
    void InitializeDemo(AIPlayerCharacterAbilityDemo& demo);
    void OnDummyAttacked(session::DamageSource* damageSource);
    void ForgetDummy();
    Routine AbilityDemoRoutine();
    Routine RunBehaviourRoutine();

    Ref<IModelEquipment> _inventory;
    Ref<session::CharacterBackpack> _backpack;
    Ref<session::AIPlayerNickname> _nickname;
    bool _abilityDemo = false;
    Ref<session::DamageSource> _damageSource;
    Ref<session::CharacterHealth> _dummyHealth;
    AIWay _way;
    settings::AbilityAttackType _ability = settings::AbilityAttackType::None;
    EventConnection _dummyAttacked;

public:
    WF_SERIALIZABLE_DERIVED(AIPlayerCharacter, AINPC, WF_FIELD(_inventory), WF_FIELD(_backpack),
                            WF_FIELD(_damageSource))
};

// Where a demonstrator stands, beside the training dummy it watches; it places its demonstrator when
// it starts.
class AIPlayerCharacterAbilityDemo : public Component {
public:
    session::CharacterHealth* DummyHealth() const { return _dummyHealth.Get(); }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<session::CharacterHealth> _dummyHealth;

public:
    WF_SERIALIZABLE(AIPlayerCharacterAbilityDemo, WF_FIELD(_dummyHealth))
};

}  // namespace wf::creatures
