#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/system/Log.h"

namespace wf {
namespace {
const std::string kNoTypeName;
}

Component::Component() : Object() {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

const std::string& Component::TypeName() const {
    return _typeName ? *_typeName : kNoTypeName;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) return;
    if (enabled)
        _gameObject->ComponentActivated(*this);
    else
        _gameObject->ComponentDeactivated(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Deactivation and destruction stop routines before they call back into the component: a routine
    // started from there would run on past the component's end, and one started on an inactive object
    // would run every frame while nothing else of its object does.
    const bool destroying = _destroying || IsDestroyed();
    if (destroying || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        const std::string objectName = _gameObject ? _gameObject->Name() : std::string();
        Debug::LogError(destroying
                            ? "Routine couldn't be started because its component on the game object '" +
                                  objectName + "' is being destroyed!"
                            : "Routine couldn't be started because the game object '" + objectName +
                                  "' is inactive!");
        return {};
    }
    auto state = RoutineScheduler::Start(this, std::move(routine));
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.State();
    if (state && state->owner == this) RoutineScheduler::Stop(state);
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopOwnedBy(this);
}

}  // namespace wf
