/*
 * Gives a portal stone to the hero and keeps one found flag per stone colour in the save. Drop
 * creates the pickup where the hero stands, has the hero's collector take it at once and then sets
 * the flag through MarkFound. Awake reads the same flag through WasFound to decide whether the
 * object is shown. Both flag methods fetch the save group on each call, and without one they
 * answer false or do nothing.
 */
#include "creatures/bosses/PortalStoneDrop.h"

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {

using settings::ResourceType;

namespace {

bool IsPortalStone(ResourceType type) {
    return type == ResourceType::PortalStoneRed || type == ResourceType::PortalStoneGreen ||
           type == ResourceType::PortalStoneBlue;
}

}  // namespace

bool PortalStoneDrop::WasFound(ResourceType stone) {
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!save) return false;
    switch (stone) {
        case ResourceType::PortalStoneRed:
            return save->RedPortalStoneWasFound();
        case ResourceType::PortalStoneGreen:
            return save->GreenPortalStoneWasFound();
        case ResourceType::PortalStoneBlue:
            return save->BluePortalStoneWasFound();
        default:
            return false;
    }
}

void PortalStoneDrop::MarkFound(ResourceType stone) {
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!save) return;
    switch (stone) {
        case ResourceType::PortalStoneRed:
            save->SetRedPortalStoneWasFound(true);
            break;
        case ResourceType::PortalStoneGreen:
            save->SetGreenPortalStoneWasFound(true);
            break;
        case ResourceType::PortalStoneBlue:
            save->SetBluePortalStoneWasFound(true);
            break;
        default:
            break;
    }
}

void PortalStoneDrop::Awake() {
    // Works both ways: a found stone switches the object off, an unfound one switches it on. Other
    // resource types are left alone, because WasFound is false for them and would force the object
    // active.
    if (_deactivateIfUsed && IsPortalStone(_resourceType)) gameObject()->SetActive(!WasFound(_resourceType));
}

void PortalStoneDrop::Drop(settings::AIEnemyClass) {
    session::PlayerCharacter* hero =
        session::Location::WasPlayerSpawned() ? session::Location::Instance()->GetPlayerCharacter() : nullptr;
    // Leaving before anything is created keeps the flag unset, so the stone still counts as
    // unfound.
    if (!hero) {
        Debug::LogError("PortalStoneDrop: no hero takes the stone; it stays where it was.");
        return;
    }
    economy::Resource* pickup =
        economy::Resource::CreateDrop(_resourceType, hero->GetTransform().Position(), _count,
                                      scene::ResourceBehaviourType::DontWaste, _placement);
    if (!pickup) return;
    if (auto* collector = dynamic_cast<economy::ResourceCollector*>(hero->ResourceCollector()))
        collector->ForceCollectResource(*pickup, true);
    // Reached only once a pickup exists: a drop that failed above must not be recorded, or Awake
    // would hide a stone the hero never got.
    MarkFound(_resourceType);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::PortalStoneDrop, "PortalStoneDrop");
