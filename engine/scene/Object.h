#pragma once
// The base of every engine object, and weak references to engine objects that read null once the object
// is destroyed (the engine's "destroyed equals null" rule). A deactivated or pooled object still exists.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace wf {

class Object;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }
    // True once Destroy has been asked for (the object stays usable until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }
    // True after the object was destroyed; references read null from then on.
    bool IsDestroyed() const { return !_handle->object; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

    // Destroys at the end of the current frame, or after a delay in game-time seconds.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now; use only where the engine's own teardown needs it.
    static void DestroyImmediate(Object* object);

protected:
    explicit Object(std::string name = {});
    void MarkDestroyed();
    friend class Engine;
    friend class GameObject;
    friend class World;

private:
    std::string _name;
    int _instanceId;
    bool _destroyRequested = false;
    std::shared_ptr<ObjectHandle> _handle;
};

// A weak reference to an engine object of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const {
        if (!_handle || !_handle->object) return nullptr;
        return _ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* object = nullptr) {
        _ptr = object;
        _handle = object ? static_cast<const Object*>(object)->Handle() : nullptr;
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<ObjectHandle> _handle;
};

// True when the pointer is null or points at a destroyed object.
inline bool IsNull(const Object* object) {
    return !object || object->IsDestroyed();
}

}  // namespace wf
