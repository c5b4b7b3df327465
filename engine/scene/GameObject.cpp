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
HierarchyChanges hierarchyChanges;
}  // namespace

std::uint64_t SiblingOrderVersion() {
    return siblingOrderVersion;
}

void NoteHierarchyChange(GameObject& object) {
    auto& changes = hierarchyChanges;
    if (changes.dropped) return;
    if (!changes.objects.empty() && changes.objects.back() == &object) return;
    if (changes.objects.size() >= kMaxHierarchyChanges) {
        changes.objects.clear();
        changes.dropped = true;
        return;
    }
    changes.objects.emplace_back(&object);
}

HierarchyChanges TakeHierarchyChanges() {
    return std::exchange(hierarchyChanges, HierarchyChanges{});
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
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
            c.StopAllRoutines();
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
    if (index != current) ++siblingOrderVersion;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (!_parent && !_scene) return nullptr;
    HierarchyChanged();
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
