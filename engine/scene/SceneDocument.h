#pragma once
// Scene and template documents (JSON), the registry of component types they name, and instantiation.
//
//   scene:    { "name": "Boot", "objects": [ <object>... ] }
//   template: { "name": "Enemy", "root": <object> }
//   object:   { "id": "e1", "name": "Enemy", "active": true, "layer": 0, "tag": "Untagged",
//               "position": [x,y,z], "rotation": [x,y,z] (Euler degrees) or [x,y,z,w], "scale": [x,y,z],
//               "components": [ { "type": "Mover", "id": "m1", "enabled": true, "fields": { ... } } ],
//               "children": [ <object>... ] }
//
// A field may reference an object or component of the same document as { "$ref": "<id>" } (an object id
// given for a component reference means that object's component of the field's type), or an asset by key
// as { "$asset": "<key>" }.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SpecialMembers.h"
#include "engine/scene/Component.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Serialization.h"

namespace wf {

class GameObject;
class Scene;
class Transform;

// A scene or template document that is not well formed; the text names the document and the problem.
class SceneFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves references while a document's component fields are read, and names them while written.
class DocumentContext final : public ObjectReferenceContext {
public:
    explicit DocumentContext(std::string sourceName = {}) : _source(std::move(sourceName)) {}
    Object* ResolveReference(std::string_view id) const override;
    // The id of an object of the document; for an object outside it, an external id "#<n>" is made, so that
    // clones keep pointing at the same outside object.
    std::string ReferenceId(const Object* object) override;
    void Bind(const std::string& id, Object* object);
    // Writes references to `object` as `id` without making `id` resolve to it (a transform is written as
    // its game object: a component field given an object id takes that object's component).
    void Alias(const Object* object, const std::string& id) { _ids[object] = id; }
    const std::string& Source() const { return _source; }

    // Outside objects named by "#<n>" ids.
    std::vector<std::shared_ptr<ObjectHandle>> externals;

private:
    std::string _source;
    std::map<std::string, Object*, std::less<>> _byId;
    std::map<const Object*, std::string> _ids;
};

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
    };

    // Registers a component type under the name documents use. T is default constructible; its fields are
    // the serialized members it declares (none is fine).
    template <class T>
    static void Register(const std::string& name);
    static void RegisterEntry(Entry entry, const std::type_info& type);
    static const Entry* Find(std::string_view name);
    static const Entry* FindFor(const Component& component);
    static const std::string* NameOf(const std::type_info& type);
};

// A parsed template document; instantiated many times.
class Template {
public:
    WF_DECLARE_SPECIAL_MEMBERS(Template);
    Template(std::string name, nlohmann::json root);
    static Template Parse(std::string_view text, const std::string& sourceName);
    // Captures a live object (with its children and component values) as a template.
    static Template FromObject(const GameObject& object);

    const std::string& Name() const { return _name; }
    const nlohmann::json& Root() const { return _root; }
    bool IsValid() const { return !_root.is_null(); }

private:
    friend class SceneDocument;
    std::string _name;
    nlohmann::json _root;
    std::vector<std::shared_ptr<ObjectHandle>> _externals;
};

// Makes a copy of the template with its local placement under parent (the active scene's root without
// one). Throws std::invalid_argument for an empty template.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Clones a live object, remapping references inside it.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Clones the component's object and returns the clone's component at the same place.
Component* InstantiateComponent(const Component* original, Transform* parent);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(originalComponent, parent));
}

class SceneDocument {
public:
    // Parses JSON text (ser::ParseJsonText); any error of it becomes a SceneFormatError naming the source.
    static nlohmann::json Parse(std::string_view text, const std::string& sourceName);
    // Builds a scene's objects and activates them (their awake and enable run).
    static void BuildScene(const nlohmann::json& document, Scene& scene, const std::string& sourceName);
    // Builds one object tree, inactive until attached; returns the owned root.
    static std::unique_ptr<GameObject> BuildObject(const nlohmann::json& object, DocumentContext& context,
                                                   const std::string& sourceName);
    static nlohmann::json WriteObject(const GameObject& object, DocumentContext& context);
    static GameObject* InstantiateTemplate(const Template& source, Transform* parent);

private:
    struct PendingFields;
    // depth: the object's level in its tree (1 for a root); deeper than ser::kMaxNestingDepth is refused.
    static std::unique_ptr<GameObject> BuildTree(const nlohmann::json& object, DocumentContext& context,
                                                 std::vector<PendingFields>& pending, std::size_t depth = 1);
    static void ReadPendingFields(std::vector<PendingFields>& pending, DocumentContext& context);
    friend class Template;
};

template <class T>
void ComponentRegistry::Register(const std::string& name) {
    Entry entry;
    entry.name = name;
    entry.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (ser::Described<T>) {
        entry.readFields = [](Component& c, const ser::Reader& fields) {
            ser::Serializer<T>::Read(fields, static_cast<T&>(c));
        };
        entry.writeFields = [](const Component& c, ser::Writer& fields) {
            ser::Serializer<T>::Write(fields, static_cast<const T&>(c));
        };
    }
    RegisterEntry(std::move(entry), typeid(T));
}

}  // namespace wf

// A component type's registration (its factory, reader and writer) compiled once, in the component's own
// source, with WF_COMPONENT_REGISTRATION(T) at namespace scope; a registration list that declares it with
// WF_EXTERN_COMPONENT_REGISTRATION(T) calls it without compiling it again. T is fully qualified.
#define WF_COMPONENT_REGISTRATION(T) template void ::wf::ComponentRegistry::Register<T>(const std::string&)
#define WF_EXTERN_COMPONENT_REGISTRATION(T) \
    extern template void ::wf::ComponentRegistry::Register<T>(const std::string&)
