#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/World.h"

namespace wf {
namespace {
int g_nextInstanceId = 0;
}

Object::Object(std::string name) : _name(std::move(name)), _handle(std::make_shared<ObjectHandle>()) {
    // Engine instance ids of created objects are positive and grow.
    _instanceId = ++g_nextInstanceId;
    _handle->object = this;
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    if (_handle) _handle->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (IsNull(object)) return;
    // A component asked to go is no longer found on its object, this frame already.
    if (delaySeconds <= 0)
        if (auto* component = dynamic_cast<Component*>(object); component && component->gameObject())
            NoteHierarchyChange(*component->gameObject());
    World::Get().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (IsNull(object)) return;
    World::Get().DestroyNow(object);
}

}  // namespace wf
