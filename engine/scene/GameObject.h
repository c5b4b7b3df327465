#pragma once
// A scene object: name, active flag, layer, tag, its scene, a transform, ordered children and components.
// Scenes own their root objects; objects own their children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace wf {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene, or under the parent.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    ~GameObject() override;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    Scene* GetScene() const { return _scene; }
    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }

    // Hierarchy (also reachable through the transform).
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const { return _children.at(index).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves under a new parent (null: the root of the object's scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& name) const;  // direct child by name; "a/b" walks a path

    // Components in attachment order (the transform first).
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component::KnowCasts<T>(*raw);
        Attach(std::move(component));
        return raw;
    }
    // Attaches a component made elsewhere (by the component registry, say).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        const int id = component_cast::TargetNumber<T>();
        for (auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get(), id); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        const int id = component_cast::TargetNumber<T>();
        for (auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get(), id); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->_parent) {
            if (!includeInactive && !go->_activeInHierarchy) continue;
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    void SetName(std::string name) override { Object::SetName(std::move(name)); }

    // Bumped whenever what GetComponent or Parent may answer changes somewhere: an object moved under
    // another parent, a component attached, or one asked to be or being destroyed. Values derived from
    // the hierarchy (a layout rectangle from its parent's) stay cached while it stays the same.
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    static void HierarchyChanged() { ++s_hierarchyVersion; }
    // Bumped whenever an object becomes active in the hierarchy or gets a component while active (when
    // SceneManager::ObjectActivated is raised): what FindObjectOfType finds can only grow then.
    static std::uint64_t ActivationVersion() { return s_activationVersion; }

private:
    friend class Scene;
    friend class Engine;
    friend class World;
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class SceneDocument;
    friend class SceneManager;

    explicit GameObject(std::string name);
    // With room for this many components besides the transform (a document says how many it attaches).
    GameObject(std::string name, std::size_t components);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        const int id = component_cast::TargetNumber<T>();
        for (auto& c : _components)
            if (auto* t = component_cast::As<T>(c.get(), id); t && !c->IsDestroyRequested()) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy();
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _layer = 0;
    std::string _tag = "Untagged";
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    static std::uint64_t s_hierarchyVersion;
    static std::uint64_t s_activationVersion;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace wf
