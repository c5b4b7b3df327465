/*
 * Finds zones by a dynamic_cast on each component in an object's tree; with several, the first in
 * GetComponentsInChildren order wins.
 */
#include "economy/production/WorkerControlHandler.h"

#include "engine/scene/GameObject.h"

namespace wf::economy {

IWorkerControl* FindWorkerControl(GameObject& object) {
    for (Component* component : object.GetComponentsInChildren<Component>(true))
        if (IWorkerControl* zone = AsWorkerControl(component)) return zone;
    return nullptr;
}

IWorkerControl* AsWorkerControl(Component* component) {
    return dynamic_cast<IWorkerControl*>(component);
}

}  // namespace wf::economy
