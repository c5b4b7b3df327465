#pragma once
// What the singleton families share: the engine's object search, the simple name of a type,
// loading a described object from the built-in resources, and the failure of a missing instance.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/host/ServiceErrors.h"
#include "app/host/ServiceType.h"
#include "engine/scene/Find.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::app {

using wf::FindObjectOfType;

// The type's name without namespaces, enclosing classes or template arguments ("GameSettings").
std::string SimpleTypeName(const ServiceType& type);
template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(ServiceType::Of<T>());
}

// "Failed to create singleton instance of <full name of T>."
std::string SingletonCreationFailedMessage(const ServiceType& type);

// A new T populated from the built-in JSON resource `name`; null when there is no such resource. A
// resource that is not valid JSON, or does not fit T, is logged and gives null.
template <class T>
std::shared_ptr<T> LoadResourceObject(std::string_view name) {
    std::optional<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) return nullptr;
    auto object = std::make_shared<T>();
    try {
        ser::FromJson(*json, *object);
    } catch (const ser::SerializationError& e) {
        Debug::LogError("The resource '" + std::string(name) + "' cannot be read as " +
                        ServiceType::Of<T>().DisplayName() + ": " + e.what());
        return nullptr;
    }
    return object;
}

}  // namespace wf::app
