#include "engine/scene/SceneDocument.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentNames.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

struct RegistryState {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
    std::unordered_map<std::string, std::type_index> typeByName;
    // Each name's entry by hash (documents name a component type per component they build), in one flat
    // table probed in order: a lookup reads one slot and the entry's name, not a bucket, a node and a key.
    struct NameSlot {
        std::size_t hash = 0;
        const ComponentRegistry::Entry* entry = nullptr;  // null: free
    };
    std::vector<NameSlot> entryByName;
    std::size_t namedEntries = 0;

    static std::size_t HashName(std::string_view name) { return std::hash<std::string_view>{}(name); }
    void PutName(const ComponentRegistry::Entry* entry) {
        // At most half full, so that a miss ends soon.
        if ((namedEntries + 1) * 2 > entryByName.size()) {
            std::vector<NameSlot> old = std::move(entryByName);
            entryByName.assign(std::max<std::size_t>(64, old.size() * 2), NameSlot{});
            namedEntries = 0;
            for (const NameSlot& slot : old)
                if (slot.entry) Place(slot);
        }
        Place({HashName(entry->name), entry});
    }
    void Place(const NameSlot& slot) {
        const std::size_t mask = entryByName.size() - 1;
        std::size_t at = slot.hash & mask;
        while (entryByName[at].entry) at = (at + 1) & mask;
        entryByName[at] = slot;
        ++namedEntries;
    }
    const ComponentRegistry::Entry* FindName(std::string_view name) const {
        if (entryByName.empty()) return nullptr;
        const std::size_t hash = HashName(name);
        const std::size_t mask = entryByName.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const NameSlot& slot = entryByName[at];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && slot.entry->name == name) return slot.entry;
        }
    }
    // Each type's entry, in one lookup (a live component's entry is asked for per component per copy).
    std::unordered_map<std::type_index, const ComponentRegistry::Entry*> entryByType;
    // The same by the address of the registered type's description: nearly always the one a component's
    // typeid gives, and found without hashing the type's name.
    std::unordered_map<const std::type_info*, const ComponentRegistry::Entry*> entryByTypeAddress;
    std::vector<std::string> conflicts;
};

std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

RegistryState& Registry() {
    static RegistryState s;
    return s;
}

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& problem) {
    throw SceneFormatError(source + ": " + (where.empty() ? "" : where + ": ") + problem);
}

std::string Where(const nlohmann::json& object) {
    auto it = object.find("name");
    std::string name = it != object.end() && it->is_string() ? it->get<std::string>() : "";
    return "object '" + name + "'";
}

// A number within a float's range (a double beyond it has no float value).
// The helpers below are given the object, not its name: the name is built only for an error.
float Float(const nlohmann::json& value, const std::string& source, const nlohmann::json& object,
            const char* key) {
    try {
        return ser::JsonNumber<float>(value, key);
    } catch (const ser::TypeError& e) {
        Fail(source, Where(object), e.Detail());
    }
}

Vector3 ReadVector3(const nlohmann::json& value, const std::string& source, const nlohmann::json& object,
                    const char* key) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        Fail(source, Where(object), std::string("'") + key + "' must be an array of 3 numbers");
    return {Float(value[0], source, object, key), Float(value[1], source, object, key),
            Float(value[2], source, object, key)};
}

}  // namespace

struct SceneDocument::PendingFields {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const nlohmann::json* fields;
    const nlohmann::json* object;  // the object's document, which names it in a message
    const std::string* type;       // the component's type as the document gives it

    std::string Where() const { return wf::Where(*object) + ", component '" + *type + "'"; }
};

namespace {

// The members of a document object that a build reads, found in one walk over its members (rather than
// a lookup of each by name); null for a member it does not give.
template <std::size_t N>
struct KnownMembers {
    const nlohmann::json* values[N] = {};

    KnownMembers(const nlohmann::json& object, const std::string_view (&names)[N]) {
        for (const auto& [key, value] : object.get_ref<const nlohmann::json::object_t&>()) {
            const std::string_view name = key;
            for (std::size_t i = 0; i < N; ++i)
                if (name == names[i]) {
                    values[i] = &value;
                    break;
                }
        }
    }
};

enum ObjectMember { kName, kTag, kLayer, kActive, kPosition, kScale, kRotation, kId, kComponents, kChildren };
constexpr std::string_view kObjectMembers[] = {"name",  "tag",      "layer", "active",     "position",
                                               "scale", "rotation", "id",    "components", "children"};
enum ComponentMember { kType, kEnabled, kComponentId, kFields };
constexpr std::string_view kComponentMembers[] = {"type", "enabled", "id", "fields"};

}  // namespace

std::unique_ptr<GameObject> SceneDocument::BuildTree(const nlohmann::json& object, DocumentContext& context,
                                                     std::vector<PendingFields>& pending, std::size_t depth) {
    const std::string& source = context.Source();
    if (!object.is_object()) Fail(source, "", "an object must be a JSON object");
    if (depth > ser::kMaxNestingDepth)
        Fail(source, Where(object),
             "objects are nested deeper than " + std::to_string(ser::kMaxNestingDepth) + " levels");
    const KnownMembers members(object, kObjectMembers);
    const auto member = [&](ObjectMember which) { return members.values[which]; };
    auto text = [&](ObjectMember which, const char* fallback) -> std::string {
        const nlohmann::json* value = member(which);
        if (!value) return fallback;
        if (!value->is_string())
            Fail(source, Where(object), "'" + std::string(kObjectMembers[which]) + "' must be a string");
        return value->get_ref<const std::string&>();
    };

    const nlohmann::json* components = member(kComponents);
    const nlohmann::json* children = member(kChildren);
    std::unique_ptr<GameObject> go(new GameObject(
        text(kName, "GameObject"), components && components->is_array() ? components->size() : 0));
    if (children && children->is_array()) go->_children.reserve(children->size());
    go->SetTag(text(kTag, "Untagged"));
    if (const auto* layer = member(kLayer)) {
        // Checked at full width: a wider number must not wrap into the range.
        bool inRange = layer->is_number_unsigned() ? layer->get<std::uint64_t>() <= 31
                       : layer->is_number_integer()
                           ? layer->get<std::int64_t>() >= 0 && layer->get<std::int64_t>() <= 31
                           : false;
        if (!inRange) Fail(source, Where(object), "'layer' must be an integer from 0 to 31");
        go->SetLayer(static_cast<int>(layer->get<std::int64_t>()));
    }
    if (const auto* active = member(kActive)) {
        if (!active->is_boolean()) Fail(source, Where(object), "'active' must be true or false");
        go->_activeSelf = active->get<bool>();
    }
    Transform& t = go->GetTransform();
    if (const auto* position = member(kPosition))
        t.SetLocalPosition(ReadVector3(*position, source, object, "position"));
    if (const auto* scale = member(kScale)) t.SetLocalScale(ReadVector3(*scale, source, object, "scale"));
    if (const auto* rotation = member(kRotation)) {
        const auto& r = *rotation;
        bool numbers = r.is_array() && std::all_of(r.begin(), r.end(), [](auto& v) { return v.is_number(); });
        if (numbers && r.size() == 3)
            t.SetLocalRotation(Quaternion::Euler(Float(r[0], source, object, "rotation"),
                                                 Float(r[1], source, object, "rotation"),
                                                 Float(r[2], source, object, "rotation")));
        else if (numbers && r.size() == 4)
            t.SetLocalRotation(
                Quaternion(Float(r[0], source, object, "rotation"), Float(r[1], source, object, "rotation"),
                           Float(r[2], source, object, "rotation"), Float(r[3], source, object, "rotation")));
        else
            Fail(source, Where(object), "'rotation' must be 3 Euler angles or 4 quaternion components");
    }
    if (const nlohmann::json* id = member(kId)) {
        if (!id->is_string()) Fail(source, Where(object), "'id' must be a string");
        if (const std::string& text = id->get_ref<const std::string&>(); !text.empty())
            context.Bind(text, go.get());
    }

    if (components) {
        if (!components->is_array()) Fail(source, Where(object), "'components' must be an array");
        for (const auto& c : *components) {
            if (!c.is_object()) Fail(source, Where(object), "a component needs a \"type\" name");
            const KnownMembers parts(c, kComponentMembers);
            const nlohmann::json* typeName = parts.values[kType];
            if (!typeName || !typeName->is_string())
                Fail(source, Where(object), "a component needs a \"type\" name");
            const std::string& type = typeName->get_ref<const std::string&>();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) Fail(source, Where(object), "unknown component type '" + type + "'");
            std::unique_ptr<Component> component = entry->create();
            component->_typeName = &entry->name;
            if (const auto* e = parts.values[kEnabled]) {
                if (!e->is_boolean())
                    Fail(source, Where(object), "component '" + type + "': 'enabled' must be true or false");
                component->_enabled = e->get<bool>();
            }
            if (const auto* cid = parts.values[kComponentId]) {
                if (!cid->is_string())
                    Fail(source, Where(object), "component '" + type + "': 'id' must be a string");
                context.Bind(cid->get_ref<const std::string&>(), component.get());
            }
            Component* raw = go->Attach(std::move(component));
            if (const auto* f = parts.values[kFields]) {
                if (!f->is_object())
                    Fail(source, Where(object), "component '" + type + "': 'fields' must be an object");
                pending.push_back({raw, entry, f, &object, &type});
            }
        }
    }
    if (children) {
        if (!children->is_array()) Fail(source, Where(object), "'children' must be an array");
        for (const auto& child : *children) go->AdoptChild(BuildTree(child, context, pending, depth + 1));
    }
    return go;
}

void SceneDocument::ReadPendingFields(std::vector<PendingFields>& pending, DocumentContext& context) {
    for (auto& p : pending) {
        if (!p.entry->readFields) {
            if (!p.fields->empty())
                Debug::LogWarning(context.Source() + ": " + p.Where() +
                                  ": the type has no serialized fields");
            continue;
        }
        try {
            ser::JsonReader reader(*p.fields, &context);
            p.entry->readFields(*p.component, reader);
        } catch (const ser::SerializationError& e) {
            Fail(context.Source(), p.Where(), e.what());
        }
    }
}

namespace {

const nlohmann::json& TemplateRoot(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object()) Fail(source, "", "a template must be a JSON object");
    if (auto it = document.find("root"); it != document.end()) return *it;
    if (auto it = document.find("objects"); it != document.end() && it->is_array() && it->size() == 1)
        return (*it)[0];
    Fail(source, "", "a template needs a \"root\" object");
}

}  // namespace

// ---- context ----

Object* DocumentContext::ResolveReference(std::string_view id) const {
    if (!id.empty() && id[0] == '#') {
        std::size_t index = 0;
        for (char ch : id.substr(1)) {
            if (ch < '0' || ch > '9') return nullptr;
            index = index * 10 + static_cast<std::size_t>(ch - '0');
        }
        return index < externals.size() && externals[index] ? externals[index]->object : nullptr;
    }
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

void DocumentContext::NameBound() {
    for (const auto& [object, id] : _unnamed) _ids[object] = *id;
    _unnamed.clear();
}

std::string DocumentContext::ReferenceId(const Object* object) {
    NameBound();
    if (auto it = _ids.find(object); it != _ids.end()) return it->second;
    // Outside the document: remember it so that a clone still points at it.
    std::string id = "#" + std::to_string(externals.size());
    externals.push_back(object->Handle());
    _ids.emplace(object, id);
    return id;
}

void DocumentContext::Bind(const std::string& id, Object* object) {
    auto it = _byId.try_emplace(id, object).first;
    it->second = object;
    _unnamed.emplace_back(object, &it->first);
}

void DocumentContext::Alias(const Object* object, const std::string& id) {
    NameBound();
    _ids[object] = id;
}

// ---- references ----

namespace {

// The reference context a reader or writer carries. A document's own (what a build reads every reference
// with) is told by its class, without the cross cast from the reader's base that any other takes.
template <class Side>
ObjectReferenceContext* ReferenceContextOf(Side* context) {
    if (!context) return nullptr;
    if (typeid(*context) == typeid(DocumentContext)) return static_cast<DocumentContext*>(context);
    return dynamic_cast<ObjectReferenceContext*>(context);
}

}  // namespace

namespace detail {

Component* FindComponentOn(Object* object, bool (*matches)(Component*)) {
    // An object is nearly always named by its game object (a final class): no cast walk for that.
    auto* go = object && typeid(*object) == typeid(GameObject) ? static_cast<GameObject*>(object)
                                                               : dynamic_cast<GameObject*>(object);
    if (!go) return nullptr;
    for (auto& c : go->Components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

Object* ReadReference(const ser::Reader& reader) {
    if (reader.IsNull()) return nullptr;
    std::string id;
    bool found = false;
    reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "$ref") {
            id = std::string(value.GetString());
            found = true;
        }
    });
    if (!found) reader.ThrowExpected("a reference {\"$ref\": id}");
    const ObjectReferenceContext* context = ReferenceContextOf(reader.Context());
    Object* object = context ? context->ResolveReference(id) : nullptr;
    if (!object) Debug::LogError("Missing reference '" + id + "': the field is left empty.");
    return object;
}

void ReportReferenceOfAnotherType(const Object& object, const std::type_info& expected) {
    Debug::LogError("Reference to '" + object.Name() + "' is not a " + ReadableTypeName(expected.name()) +
                    ": the field is left empty.");
}

void WriteReference(ser::Writer& writer, const Object* object) {
    ObjectReferenceContext* context = ReferenceContextOf(writer.Context());
    if (IsNull(object) || !context) {
        writer.Null();
        return;
    }
    writer.BeginObject();
    writer.Key("$ref");
    writer.String(context->ReferenceId(object));
    writer.EndObject();
}

}  // namespace detail

// ---- registry ----

void ComponentRegistry::RegisterEntry(Entry entry, const std::type_info& type) {
    auto& r = Registry();
    // Runs while the libraries load, before anything could catch: a conflict is kept for the start-up's
    // check, and the first registration stays, so the outcome does not hang on the link order.
    if (auto named = r.typeByName.find(entry.name); named != r.typeByName.end()) {
        if (named->second != std::type_index(type))
            r.conflicts.push_back("the component name '" + entry.name + "' is registered twice: by " +
                                  ReadableTypeName(named->second.name()) + " and by " +
                                  ReadableTypeName(type.name()));
        else
            r.conflicts.push_back("the component '" + entry.name + "' (" + ReadableTypeName(type.name()) +
                                  ") is registered twice");
        return;
    }
    if (auto typed = r.nameByType.find(std::type_index(type)); typed != r.nameByType.end()) {
        r.conflicts.push_back("the component type " + ReadableTypeName(type.name()) +
                              " is registered twice: as '" + typed->second + "' and as '" + entry.name + "'");
        return;
    }
    r.nameByType.emplace(std::type_index(type), entry.name);
    r.typeByName.emplace(entry.name, std::type_index(type));
    std::string name = entry.name;
    // An entry keeps its place in the ordered table, so its address stays valid.
    const auto placed = r.byName.emplace(std::move(name), std::move(entry)).first;
    r.entryByType.emplace(std::type_index(type), &placed->second);
    r.entryByTypeAddress.emplace(&type, &placed->second);
    r.PutName(&placed->second);
}

std::vector<std::string> RegisteredComponentNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry().byName) names.push_back(name);
    return names;
}

std::vector<std::string> ComponentRegistrationConflicts() {
    return Registry().conflicts;
}

void CheckComponentRegistrations() {
    const auto& conflicts = Registry().conflicts;
    if (conflicts.empty()) return;
    std::string message = "One registered name per component: ";
    for (std::size_t i = 0; i < conflicts.size(); ++i) message += (i ? "; " : "") + conflicts[i];
    throw std::logic_error(message + ".");
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    return Registry().FindName(name);
}

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) {
    auto& r = Registry();
    const std::type_info& type = typeid(component);
    if (auto at = r.entryByTypeAddress.find(&type); at != r.entryByTypeAddress.end()) return at->second;
    auto it = r.entryByType.find(std::type_index(type));
    return it == r.entryByType.end() ? nullptr : it->second;
}

const std::string* ComponentRegistry::NameOf(const std::type_info& type) {
    auto& r = Registry();
    auto it = r.nameByType.find(std::type_index(type));
    return it == r.nameByType.end() ? nullptr : &it->second;
}

// ---- documents ----

nlohmann::json SceneDocument::Parse(std::string_view text, const std::string& sourceName) {
    try {
        return ser::ParseJsonText<nlohmann::json>(text);
    } catch (const ser::SerializationError& e) {
        throw SceneFormatError(sourceName + ": " + e.what());
    }
}

std::unique_ptr<GameObject> SceneDocument::BuildObject(const nlohmann::json& object, DocumentContext& context,
                                                       const std::string& sourceName) {
    (void)sourceName;
    std::vector<PendingFields> pending;
    auto root = BuildTree(object, context, pending);
    ReadPendingFields(pending, context);
    return root;
}

void SceneDocument::BuildScene(const nlohmann::json& document, Scene& scene, const std::string& sourceName) {
    if (!document.is_object()) Fail(sourceName, "", "a scene must be a JSON object");
    auto objects = document.find("objects");
    if (objects != document.end() && !objects->is_array()) Fail(sourceName, "", "'objects' must be an array");
    DocumentContext context(sourceName);
    std::vector<PendingFields> pending;
    std::vector<std::unique_ptr<GameObject>> roots;
    if (objects != document.end()) {
        roots.reserve(objects->size());
        for (const auto& o : *objects) roots.push_back(BuildTree(o, context, pending));
    }
    ReadPendingFields(pending, context);
    // All objects exist and hold their values before the first awake runs.
    scene._loaded = true;
    std::vector<GameObject*> raw;
    raw.reserve(roots.size());
    scene._roots.reserve(scene._roots.size() + roots.size());
    for (auto& r : roots) {
        raw.push_back(r.get());
        r->SetSceneRecursive(&scene);
        scene._roots.push_back(std::move(r));
    }
    for (GameObject* go : raw)
        if (!go->IsDestroyed()) go->UpdateActiveInHierarchy();
}

nlohmann::json SceneDocument::WriteObject(const GameObject& object, DocumentContext& context) {
    // Ids first, for the whole tree, so that references anywhere inside resolve to the clone.
    int next = 0;
    std::vector<const GameObject*> stack{&object};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        const std::string objectId = "o" + std::to_string(next++);
        context.Bind(objectId, const_cast<GameObject*>(g));
        for (auto& c : g->Components()) {
            // Transforms are not written as components; a reference to one names its object.
            if (dynamic_cast<const Transform*>(c.get()))
                context.Alias(c.get(), objectId);
            else
                context.Bind("c" + std::to_string(next++), c.get());
        }
        for (auto& child : g->Children()) stack.push_back(child.get());
    }
    std::function<nlohmann::json(const GameObject&)> write = [&](const GameObject& g) {
        nlohmann::json j;
        j["id"] = context.ReferenceId(&g);
        j["name"] = g.Name();
        j["active"] = g.ActiveSelf();
        j["layer"] = g.Layer();
        j["tag"] = g.Tag();
        const Transform& t = g.GetTransform();
        Vector3 p = t.LocalPosition(), s = t.LocalScale();
        Quaternion q = t.LocalRotation();
        j["position"] = {p.x, p.y, p.z};
        j["rotation"] = {q.x, q.y, q.z, q.w};
        j["scale"] = {s.x, s.y, s.z};
        nlohmann::json components = nlohmann::json::array();
        for (auto& c : g.Components()) {
            if (dynamic_cast<const Transform*>(c.get()) || c->IsDestroyRequested()) continue;
            const ComponentRegistry::Entry* entry = ComponentRegistry::FindFor(*c);
            if (!entry) {
                Debug::LogWarning("A component of '" + g.Name() +
                                  "' is of an unregistered type and is not copied.");
                continue;
            }
            nlohmann::json cj;
            cj["type"] = entry->name;
            cj["id"] = context.ReferenceId(c.get());
            cj["enabled"] = c->IsEnabled();
            if (entry->writeFields) {
                ser::JsonDomWriter writer(&context);
                entry->writeFields(*c, writer);
                cj["fields"] = std::move(writer.Result());
            }
            components.push_back(std::move(cj));
        }
        j["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (auto& child : g.Children())
            if (!child->IsDestroyRequested()) children.push_back(write(*child));
        j["children"] = std::move(children);
        return j;
    };
    return write(object);
}

// ---- templates ----

// Out of line, so that a file holding templates does not compile the JSON value's destructor. A copy
// shares the document, which no template changes.
Template::Template() = default;
Template::~Template() = default;
Template::Template(const Template&) = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(const Template&) = default;
Template& Template::operator=(Template&&) noexcept = default;

Template::Template(std::string name, nlohmann::json root)
    : _name(std::move(name)), _root(std::make_shared<const nlohmann::json>(std::move(root))) {}

Template::Template(std::string name, std::shared_ptr<const nlohmann::json> root)
    : _name(std::move(name)), _root(std::move(root)) {}

const nlohmann::json& Template::Root() const {
    static const nlohmann::json kNull;
    return _root ? *_root : kNull;
}

bool Template::IsValid() const {
    return _root && !_root->is_null();
}

Template Template::Parse(std::string_view text, const std::string& sourceName) {
    // The template keeps the parsed document and points at its root, rather than copying the root out.
    const auto doc = std::make_shared<const nlohmann::json>(SceneDocument::Parse(text, sourceName));
    const nlohmann::json& root = TemplateRoot(*doc, sourceName);
    const auto named = doc->find("name");
    std::string name = named != doc->end() && named->is_string() ? named->get<std::string>() : sourceName;
    // Check the document once here, so that instantiating it later cannot fail on its form.
    DocumentContext probe(sourceName);
    std::vector<SceneDocument::PendingFields> pending;
    auto built = SceneDocument::BuildTree(root, probe, pending);
    SceneDocument::ReadPendingFields(pending, probe);
    built.reset();  // never awoke: nothing to notify
    return Template(std::move(name), std::shared_ptr<const nlohmann::json>(doc, &root));
}

Template Template::FromObject(const GameObject& object) {
    DocumentContext context;
    Template t(object.Name(), SceneDocument::WriteObject(object, context));
    t._externals = std::move(context.externals);
    return t;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    return SceneDocument::InstantiateTemplate(source, parent);
}

GameObject* SceneDocument::InstantiateTemplate(const Template& source, Transform* parent) {
    if (!source.IsValid()) throw std::invalid_argument("The Object you want to instantiate is null.");
    DocumentContext context(source.Name());
    context.externals = source._externals;
    std::unique_ptr<GameObject> root = SceneDocument::BuildObject(source.Root(), context, source.Name());
    GameObject* raw = root.get();
    Place(std::move(root), parent);
    return raw;
}

void SceneDocument::Place(std::unique_ptr<GameObject> root, Transform* parent) {
    GameObject* raw = root.get();
    if (parent) {
        parent->gameObject()->AdoptChild(std::move(root));
    } else {
        Scene* scene = World::Get().EnsureActiveScene();
        raw->SetSceneRecursive(scene);
        scene->_roots.push_back(std::move(root));
        raw->UpdateActiveInHierarchy();
    }
}

// ---- copies ----

// The state of one copy of an object tree. Every object and component of the original is numbered as the
// tree's document names them (an object "o<n>", its transform by its object's id, a component "c<n>"), so
// that a reference to one that is not copied (asked to be destroyed, or of an unregistered type) is
// reported with the id the document gave it. It is also the context of the values that take a round trip
// through JSON (see engine/serialization/Copy.h), which name objects by those ids.
class SceneDocument::TreeCopy final : public ObjectCopyContext, public ObjectReferenceContext {
public:
    struct Slot {
        std::size_t number;
        bool object;  // an object id ("o"), or a component's ("c")
    };
    struct Fields {
        const Component* from;
        Component* to;
        const ComponentRegistry::Entry* entry;
    };

    explicit TreeCopy(const GameObject& root) { Number(root); }

    // Whether the document's round trip keeps every value of the tree, and so the direct copy gives what
    // it gives (a non-finite placement or a layer out of range fails to read back from the document).
    // Finds the registry entries of the components to copy.
    bool Survey(const GameObject& g) {
        const Transform& t = g.GetTransform();
        Vector3 p = t.LocalPosition(), s = t.LocalScale();
        Quaternion q = t.LocalRotation();
        bool exact = g.Layer() >= 0 && g.Layer() <= 31;
        for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w}) exact = exact && std::isfinite(v);
        for (auto& c : g.Components()) {
            if (c.get() == &t || c->IsDestroyRequested()) continue;
            entries.push_back({ComponentRegistry::FindFor(*c), &g});
        }
        for (auto& child : g.Children())
            if (!child->IsDestroyRequested()) exact = Survey(*child) && exact;
        return exact;
    }

    void Copied(const Object* original, Object* copy) { _copies[_slots.at(original).number] = copy; }

    Object* Remap(const Object* original) override {
        if (IsNull(original)) return nullptr;
        if (auto it = _slots.find(original); it != _slots.end()) {
            if (Object* copy = _copies[it->second.number]) return copy;
            Debug::LogError("Missing reference '" + Id(it->second) + "': the field is left empty.");
            return nullptr;
        }
        const auto& handle = original->Handle();
        return handle ? handle->object : nullptr;
    }

    ser::WriteContext* WriteSide() override { return this; }
    ser::ReadContext* ReadSide() override { return this; }

    std::string ReferenceId(const Object* object) override {
        if (auto it = _slots.find(object); it != _slots.end()) return Id(it->second);
        auto [it, added] = _externalIds.try_emplace(object, _externals.size());
        if (added) _externals.push_back(object->Handle());
        return "#" + std::to_string(it->second);
    }

    Object* ResolveReference(std::string_view id) const override {
        if (id.size() < 2) return nullptr;
        std::size_t number = 0;
        for (char ch : id.substr(1)) {
            if (ch < '0' || ch > '9') return nullptr;
            number = number * 10 + static_cast<std::size_t>(ch - '0');
        }
        if (id[0] == '#')
            return number < _externals.size() && _externals[number] ? _externals[number]->object : nullptr;
        return number < _copies.size() ? _copies[number] : nullptr;
    }

    // Logs, as writing the document does, each component of an unregistered type left out.
    void ReportUnregistered() const {
        for (const auto& [entry, on] : entries)
            if (!entry)
                Debug::LogWarning("A component of '" + on->Name() +
                                  "' is of an unregistered type and is not copied.");
    }

    // The registry entries of the components to copy (null: unregistered), with their objects, in the
    // order the copy meets them.
    std::vector<std::pair<const ComponentRegistry::Entry*, const GameObject*>> entries;
    std::size_t nextEntry = 0;
    std::vector<Fields> fields;

private:
    static std::string Id(const Slot& slot) {
        return (slot.object ? "o" : "c") + std::to_string(slot.number);
    }

    // The document's numbering: depth first from the root, the last child first.
    void Number(const GameObject& root) {
        std::size_t next = 0;
        std::vector<const GameObject*> stack{&root};
        while (!stack.empty()) {
            const GameObject* g = stack.back();
            stack.pop_back();
            const std::size_t objectNumber = next++;
            _slots.emplace(g, Slot{objectNumber, true});
            for (auto& c : g->Components()) {
                if (c.get() == &g->GetTransform())
                    _slots.emplace(c.get(), Slot{objectNumber, true});
                else
                    _slots.emplace(c.get(), Slot{next++, false});
            }
            for (auto& child : g->Children()) stack.push_back(child.get());
        }
        _copies.assign(next, nullptr);
    }

    std::unordered_map<const Object*, Slot> _slots;
    std::vector<Object*> _copies;  // by number; null for what was not copied
    std::unordered_map<const Object*, std::size_t> _externalIds;
    std::vector<std::shared_ptr<ObjectHandle>> _externals;
};

namespace detail {
ObjectCopyContext* ObjectCopyContextOf(ser::CopyContext& context) {
    return dynamic_cast<ObjectCopyContext*>(&context);
}
}  // namespace detail

// Builds what reading the original's document builds, in the same order: the object, its placement, its
// components (fields later, once every copy exists), then its children.
std::unique_ptr<GameObject> SceneDocument::CopyTree(const GameObject& original, TreeCopy& copy) {
    std::unique_ptr<GameObject> go(new GameObject(original.Name(), original.Components().size() - 1));
    go->_children.reserve(original.Children().size());
    copy.Copied(&original, go.get());
    go->SetTag(original.Tag());
    go->SetLayer(original.Layer());
    go->_activeSelf = original.ActiveSelf();
    const Transform& from = original.GetTransform();
    Transform& t = go->GetTransform();
    t.SetLocalPosition(from.LocalPosition());
    t.SetLocalScale(from.LocalScale());
    const Quaternion q = from.LocalRotation();
    t.SetLocalRotation(Quaternion(q.x, q.y, q.z, q.w));
    for (auto& c : original.Components()) {
        if (c.get() == &from || c->IsDestroyRequested()) continue;
        const ComponentRegistry::Entry* entry = copy.entries[copy.nextEntry++].first;
        if (!entry) continue;
        std::unique_ptr<Component> component = entry->create();
        component->_typeName = &entry->name;
        component->_enabled = c->IsEnabled();
        Component* raw = go->Attach(std::move(component));
        copy.Copied(c.get(), raw);
        if (entry->copyFields) copy.fields.push_back({c.get(), raw, entry});
    }
    for (auto& child : original.Children())
        if (!child->IsDestroyRequested()) go->AdoptChild(CopyTree(*child, copy));
    return go;
}

GameObject* SceneDocument::InstantiateCopy(const GameObject& original, Transform* parent) {
    TreeCopy copy(original);
    if (!copy.Survey(original)) {
        // The document's way, with the error it gives.
        Template t = Template::FromObject(original);
        return InstantiateTemplate(t, parent);
    }
    copy.ReportUnregistered();
    std::unique_ptr<GameObject> root = CopyTree(original, copy);
    // As the document's fields are read: every object exists first, then the fields in tree order.
    for (const TreeCopy::Fields& f : copy.fields) {
        try {
            f.entry->copyFields(*f.from, *f.to, copy);
        } catch (const ser::SerializationError& e) {
            Fail(original.Name(),
                 "object '" + f.to->gameObject()->Name() + "', component '" + f.entry->name + "'", e.what());
        }
    }
    GameObject* raw = root.get();
    Place(std::move(root), parent);
    return raw;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (IsNull(original)) throw std::invalid_argument("The Object you want to instantiate is null.");
    GameObject* clone = SceneDocument::InstantiateCopy(*original, parent);
    if (!parent)
        clone->GetTransform().SetPositionAndRotation(original->GetTransform().Position(),
                                                     original->GetTransform().Rotation());
    return clone;
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
    if (IsNull(original)) throw std::invalid_argument("The Object you want to instantiate is null.");
    const GameObject* go = original->gameObject();
    std::size_t index = 0;
    for (; index < go->Components().size(); ++index)
        if (go->Components()[index].get() == original) break;
    GameObject* clone = Instantiate(go, parent);
    // Unregistered components are not copied, so count only the ones that were.
    std::size_t target = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const Component* c = go->Components()[i].get();
        if (dynamic_cast<const Transform*>(c) || ComponentRegistry::FindFor(*c)) ++target;
    }
    return target < clone->Components().size() ? clone->Components()[target].get() : nullptr;
}

}  // namespace wf
