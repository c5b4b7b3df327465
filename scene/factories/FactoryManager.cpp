/*
 * Collects the factories beside the manager once, in Awake, and later walks that list to send
 * their products back, so a factory added afterwards is not reached.
 */
#include "scene/factories/FactoryManager.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"

namespace wf::scene {

FactoryManager* FactoryManager::Instance() {
    if (!_instance) _instance.Reset(FindObjectOfType<FactoryManager>());
    return _instance.Get();
}

void FactoryManager::Awake() {
    _factories.clear();
    for (const auto& component : GetGameObject().Components())
        if (auto* factory = dynamic_cast<IBaseFactory*>(component.get()))
            _factories.push_back({Ref<Component>(component.get()), factory});
}

void FactoryManager::ReturnAllProducts() {
    // Return handlers run during the walk, so it goes over a copy.
    std::vector<Entry> factories = _factories;
    for (const Entry& entry : factories)
        if (entry.component) entry.factory->ReturnAllProducts();
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::FactoryManager, "FactoryManager");
