#include "tools/wrenfall/KnownComponents.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SiblingOrder.h"

namespace wf::tools {

std::uint64_t SceneComponents::Refresh() {
    const bool same =
        _walk != 0 && _version == GameObject::HierarchyVersion() && _order == SiblingOrderVersion();
    // The loaded scenes are compared once a frame: within a frame a scene that loads or goes brings or
    // takes its components, which changes the hierarchy's version too.
    if (same && _scenesFrame == Time::FrameCount()) return _walk;
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    _scenesFrame = Time::FrameCount();
    if (same && scenes == _scenes) return _walk;
    _version = GameObject::HierarchyVersion();
    _order = SiblingOrderVersion();
    _scenes = std::move(scenes);
    Walk();
    return ++_walk;
}

void SceneComponents::Walk() {
    _all.clear();
    _classes.clear();
    _classOf.clear();
    _recent.fill({});
    for (Scene* scene : _scenes)
        for (const auto& root : scene->Roots()) Collect(*root);
}

void SceneComponents::Collect(GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyRequested()) continue;
        // Most components are of a few classes: a small table in front of the map answers for them.
        const component_cast::CastTable* table = &component->Casts();
        Recent& recent = _recent[(reinterpret_cast<std::uintptr_t>(table) >> 4) % _recent.size()];
        if (recent.table != table) {
            const auto [entry, added] = _classOf.try_emplace(table, _classes.size());
            if (added) _classes.emplace_back();
            recent = {table, entry->second};
        }
        _classes[recent.index].at.push_back(static_cast<std::uint32_t>(_all.size()));
        _all.push_back(component.get());
    }
    for (const auto& child : object.Children()) Collect(*child);
}

}  // namespace wf::tools
