#pragma once
// A component attached to a game object, with the engine lifecycle: awake (once, when its object is first
// active), enable, start (once, before its first update), update, late update, fixed update, disable and
// destroy, plus application pause, focus and quit notifications.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"

namespace wf {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    GameObject* gameObject() const { return _gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The registered type name (the name scene documents use); empty for unregistered types.
    const std::string& TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component. The first step runs inside the call. They stop when their object is
    // deactivated or destroyed, or this component is destroyed; disabling this component alone does not.
    // A routine is not started (an error is logged) while the object is inactive or the component is
    // being destroyed, its own OnDisable and OnDestroy on the way out included.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Engine side: how many routines this component owns that are still running (lets deactivation skip
    // the routine search for the many components that have none).
    int& RunningRoutineCount() { return _runningRoutines; }
    int RunningRoutineCount() const { return _runningRoutines; }
    // Engine side: the answers of ComponentAs for this component's class.
    component_cast::CastTable& Casts() const {
        component_cast::CastTable* table = _casts.load(std::memory_order_acquire);
        if (!table) {
            table = &component_cast::TableFor(typeid(*this));
            _casts.store(table, std::memory_order_release);
        }
        return *table;
    }

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Whether the engine calls Update, LateUpdate and FixedUpdate at all (a speed-up for components that
    // have none); the lifecycle callbacks are always called.
    virtual bool WantsFrameCallbacks() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    friend class World;
    friend class SceneDocument;
    friend class ComponentRegistry;

    // Gives a component just made as a T its class's table (what Casts() would look up).
    template <class T>
    static void KnowCasts(T& component) {
        static_cast<Component&>(component)._casts.store(&component_cast::TableOf<T>(),
                                                        std::memory_order_relaxed);
    }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;         // OnEnable was called and OnDisable not yet
    bool _destroying = false;            // its OnDisable and OnDestroy are being called on the way out
    int _updateSlots[3] = {-1, -1, -1};  // index in each of the engine's update lists while enabled
    int _runningRoutines = 0;
    std::string const* _typeName = nullptr;
    mutable std::atomic<component_cast::CastTable*> _casts{nullptr};
};

namespace component_cast {

// The number of T's answers in the tables, or -1 for a number past them (a dynamic_cast each time).
template <class T>
int TargetNumber() {
    const int id = TypeId<T>();
    return id < CastTable::kChunks * CastTable::kChunkSize ? id : -1;
}

// The first question of the class for T: the answer is worked out and kept.
template <class T>
T* FirstAnswer(Component* component, CastTable& table, int id) {
    T* cast = table.MayBe(TypeHash<T>()) ? dynamic_cast<T*>(component) : nullptr;
    table.Set(id,
              cast ? Encode(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)) : kNotTarget);
    return cast;
}

// ComponentAs of a component that is there, by T's number (TargetNumber<T>()): a loop over many components
// looks the number up once.
template <class T>
T* As(Component* component, int id) {
    if (id < 0) return dynamic_cast<T*>(component);
    CastTable& table = component->Casts();
    const std::int32_t answer = table.Get(id);
    // An offset's answer has the 2 bit set whatever its sign; not asked yet (0) and not a target (1) have
    // not.
    if (answer & 2) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (answer >> 2));
    if (answer == kNotTarget) return nullptr;
    return FirstAnswer<T>(component, table, id);
}

}  // namespace component_cast

template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    return component_cast::As<T>(component, component_cast::TargetNumber<T>());
}

}  // namespace wf
