#pragma once
// The component types that scene and template documents name, by the name documents use.
//
// Registering a component: write ONE line beside its definition, in the component's own .cpp, at namespace
// scope, with the type fully qualified:
//
//   #include "engine/scene/ComponentRegistration.h"
//   WF_COMPONENT(wf::creatures::AIEnemy, "AIEnemy");
//
// That line is the type's only registration: it compiles the factory, field reader and writer there, once,
// and registers them when the library is loaded. Nothing else lists the type or calls a register function.
// Code that needs the type's document name asks ComponentRegistry::NameOf<T>(). The registry is a
// function-local static, so the order in which the libraries' registrations run does not matter; an object
// file that only registers is kept by linking its library whole (a shared library, or a whole archive).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace wf {

class Component;
namespace ser {
class CopyContext;
class Reader;
class Writer;
}  // namespace ser

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        // Plain function pointers: a std::function for each would be instantiated for every component type.
        // The fields go through the format-neutral reader and writer, whose JSON ends are built once, in
        // SceneDocument.cpp, rather than beside each component type.
        std::unique_ptr<Component> (*create)() = nullptr;
        void (*readFields)(Component&, const ser::Reader& fields) = nullptr;
        void (*writeFields)(const Component&, ser::Writer& fields) = nullptr;
        // Gives `to` (of the same type) the fields that writing `from` and reading it back would give it
        // (engine/serialization/Copy.h); set together with the reader and writer.
        void (*copyFields)(const Component& from, Component& to, ser::CopyContext& context) = nullptr;
    };

    // Registers a component type under the name documents use (engine/scene/ComponentRegistration.h). T is
    // default constructible; its fields are the serialized members it declares (none is fine).
    template <class T>
    static void Register(const std::string& name);
    static void RegisterEntry(Entry entry, const std::type_info& type);
    static const Entry* Find(std::string_view name);
    static const Entry* FindFor(const Component& component);
    static const std::string* NameOf(const std::type_info& type);
    // The name a registered type is written under; std::logic_error for a type never registered.
    template <class T>
    static const std::string& NameOf() {
        if (const std::string* name = NameOf(typeid(T))) return *name;
        throw std::logic_error(std::string("component type is not registered: ") + typeid(T).name());
    }
};

}  // namespace wf
