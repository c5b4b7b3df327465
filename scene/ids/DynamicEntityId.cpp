#include "scene/ids/DynamicEntityId.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/ids/DynamicEntityIdsController.h"

namespace wf::scene {

std::string DynamicEntityId::Key() const {
    return _id.empty() ? std::string(DynamicEntityIdsController::DefaultDynamicIdPrefix) : _id;
}

const std::string& DynamicEntityId::Id() const {
    return _dynamicId.empty() ? _id : _dynamicId;
}

bool DynamicEntityId::IsValid() const {
    return !_dynamicId.empty();
}

void DynamicEntityId::SetId(const std::string& id) {
    DynamicEntityIdsController* controller = DynamicEntityIdsController::Instance();
    std::string previous = _dynamicId;
    std::string newId = id;
    if (newId.empty()) {
        if (!controller) {
            // Nothing can hand out a free index: the entity stays without an id rather than take one
            // that another object may already hold.
            Debug::LogError("DynamicEntityId '" + Key() + "' on '" +
                            (gameObject() ? gameObject()->Name() : "") +
                            "' cannot generate an id: no DynamicEntityIdsController in the loaded scenes.");
            return;
        }
        newId = controller->GenerateEntityId(*this);
    }
    _dynamicId = newId;
    std::optional<int> index = DynamicEntityIdsController::TryGetIndex(_dynamicId);
    if (index) {
        _index = *index;
        if (controller) {
            controller->AddDynamicEntityId(*this);
            _holdsIndex = true;
        }
    } else {
        // A stored id of another format still keys this object's saved state, so it is kept; it has no
        // index to reserve, and a generated id (which always has one) can never be equal to it.
        Debug::LogError("DynamicEntityId '" + Key() + "' got the id '" + _dynamicId +
                        "', which has no index after its first '_'; no index is reserved for it.");
        _index = -1;
    }
    RaiseIdChangedEvent(previous, _dynamicId);
}

void DynamicEntityId::ResetId() {
    if (!_holdsIndex) return;
    if (DynamicEntityIdsController* controller = DynamicEntityIdsController::Instance())
        controller->RemoveDynamicEntityId(*this);
    _holdsIndex = false;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::DynamicEntityId, "DynamicEntityId");
