#pragma once
// Scene and template documents (JSON) and instantiation; the component types they name are in
// engine/scene/ComponentRegistry.h.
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

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SpecialMembers.h"
#include "engine/scene/Component.h"
#include "engine/scene/RefSerializer.h"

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
    // Not copied: the bindings not yet named point into the context's own table.
    DocumentContext(const DocumentContext&) = delete;
    DocumentContext& operator=(const DocumentContext&) = delete;
    Object* ResolveReference(std::string_view id) const override;
    // The id of an object of the document; for an object outside it, an external id "#<n>" is made, so that
    // clones keep pointing at the same outside object.
    std::string ReferenceId(const Object* object) override;
    void Bind(const std::string& id, Object* object);
    // Writes references to `object` as `id` without making `id` resolve to it (a transform is written as
    // its game object: a component field given an object id takes that object's component).
    void Alias(const Object* object, const std::string& id);
    const std::string& Source() const { return _source; }

    // Outside objects named by "#<n>" ids.
    std::vector<std::shared_ptr<ObjectHandle>> externals;

private:
    // Takes the bindings not yet in _ids, in the order they were made (a later one for the same object
    // wins, as an alias made after it does).
    void NameBound();

    // Looked up by a view of the id, without making a string of it.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    std::string _source;
    // By hash: a document binds an id for most of its objects and components, and a tree's lookups
    // would compare strings at every level.
    std::unordered_map<std::string, Object*, IdHash, std::equal_to<>> _byId;
    std::map<const Object*, std::string> _ids;
    // Bindings made since _ids was last brought up to date, as (object, its id's key in _byId): a built
    // document only resolves ids, so the names written for its objects are taken only when asked for.
    std::vector<std::pair<const Object*, const std::string*>> _unnamed;
};

// A parsed template document; instantiated many times.
class Template {
public:
    WF_DECLARE_SPECIAL_MEMBERS(Template);
    Template(std::string name, nlohmann::json root);
    // Shares a root that nothing changes any more (a parsed content bundle's entry, kept alive by the
    // pointer's owner), rather than copying it.
    Template(std::string name, std::shared_ptr<const nlohmann::json> root);
    static Template Parse(std::string_view text, const std::string& sourceName);
    // Captures a live object (with its children and component values) as a template.
    static Template FromObject(const GameObject& object);

    const std::string& Name() const { return _name; }
    // A null value for an empty template.
    const nlohmann::json& Root() const;
    bool IsValid() const;

private:
    friend class SceneDocument;
    std::string _name;
    // Held by pointer so that this header needs only the JSON library's declarations; never changed once
    // made, so copies of the template share it.
    std::shared_ptr<const nlohmann::json> _root;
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
    // A copy of a live object, placed as a template's instance is: what instantiating
    // Template::FromObject(original) gives, built directly from the original (its components' fields
    // copied member by member, references inside the tree remapped to the copies, outside ones kept).
    static GameObject* InstantiateCopy(const GameObject& original, Transform* parent);

private:
    struct PendingFields;
    class TreeCopy;
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, TreeCopy& copy);
    static void Place(std::unique_ptr<GameObject> root, Transform* parent);
    // depth: the object's level in its tree (1 for a root); deeper than ser::kMaxNestingDepth is refused.
    static std::unique_ptr<GameObject> BuildTree(const nlohmann::json& object, DocumentContext& context,
                                                 std::vector<PendingFields>& pending, std::size_t depth = 1);
    static void ReadPendingFields(std::vector<PendingFields>& pending, DocumentContext& context);
    friend class Template;
};

}  // namespace wf
