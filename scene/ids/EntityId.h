#pragma once
// The persistent id of a scene object: the text under which the object's state is saved (storages,
// zones, mines, factories...). The plain form is the id the designer typed; the derived forms
// (StaticEntityId, ProxyEntityId, DynamicEntityId) build their texts from it. Every text is a key of
// saved state, so its format never changes.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class EntityId : public Component {
public:
    // Raised with the entity, the previous id text and the new id text.
    Event<EntityId&, const std::string&, const std::string&> IdChanged;

    // The id text; the plain form returns the designer's id.
    virtual const std::string& Id() const;
    // Whether the id is usable as a key; always true for the plain form.
    virtual bool IsValid() const;
    // Stores `id` as the designer id and raises IdChanged(this, previous, id).
    virtual void SetId(const std::string& id);
    // Releases what the id holds; nothing for the plain form.
    virtual void ResetId();

    // Sets the designer id to "{id}-{index}" (Mine and 3 give Mine-3), raises IdChanged and returns it.
    std::string ChangeId(const std::string& id, int index);

    // Designer data for objects built in code.
    void SetBaseId(std::string id) { _id = std::move(id); }

protected:
    // Raises IdChanged(this, previousId, id) when anyone listens.
    void RaiseIdChangedEvent(const std::string& previousId, const std::string& id);
    bool WantsFrameCallbacks() const override { return false; }

    std::string _id;

public:
    WF_SERIALIZABLE(EntityId, WF_FIELD(_id))
};

}  // namespace wf::scene
