#pragma once
// Registration of a component type (see engine/scene/ComponentRegistry.h): included only by the sources
// that register one, since it compiles the type's factory, reader and writer.

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serialization/Copy.h"
#include "engine/serialization/Serialization.h"

namespace wf {

template <class T>
void ComponentRegistry::Register(const std::string& name) {
    Entry entry;
    entry.name = name;
    entry.create = []() -> std::unique_ptr<Component> {
        auto component = std::make_unique<T>();
        Component::KnowCasts<T>(*component);
        return component;
    };
    if constexpr (ser::Described<T>) {
        entry.readFields = [](Component& c, const ser::Reader& fields) {
            ser::Serializer<T>::Read(fields, static_cast<T&>(c));
        };
        entry.writeFields = [](const Component& c, ser::Writer& fields) {
            ser::Serializer<T>::Write(fields, static_cast<const T&>(c));
        };
        entry.copyFields = [](const Component& from, Component& to, ser::CopyContext& context) {
            ser::CopyDescribed(static_cast<const T&>(from), static_cast<T&>(to), context);
        };
    }
    RegisterEntry(std::move(entry), typeid(T));
}

}  // namespace wf

#define WF_COMPONENT_JOIN_(a, b) a##b
#define WF_COMPONENT_JOIN(a, b) WF_COMPONENT_JOIN_(a, b)
// Registers component type T (fully qualified) under NAME when its library is loaded. At namespace scope in
// the component's own source; the type's one and only registration.
#define WF_COMPONENT(T, NAME)                                                                   \
    [[maybe_unused]] static const bool WF_COMPONENT_JOIN(wfComponentRegistered_, __COUNTER__) = \
        (::wf::ComponentRegistry::Register<T>(NAME), true)
