#include "app/host/AppHostObject.h"

#include "app/host/ServiceType.h"
#include "engine/scene/Scene.h"

namespace wf::app {

CommonAppHostObject* CommonAppHostObject::Create() {
    auto* host = wf::GameObject::Create(kAppHostObjectName);
    wf::SceneManager::DontDestroyOnLoad(host);
    auto* component = host->AddComponent<CommonAppHostObject>();
    auto* alwaysAlive = wf::GameObject::Create(kAppHostAlwaysAliveObjectName);
    // The engine saves no scene and sweeps no unreferenced objects, so it has no don't-save flags to set.
    wf::SceneManager::DontDestroyOnLoad(alwaysAlive);
    component->_alwaysAliveRootObject = alwaysAlive;
    return component;
}

wf::RoutineHandle CommonAppHostObject::StartRoutine(wf::Routine routine) {
    return wf::Component::StartRoutine(std::move(routine));
}

void CommonAppHostObject::StopRoutine(const wf::RoutineHandle& handle) {
    wf::Component::StopRoutine(handle);
}

void CommonAppHostObject::AddChild(wf::GameObject* object, HostObjectOptions options) {
    if (wf::IsNull(object)) return;
    wf::GameObject* parent =
        HasFlag(options, HostObjectOptions::AlwaysAlive) ? _alwaysAliveRootObject.Get() : gameObject();
    if (wf::IsNull(parent)) return;
    object->SetParent(parent, false);
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = ServiceDisplayNameFromTypeInfo(type);
    std::size_t end = name.find('<');
    std::size_t colons = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace wf::app
