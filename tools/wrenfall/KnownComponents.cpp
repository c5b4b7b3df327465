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
    // Another set of scenes, or more changes than were kept: everything is walked.
    const HierarchyChanges changes = _changes.Take();
    const bool takeOver = _walk != 0 && !changes.dropped && scenes == _scenes;
    _scenes = std::move(scenes);
    _changed.clear();
    if (takeOver)
        for (const Ref<GameObject>& noted : changes.objects)
            for (GameObject* object = noted.Get(); object; object = object->Parent())
                if (!_changed.insert(object->GetInstanceID()).second) break;  // its ancestors are in
    Look(takeOver);
    return ++_walk;
}

void SceneComponents::Look(bool takeOver) {
    std::swap(_all, _lastAll);
    std::swap(_classAt, _lastClassAt);
    std::swap(_spans, _lastSpans);
    _all.clear();
    _classAt.clear();
    _spans.clear();
    _lastSpanOf.clear();
    _takingOver = takeOver;
    _takenOver = 0;
    if (takeOver)
        for (std::size_t i = 0; i < _lastSpans.size(); ++i) _lastSpanOf.emplace(_lastSpans[i].object, i);
    for (Scene* scene : _scenes)
        for (const auto& root : scene->Roots()) Collect(*root);
    // The spans were noted as their objects were finished: below ones first.
    std::sort(_spans.begin(), _spans.end(), [](const Span& a, const Span& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
    });
    for (Class& each : _classes) each.at.clear();
    for (std::size_t i = 0; i < _classAt.size(); ++i)
        _classes[_classAt[i]].at.push_back(static_cast<std::uint32_t>(i));
}

std::uint32_t SceneComponents::ClassOf(const Component& component) {
    // Most components are of a few classes: a small table in front of the map answers for them.
    const component_cast::CastTable* table = &component.Casts();
    Recent& recent = _recent[(reinterpret_cast<std::uintptr_t>(table) >> 4) % _recent.size()];
    if (recent.table != table) {
        const auto [entry, added] = _classOf.try_emplace(table, static_cast<std::uint32_t>(_classes.size()));
        if (added) _classes.emplace_back();
        recent = {table, entry->second};
    }
    return recent.index;
}

void SceneComponents::Collect(GameObject& object) {
    const int id = object.GetInstanceID();
    if (_takingOver && !_changed.contains(id))
        if (const auto found = _lastSpanOf.find(id); found != _lastSpanOf.end()) {
            // Nothing at or below the object changed: its components stand as they stood, and so do the
            // spans below it.
            const Span& span = _lastSpans[found->second];
            const auto at = static_cast<std::uint32_t>(_all.size());
            _all.insert(_all.end(), _lastAll.begin() + span.begin, _lastAll.begin() + span.end);
            _classAt.insert(_classAt.end(), _lastClassAt.begin() + span.begin,
                            _lastClassAt.begin() + span.end);
            for (std::size_t k = found->second; k < _lastSpans.size() && _lastSpans[k].begin < span.end; ++k)
                _spans.push_back({_lastSpans[k].object, _lastSpans[k].begin - span.begin + at,
                                  _lastSpans[k].end - span.begin + at});
            _takenOver += span.end - span.begin;
            return;
        }
    const auto begin = static_cast<std::uint32_t>(_all.size());
    for (const auto& component : object.Components()) {
        if (component->IsDestroyRequested()) continue;
        _classAt.push_back(ClassOf(*component));
        _all.push_back(component.get());
    }
    for (const auto& child : object.Children()) Collect(*child);
    const auto end = static_cast<std::uint32_t>(_all.size());
    if (end - begin >= kSpanAtLeast) _spans.push_back({id, begin, end});
}

}  // namespace wf::tools
