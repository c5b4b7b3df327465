#pragma once
// The worker choice zone: the spot at a special mine or on a worker where the player opens the worker
// choice screen. It knows the worker house it serves, which the screen asks for its rules and tells to
// switch workers; the house links and unlinks itself. Main thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {

class WorkerControlHandler : public Component {
public:
    // The house this zone serves; none while no house has linked it.
    Component* House() const { return _house.Get(); }
    void LinkHouse(Component* house) { _house.Reset(house); }
    void ForgetHouse() { _house.Reset(nullptr); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Component> _house;

public:
    WF_SERIALIZABLE(WorkerControlHandler)
};

}  // namespace wf::economy
