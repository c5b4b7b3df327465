#pragma once
// The host's persistent scene objects: "Cygnet.AppHost", which carries this component and the
// components made with CreateChild, and "Cygnet.AppHost.AlwaysAlive"; both sit in the
// "DontDestroyOnLoad" scene and so survive scene loads.

#include <string>
#include <typeinfo>

#include "app/host/IAppHost.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::app {

inline constexpr const char* kAppHostObjectName = "Cygnet.AppHost";
inline constexpr const char* kAppHostAlwaysAliveObjectName = "Cygnet.AppHost.AlwaysAlive";

class CommonAppHostObject final : public wf::Component, public IAppHostObject {
public:
    // Creates both objects, marked to survive scene loads, and returns the component.
    static CommonAppHostObject* Create();

    // Routines on this component keep running across scene loads.
    wf::RoutineHandle StartRoutine(wf::Routine routine) override;
    void StopRoutine(const wf::RoutineHandle& handle) override;
    // Under the always-alive root with AlwaysAlive, else under "Cygnet.AppHost"; local placement kept.
    void AddChild(wf::GameObject* object, HostObjectOptions options) override;

    wf::GameObject* AlwaysAliveRootObject() const { return _alwaysAliveRootObject.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    wf::Ref<wf::GameObject> _alwaysAliveRootObject;
};

// The short (unqualified) name of a class, as AppHostObjectExtensions::CreateChild names its object.
std::string ShortTypeName(const std::type_info& type);

namespace AppHostObjectExtensions {

// A new object named after T's short class name (or the given name) with a T component, moved under
// the host object; returns the component.
template <class T>
T* CreateChild(IAppHostObject& hostObject, const std::string& name,
               HostObjectOptions options = HostObjectOptions::None) {
    auto* object = wf::GameObject::Create(name);
    auto* component = object->AddComponent<T>();
    hostObject.AddChild(object, options);
    return component;
}
template <class T>
T* CreateChild(IAppHostObject& hostObject, HostObjectOptions options = HostObjectOptions::None) {
    return CreateChild<T>(hostObject, ShortTypeName(typeid(T)), options);
}

}  // namespace AppHostObjectExtensions

}  // namespace wf::app
