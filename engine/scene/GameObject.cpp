#include "engine/scene/GameObject.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SiblingOrder.h"
#include "engine/scene/World.h"

namespace wf {

std::uint64_t GameObject::s_hierarchyVersion = 1;
std::uint64_t GameObject::s_activationVersion = 1;

namespace {
std::uint64_t siblingOrderVersion = 1;

// Past this many, going through the changes one by one costs about what a walk over everything does.
constexpr std::size_t kMaxHierarchyChanges = 16384;

// The notes not yet taken by every reader: entries[0] is note number base.
struct HierarchyRecord {
    struct Entry {
        Ref<GameObject> object;
        HierarchyNote note;
    };
    std::vector<Entry> entries;
    std::uint64_t base = 0;
    std::vector<HierarchyChangeReader*> readers;

    std::uint64_t End() const { return base + entries.size(); }
};

HierarchyRecord& Record() {
    static HierarchyRecord record;
    return record;
}
}  // namespace

std::uint64_t SiblingOrderVersion() {
    return siblingOrderVersion;
}

void NoteHierarchyChange(GameObject& object, HierarchyNote note) {
    // A note holds its object weakly, so one about an object already destroyed reads null for every
    // reader: a level's end would otherwise note each of its rectangles on the way out, only to have the
    // notes skipped (and counted towards a reader's limit).
    if (object.IsDestroyed()) return;
    auto& record = Record();
    // The same note again is left out only while no reader has taken the last one: a reader that took it
    // must be told of the object's next change.
    if (!record.entries.empty() && record.entries.back().note == note &&
        record.entries.back().object == &object &&
        std::none_of(record.readers.begin(), record.readers.end(), [&](const HierarchyChangeReader* reader) {
            return !reader->_dropped && reader->Reads(note) && reader->_cursor >= record.End();
        }))
        return;
    bool kept = false;
    for (HierarchyChangeReader* reader : record.readers) {
        if (reader->_dropped || !reader->Reads(note)) continue;
        if (reader->_pending >= kMaxHierarchyChanges) {
            reader->_dropped = true;
            continue;
        }
        ++reader->_pending;
        kept = true;
    }
    if (kept) record.entries.push_back({Ref<GameObject>(&object), note});
}

HierarchyChangeReader::HierarchyChangeReader(bool contentsToo) : _contentsToo(contentsToo) {
    auto& record = Record();
    _cursor = record.End();
    record.readers.push_back(this);
}

HierarchyChangeReader::~HierarchyChangeReader() {
    auto& readers = Record().readers;
    readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
}

HierarchyChanges HierarchyChangeReader::Take() {
    auto& record = Record();
    HierarchyChanges changes;
    changes.dropped = _dropped;
    if (!_dropped) {
        for (std::uint64_t at = std::max(_cursor, record.base); at < record.End(); ++at) {
            const auto& entry = record.entries[std::size_t(at - record.base)];
            if (!Reads(entry.note)) continue;
            GameObject* object = entry.object.Get();
            // Another reader's notes may stand between two of this one's for the same object.
            if (object && !changes.objects.empty() && changes.objects.back().Get() == object) continue;
            changes.objects.push_back(entry.object);
        }
    }
    _dropped = false;
    _pending = 0;
    _cursor = record.End();
    // What every reader has taken goes.
    std::uint64_t keep = record.End();
    for (const HierarchyChangeReader* reader : record.readers)
        if (!reader->_dropped) keep = std::min(keep, reader->_cursor);
    if (keep > record.base) {
        record.entries.erase(record.entries.begin(),
                             record.entries.begin() + std::ptrdiff_t(keep - record.base));
        record.base = keep;
    }
    return changes;
}

namespace {
// Made at start-up, so that it is told of everything from the first object on.
HierarchyChangeReader uiReader;
}  // namespace

HierarchyChanges TakeHierarchyChanges() {
    return uiReader.Take();
}

GameObject::GameObject(std::string name) : GameObject(std::move(name), 0) {}

GameObject::GameObject(std::string name, std::size_t components) : Object(std::move(name)) {
    _components.reserve(components + 1);
    auto t = std::make_unique<Transform>();
    Component::KnowCasts<Transform>(*t);
    t->_gameObject = this;
    t->_awoken = true;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children and components go with their owner.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        parent->gameObject()->AdoptChild(std::move(go));
    } else {
        Scene* scene = World::Get().EnsureActiveScene();
        raw->_scene = scene;
        scene->_roots.push_back(std::move(go));
        raw->UpdateActiveInHierarchy();
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    bool parentActive =
        _parent ? _parent->_activeInHierarchy : (_scene && _scene->_loaded && !_scene->_unloading);
    bool now = _activeSelf && parentActive && !IsDestroyed();
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (now) {
        // Index loops: a callback may add components or children.
        for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
            Component& c = *_components[i];
            if (c.IsDestroyRequested()) continue;
            if (!c._awoken) {
                c._awoken = true;
                c.Awake();
            }
            if (_activeInHierarchy && c._enabled && !c._enabledCalled) ComponentActivated(c);
        }
        if (_activeInHierarchy) {
            ++s_activationVersion;
            SceneManager::ObjectActivated().Invoke(*this);
        }
        for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i)
            _children[i]->UpdateActiveInHierarchy();
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._enabledCalled) ComponentDeactivated(c);
            // Most components own no routine: the count spares them the scheduler's call.
            if (c._runningRoutines != 0) c.StopAllRoutines();
        }
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy();
    }
}

void GameObject::ComponentActivated(Component& c) {
    if (c._enabledCalled || c.IsDestroyRequested()) return;
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
        if (!_activeInHierarchy || !c._enabled) return;
    }
    c._enabledCalled = true;
    World::Get().Activated(c);
    c.OnEnable();
}

void GameObject::ComponentDeactivated(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    World::Get().Deactivated(c);
    c.OnDisable();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("component");
    Component* raw = component.get();
    // The class's cast table is looked up now, while the component is whole: a first lookup from inside
    // a constructor or destructor would see a base class.
    raw->Casts();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    HierarchyChanged();
    NoteHierarchyChange(*this);
    if (_activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        if (_activeInHierarchy && raw->_enabled) ComponentActivated(*raw);
        if (_activeInHierarchy && !raw->IsDestroyed()) {
            ++s_activationVersion;
            SceneManager::ObjectActivated().Invoke(*this);
        }
    }
    return raw;
}

int GameObject::SiblingIndex() const {
    if (!_parent && !_scene) return -1;
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent && !_scene) return;
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int current = SiblingIndex();
    if (current < 0) return;
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    if (index != current) {
        ++siblingOrderVersion;
        if (_parent) NoteHierarchyChange(*_parent, HierarchyNote::Contents);
    }
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (!_parent && !_scene) return nullptr;
    HierarchyChanged();
    if (_parent) NoteHierarchyChange(*_parent, HierarchyNote::Contents);
    // From the back: a scene or a parent that goes takes its objects from the last one (one step each).
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(std::next(it).base());
            return self;
        }
    }
    return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    raw->_parent = this;
    if (raw->_transform) raw->_transform->_parent = _transform;
    if (raw->_transform) raw->_transform->MarkPlaced();
    HierarchyChanged();
    NoteHierarchyChange(*raw);
    if (index < 0 || index > static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
    raw->SetSceneRecursive(_scene);
    raw->UpdateActiveInHierarchy();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // A tree is in one scene, its root's: one already there needs no walk (a tree built bottom up would
    // otherwise be walked again for each level it is put under).
    if (_scene == scene) return;
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this)
            throw std::invalid_argument("Cannot make an object a child of itself or of its children.");
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    if (worldPositionStays) {
        position = _transform->Position();
        rotation = _transform->Rotation();
        scale = _transform->LossyScale();
    }
    auto self = DetachFromOwner();
    if (!self) return;
    _transform->MarkChanged();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        _parent = nullptr;
        _transform->_parent = nullptr;
        HierarchyChanged();
        NoteHierarchyChange(*this);
        Scene* scene = _scene ? _scene : World::Get().EnsureActiveScene();
        scene->_roots.push_back(std::move(self));
        SetSceneRecursive(scene);
        UpdateActiveInHierarchy();
    }
    _transform->ParentChanged();
    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetRotation(rotation);
        Vector3 parentScale = parent ? parent->_transform->LossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        _transform->SetLocalScale(
            {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->Name() == part && !child->IsDestroyRequested()) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

}  // namespace wf
