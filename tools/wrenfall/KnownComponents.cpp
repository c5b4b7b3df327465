#include "tools/wrenfall/KnownComponents.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SiblingOrder.h"

namespace wf::tools {

std::uint64_t SceneComponents::Refresh() {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    if (_walk == 0 || _version != GameObject::HierarchyVersion() || _order != SiblingOrderVersion() ||
        scenes != _scenes) {
        _version = GameObject::HierarchyVersion();
        _order = SiblingOrderVersion();
        _scenes = std::move(scenes);
        Walk();
        ++_walk;
    }
    return _walk;
}

void SceneComponents::Walk() {
    _all.clear();
    _classes.clear();
    _classOf.clear();
    for (Scene* scene : _scenes)
        for (const auto& root : scene->Roots()) Collect(*root);
}

void SceneComponents::Collect(GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyRequested()) continue;
        const auto [entry, added] = _classOf.try_emplace(&component->Casts(), _classes.size());
        if (added) _classes.emplace_back();
        _classes[entry->second].at.push_back(static_cast<std::uint32_t>(_all.size()));
        _all.push_back(component.get());
    }
    for (const auto& child : object.Children()) Collect(*child);
}

}  // namespace wf::tools
