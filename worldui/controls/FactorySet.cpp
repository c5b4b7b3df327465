/*
 * Searches the object and its children for factories once, then answers later requests from that
 * list, leaving out components that no longer exist.
 */
#include "worldui/controls/FactorySet.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::worldui {

const std::vector<scene::IBaseFactory*>& FactorySet::Factories() {
    if (!_cached) {
        _cached.emplace();
        for (Component* component : GetGameObject().GetComponentsInChildren<Component>(true))
            if (auto* factory = dynamic_cast<scene::IBaseFactory*>(component))
                _cached->emplace_back(Ref<Component>(component), factory);
    }
    // A gathered factory destroyed since is left out.
    _factories.clear();
    for (auto& [component, factory] : *_cached)
        if (component) _factories.push_back(factory);
    // The result refers to a member list that the next call clears and refills.
    return _factories;
}

// Goes through Factories(), so a first call here also does the gathering.
void FactorySet::ReturnAllProducts() {
    for (scene::IBaseFactory* factory : Factories()) factory->ReturnAllProducts();
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::FactorySet, "FactorySet");
