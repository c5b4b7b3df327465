#pragma once
// Shows one of several alternative objects: enemies pick a random look once per object, and the body a
// killed enemy leaves shows the same alternative by its index.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class RandomObjectSelector final : public wf::Component {
public:
    int Index() const { return _index; }
    // Stores the index and shows the alternative at it, hiding every other one; an index outside the list
    // hides them all.
    void SetIndex(int index);
    // A uniformly random alternative; nothing (the stored index kept) without alternatives.
    void Initialize();

    void SetObjects(std::vector<Ref<GameObject>> objects) { _objects = std::move(objects); }
    const std::vector<Ref<GameObject>>& Objects() const { return _objects; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<GameObject>> _objects;
    int _index = 0;

public:
    WF_SERIALIZABLE(RandomObjectSelector, WF_FIELD(_objects), WF_FIELD(_index))
};

}  // namespace wf::scene
