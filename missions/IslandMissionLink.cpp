#include "missions/IslandMissionLink.h"

namespace wf::missions {

void IslandMissionLink::SetUp(bool wasCompleted) {
    SetPreviewObjectsVisibility(true);
    SetMissionObjectsVisibility(false);
    if (wasCompleted) return;
    if (_lockInteractableObjects) SetInteractiveObjectsVisibility(false);
    SetUnlockedObjectsVisibility(false);
}

void IslandMissionLink::Show() {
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
    if (_previewObjects.empty() || !_previewObjects.front()) return nullptr;
    return _previewObjects.front()->transform();
}

void IslandMissionLink::SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) {
        if (!object) continue;
        // Waits for the receivers: an object carrying a LimitedResourceReceiver that is full is left as it
        // is.
        object->SetActive(active);
    }
}

}  // namespace wf::missions
