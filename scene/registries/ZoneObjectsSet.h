#pragma once
// The resource emitters placed in one zone, handed out as a set. The set is built from the designer's list
// on first use and kept: later changes of the list are not reflected. The emitters are the resource
// economy's, which this layer does not know: the list holds them as components, and their users look at
// the objects they sit on.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/InstanceSet.h"

namespace wf::scene {

class ZoneObjectsSet : public wf::Component {
public:
    scene::EntityId* EntityId() const { return _entityId.Get(); }
    // The listed emitters that exist, without repeats, in list order.
    const InstanceSet<Component>& ResourceEmittersSet();

    // Designer data for objects built in code.
    void SetEntityId(scene::EntityId* id) { _entityId.Reset(id); }
    std::vector<Ref<Component>>& ResourceEmitters() { return _resourceEmitters; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<scene::EntityId> _entityId;
    std::vector<Ref<Component>> _resourceEmitters;
    std::optional<InstanceSet<Component>> _resourceEmittersSet;

public:
    WF_SERIALIZABLE(ZoneObjectsSet, WF_FIELD(_entityId), WF_FIELD(_resourceEmitters))
};

}  // namespace wf::scene
