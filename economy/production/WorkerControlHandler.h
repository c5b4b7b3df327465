#pragma once
// The worker choice zone as the economy sees it: the spot at a special mine or on a worker where the
// player opens the worker choice screen. The zone itself (its button and screen) sits with the world UI,
// above the economy; the worker house it serves links itself when its worker starts there and unlinks
// itself when the worker leaves. Main thread only.

namespace wf {
class Component;
class GameObject;
}  // namespace wf

namespace wf::economy {

class IWorkerControl {
public:
    virtual ~IWorkerControl() = default;
    // The house (a settlement worker house) this zone now serves.
    virtual void LinkHouse(Component* house) = 0;
    virtual void ForgetHouse() = 0;
};

// The zone among the object's components or those of its children (inactive ones too); none without one.
IWorkerControl* FindWorkerControl(GameObject& object);
// The component as a zone; none when it is not one.
IWorkerControl* AsWorkerControl(Component* component);

}  // namespace wf::economy
