/*
 * Takes an NPC from its factory, places it and drives it with one behaviour coroutine. That
 * coroutine first awaits the scared phase and only then loops over choosing a spot, walking there
 * and pausing. The wandering centre is shared state: enabling sets it from the transform, and
 * Initialize replaces it with the requested position. The swim and scared states each switch an
 * effect object and the animator's action together.
 */
#include "creatures/npcs/AINPC.h"

#include "creatures/npcs/IHomeRooms.h"
#include "creatures/npcs/WaterForNPC.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"

namespace wf::creatures {

using settings::CharacterAction;

AINPC* AINPC::Create(AINPCType type, Vector3 position, bool forceScared) {
    AINPC* npc = economy::TakeProduct<AINPCFactory>("AINPC.Create", type, nullptr);
    if (npc) npc->Initialize(position, forceScared);
    return npc;
}

Vector3 AINPC::HomeRoomSpot(const Bounds& room, Vector3 d) {
    const Vector3 centre = room.center;
    const Vector3 extents = room.extents;
    // For a room with extents.x 10 and d.x 1 the offset is (10 - 2.5) * 1 = 7.5. With extents.z 1
    // and d.z 1 it is -1.5, which the clamp brings back to -1, the wall.
    const Vector3 spot(centre.x + (extents.x - kHomeRoomMargin) * d.x, centre.y,
                       centre.z + (extents.z - kHomeRoomMargin) * d.z);
    return scene::Helpers::Clamp(spot, centre - extents, centre + extents);
}

void AINPC::Initialize(Vector3 position, bool forceScared) {
    _forceScared = forceScared;
    Character::Initialize(position, Quaternion::LookRotation(Vector3(0, 0, -1)), false);
    // OnEnable took the centre from wherever the object stood when it was enabled, so the
    // requested position has to overwrite it here.
    _initialPosition = position;
}

void AINPC::SetQuestMissionTrigger(missions::QuestMissionTrigger* trigger) {
    _questMissionTrigger.Reset(trigger);
}

void AINPC::SetFisherState(bool value) {
    // Repeated calls with the same value stop here, so the animator is not sent the same action
    // again.
    if (_fisherState == value) return;
    _fisherState = value;
    if (GameObject* vfx = _swimVfx.Get()) vfx->SetActive(value);
    if (scene::CharacterAnimator* animator = Animator())
        animator->DoCharacterAction(value ? CharacterAction::Swimming : CharacterAction::Walking);
}

void AINPC::OnEnable() {
    _initialPosition = GetTransform().Position();
    Character::OnEnable();
}

void AINPC::OnDisable() {
    // Listeners are told first, while the scared flag still holds its value from before the
    // disabling.
    _disabled.Invoke(*this);
    Character::OnDisable();
    _scared = false;
}

void AINPC::ShowScared(bool scared) {
    _scared = scared;
    if (GameObject* sign = _scaredSign.Get()) sign->SetActive(scared);
    if (scene::CharacterAnimator* animator = Animator())
        animator->DoCharacterAction(scared ? CharacterAction::Scared : CharacterAction::Walking);
}

bool AINPC::AtHome() const {
    // Without a location the princess counts as not at home and wanders around her centre like the
    // others.
    const session::Location* location = session::Location::Instance();
    return Type() == AINPCType::Princess && location && location->IsHome();
}

std::optional<Bounds> AINPC::CurrentHomeRoom() {
    const IHomeRooms* rooms = FindObjectOfType<IHomeRooms>();
    return rooms ? rooms->CurrentRoomBounds() : std::nullopt;
}

bool AINPC::QuestPriority() const {
    // An NPC without a quest giver has no priority to stand for: it simply wanders.
    const missions::QuestMissionTrigger* trigger = _questMissionTrigger.Get();
    return trigger && trigger->InPriority();
}

Routine AINPC::ScaredRoutine() {
    if (Type() == AINPCType::Princess && missions::RescuePrincessMissionSet::HasActiveMission()) {
        ShowScared(true);
        co_await WaitWhile{[] { return missions::RescuePrincessMissionSet::HasActiveMission(); }};
        ShowScared(false);
    }
    if (_forceScared) {
        ShowScared(true);
        // Rescued NPCs never wander: this ends only when the NPC goes back to its factory.
        co_await WaitUntil{[] { return false; }};
    }
}

Routine AINPC::BehaviourRoutine() {
    co_await ScaredRoutine();
    while (true) {
        // Priority is tested between rounds only: a walk and pause already under way run to their
        // end, and then the whole routine finishes rather than skipping a round.
        if (QuestPriority()) co_return;
        Vector3 spot;
        if (AtHome()) {
            // The princess at home keeps to the room the hero is in, once he is in one.
            co_await WaitUntil{[] { return CurrentHomeRoom().has_value(); }};
            const std::optional<Bounds> room = CurrentHomeRoom();
            // The room is queried a second time after the wait, so it can be empty again; the
            // round then restarts, including the priority test.
            if (!room) continue;
            Vector3 d = Random::InsideUnitSphere();
            d.y = 0;
            spot = HomeRoomSpot(*room, d);
        } else {
            Vector3 d = Random::InsideUnitSphere();
            d.y = 0;
            // With the default radius of 10, a draw of (0.6, y, 0) gives a spot 6 units from the
            // centre along x, at the centre's own height.
            spot = _initialPosition + d * _areaRadius;
        }
        co_await MoveTo(spot, {});
        // The draw runs from 0 to 1, so the pause lasts 3 to 9 s; a draw of 0.5 gives 6 s.
        co_await WaitForSeconds{kPauseMinSeconds + kPauseRangeSeconds * Random::Value()};
    }
}

}  // namespace wf::creatures

// These definitions match the extern template declarations in the header, which keep other sources
// from instantiating the factory bases themselves. Removing them leaves those sources with
// unresolved symbols.
template class wf::scene::FactoryBase<wf::creatures::AINPCFactory, wf::creatures::AINPCFactory::Product>;
template class wf::scene::TypedFactory<wf::creatures::AINPCFactory, wf::creatures::AINPCFactory::Product,
                                       wf::creatures::AINPCFactory::Key>;

WF_COMPONENT(wf::creatures::AINPCFactory, "AINPCFactory");
WF_COMPONENT(wf::creatures::AINPC, "AINPC");
WF_COMPONENT(wf::creatures::WaterForNPC, "WaterForNPC");
