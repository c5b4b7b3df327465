/*
 * Stores the designer id as the key text and announces changes to it; derived forms override the
 * virtual methods and reuse the event. The new text is stored before the event is raised, so a
 * handler that reads a plain entity's Id() sees it.
 */
#include "scene/ids/EntityId.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

const std::string& EntityId::Id() const {
    return _id;
}

bool EntityId::IsValid() const {
    return true;
}

void EntityId::SetId(const std::string& id) {
    std::string previous = _id;
    _id = id;
    RaiseIdChangedEvent(previous, _id);
}

void EntityId::ResetId() {}

std::string EntityId::ChangeId(const std::string& id, int index) {
    std::string previous = _id;
    // Writes _id directly, not through the virtual SetId, so a dynamic entity keeps its own id
    // text.
    _id = Format(CultureInfo::Invariant(), "{0}-{1}", id, index);
    RaiseIdChangedEvent(previous, _id);
    return _id;
}

void EntityId::RaiseIdChangedEvent(const std::string& previousId, const std::string& id) {
    if (!IdChanged.HasHandlers()) return;
    // Copies: a handler may change this entity's id while the event runs.
    std::string previousCopy = previousId;
    std::string idCopy = id;
    IdChanged.Invoke(*this, previousCopy, idCopy);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::EntityId, "EntityId");
