/*
 * Creates experience pick-ups and pays their value into the player's save on arrival. With a
 * spawned hero, Create hands the pick-up to the hero's collector at once; otherwise it lies until
 * something collects it.
 */
#include "economy/pickups/XPResource.h"

#include "economy/harvest/ResourceCollector.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::economy {

XPResource* XPResource::Create(std::int32_t value, Vector3 position) {
    auto* experience = CreateAs<XPResource>(scene::FakeResourceType::XP, position, "XPResource.Create",
                                            "an experience pick-up");
    if (!experience) return nullptr;
    experience->SetDontWaste(true);  // with the DontDestroy of every fake pick-up
    // The value has to be set before the pick-up is handed over, because OnCollected pays whatever
    // _value holds by then.
    experience->Initialize(value);
    if (session::Location::WasPlayerSpawned()) {
        session::PlayerCharacter* hero = session::Location::Instance()->GetPlayerCharacter();
        // Casting null gives null, so a missing hero, or a collector of another class, just leaves
        // the pick-up lying.
        if (auto* collector = dynamic_cast<ResourceCollector*>(hero ? hero->ResourceCollector() : nullptr))
            collector->ForceCollectResource(*experience, true);
    }
    return experience;
}

void XPResource::OnCollected(Transform* target) {
    FakeResource::OnCollected(target);
    // The payment hangs on the arrival, not on the taking, so a flight must be brought to its end
    // for the experience to count.
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>())
        save->AddPlayerXP(_value);
    else
        Debug::LogError("XPResource: no player save to add " + std::to_string(_value) + " experience to.");
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::XPResource, "XPResource");
