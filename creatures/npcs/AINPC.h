#pragma once
// The island's peaceful characters (the princess, settlers and their children, smugglers, a few animal
// figures): each wanders around the point it was placed at, pausing between walks, shows itself scared
// while the princess is held captive (the princess) or for as long as it lives (an NPC placed for a
// rescue), stops wandering while its quest giver holds the quest priority, and swims with an effect in
// water. AINPCFactory keeps one template object per AINPCType.

#include <optional>
#include <string>

#include "creatures/core/AICharacter.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/TypedFactory.h"
#include "scene/triggers/ITriggerTarget.h"
#include "settings/MissionTypes.h"

namespace wf::missions {
class QuestMissionTrigger;
}

namespace wf::creatures {

using settings::AINPCType;

class AINPC : public session::AICharacter<AINPC, AINPCType>, public virtual scene::ITriggerTarget {
    using Character = session::AICharacter<AINPC, AINPCType>;

public:
    static constexpr float kPauseMinSeconds = 3.0f;
    static constexpr float kPauseRangeSeconds = 6.0f;
    // What a home room loses on each side before the princess picks her spot in it.
    static constexpr float kHomeRoomMargin = 2.5f;

    // An NPC of the type from the NPC factory (enabled, no parent), placed at position; none, with an error
    // logged, when the scene has no factory or no template of the type.
    static AINPC* Create(AINPCType type, Vector3 position, bool forceScared);

    // The spot the princess walks to in a home room: d is a draw in the unit disc (y ignored). A room
    // narrower than twice the margin turns the factor negative; the clamp keeps the spot in the room.
    static Vector3 HomeRoomSpot(const Bounds& room, Vector3 d);

    bool FisherState() const { return _fisherState; }
    void SetFisherState(bool value);
    bool ForceScared() const { return _forceScared; }
    bool IsScared() const { return _scared; }
    Vector3 WanderingCentre() const { return _initialPosition; }
    float AreaRadius() const { return _areaRadius; }

    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    // For templates set up in code; designers set the fields.
    void SetScaredSign(GameObject* sign) { _scaredSign.Reset(sign); }
    void SetSwimVfx(GameObject* vfx) { _swimVfx.Reset(vfx); }
    void SetQuestMissionTrigger(missions::QuestMissionTrigger* trigger);
    void SetAreaRadius(float radius) { _areaRadius = radius; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    Routine BehaviourRoutine() override;

private:
    void Initialize(Vector3 position, bool forceScared);
    Routine ScaredRoutine();
    void ShowScared(bool scared);
    bool QuestPriority() const;
    // The princess in the home level walks the hero's room instead of around her place.
    bool AtHome() const;
    static std::optional<Bounds> CurrentHomeRoom();

    float _areaRadius = 10;
    Ref<GameObject> _swimVfx;
    Ref<GameObject> _scaredSign;
    Ref<missions::QuestMissionTrigger> _questMissionTrigger;
    Event<scene::ITriggerTarget&> _disabled;
    bool _fisherState = false;
    bool _forceScared = false;
    bool _scared = false;

public:
    WF_SERIALIZABLE_DERIVED(AINPC, Character, WF_FIELD(_areaRadius), WF_FIELD(_swimVfx),
                            WF_FIELD(_scaredSign), WF_FIELD(_questMissionTrigger))
};

class AINPCFactory : public scene::TypedFactory<AINPCFactory, AINPC, AINPCType> {
public:
    using FactoryType = scene::TypedFactory<AINPCFactory, AINPC, AINPCType>;
    WF_SERIALIZABLE_BASES(AINPCFactory, FactoryType)
};

}  // namespace wf::creatures

extern template class wf::scene::FactoryBase<wf::creatures::AINPCFactory,
                                             wf::creatures::AINPCFactory::Product>;
extern template class wf::scene::TypedFactory<
    wf::creatures::AINPCFactory, wf::creatures::AINPCFactory::Product, wf::creatures::AINPCFactory::Key>;
