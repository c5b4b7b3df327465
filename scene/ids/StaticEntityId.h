#pragma once
// A designer id made unique per scene: "{base}-{scene name}-{static id}" (Storage, Level2 and a1 give
// Storage-Level2-a1). Built on the first read and kept for the life of the component; later id changes
// are not seen.

#include <string>

#include "scene/ids/EntityId.h"

namespace wf::scene {

class StaticEntityId : public EntityId {
public:
    const std::string& StaticId() const { return _staticId; }
    const std::string& Id() const override;

    // Hooks of the designer's tools, which fill in the static id; the game does not call them.
    // TrySerializeStaticId is true when the static id is still empty; ForceSerializeStaticId does nothing.
    bool TrySerializeStaticId() const;
    void ForceSerializeStaticId() {}

    // Designer data for objects built in code.
    void SetStaticId(std::string staticId) { _staticId = std::move(staticId); }

private:
    std::string _staticId;
    mutable std::string _staticObjectId;  // the full id once built

public:
    WF_SERIALIZABLE_DERIVED(StaticEntityId, EntityId, WF_FIELD(_staticId))
};

}  // namespace wf::scene
