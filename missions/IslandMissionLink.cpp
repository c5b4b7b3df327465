/*
 * Switches the scene objects tied to a mission on and off as it is set up, shown and completed.
 * Each of these steps applies its visibility list by list through SetObjectsActive, which passes
 * over null entries and paid building sites. The current step is not stored.
 */
#include "missions/IslandMissionLink.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::missions {

void IslandMissionLink::SetUp(bool wasCompleted) {
    SetPreviewObjectsVisibility(true);
    SetMissionObjectsVisibility(false);
    if (wasCompleted) return;
    if (_lockInteractableObjects) SetInteractiveObjectsVisibility(false);
    SetUnlockedObjectsVisibility(false);
}

void IslandMissionLink::Show() {
    // Order counts for an object in several lists, as the last call wins: one that is both
    // interactable and unlocked ends hidden here, but shown after Complete().
    SetPreviewObjectsVisibility(false);
    SetInteractiveObjectsVisibility(true);
    SetUnlockedObjectsVisibility(false);
    SetMissionObjectsVisibility(true);
}

void IslandMissionLink::Complete() {
    SetPreviewObjectsVisibility(false);
    SetInteractiveObjectsVisibility(true);
    SetUnlockedObjectsVisibility(true);
    SetMissionObjectsVisibility(false);
}

Transform* IslandMissionLink::GetPreviewObject() const {
    // Only the first entry is tried; if it is null, later preview objects are not considered.
    if (_previewObjects.empty() || !_previewObjects.front()) return nullptr;
    return &_previewObjects.front()->GetTransform();
}

void IslandMissionLink::SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) {
        if (!object) continue;
        // A completed building site stays as the purchase left it.
        auto* receiver = object->GetComponent<economy::LimitedResourceReceiverBase>();
        if (receiver && receiver->IsFull()) continue;
        object->SetActive(active);
    }
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::IslandMissionLink, "IslandMissionLink");
