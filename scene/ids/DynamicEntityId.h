#pragma once
// An id generated at run time for objects made in numbers (workers, creatures): "{key}_{index}", where
// the key is the designer id, or "GeneratedId" when that is empty, and the index is the smallest one
// free under that key in the scene's DynamicEntityIdsController. Objects restored from the save pass
// their stored id to SetId instead, which registers its index. Invalid (Id() is the bare designer id)
// until SetId runs.

#include <string>

#include "scene/ids/EntityId.h"

namespace wf::scene {

class DynamicEntityId : public EntityId {
public:
    // The designer id.
    const std::string& BaseID() const { return _id; }
    // The key the index is registered under: the designer id, or "GeneratedId" when it is empty.
    std::string Key() const;

    // The generated or restored id when there is one, else the designer id.
    const std::string& Id() const override;
    // True once an id was generated or restored.
    bool IsValid() const override;
    // Stores `id` (a stored id) or, when it is empty, a newly generated one; registers its index under
    // this entity's key and raises IdChanged(this, previous, new id).
    void SetId(const std::string& id) override;
    // Frees the index under the key; the id text and Index keep their values, no event is raised. Only
    // the first reset after a SetId frees it: a repeated one would free an index handed out again since.
    void ResetId() override;

    // The index part of the id (after the first '_').
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

private:
    std::string _dynamicId;
    int _index = 0;
    bool _holdsIndex = false;  // the index is registered for this entity and not yet released

public:
    WF_SERIALIZABLE_DERIVED(DynamicEntityId, EntityId)
};

}  // namespace wf::scene
