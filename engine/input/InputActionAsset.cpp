/*
 * Turns action-asset JSON into an InputActionAsset and answers lookups over the result. FromJson
 * walks the parsed document from the top, maps first and then control schemes, reading members
 * through typed helpers that call Fail, so a malformed member surfaces as an InputActionAssetError
 * carrying its place. A throw on the way destroys the part built so far, so callers get a complete
 * asset or none. Lookups are linear scans in document order, and the earliest match wins.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"

namespace wf {
namespace {

using json = nlohmann::json;

// Being [[noreturn]] lets ParseType end without a return. For a bad type the text reads: input
// action asset: map "A" action "X": unknown action type "Axis".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputActionAssetError("input action asset: " + where + ": " + what);
}

// A null member counts as absent. With required set, absence throws, but a present empty string
// still passes.
std::string String(const json& object, const char* key, const std::string& where, bool required = false) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) Fail(where, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

bool Bool(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

// The result refers into the given document, which must outlive it, or to one shared empty list
// when the member is absent or null. That list is static because a local one would dangle.
const json& Array(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array()) Fail(where, std::string("\"") + key + "\" is not a list");
    return *it;
}

InputActionType ParseType(const std::string& text, const std::string& where) {
    if (text == "Value") return InputActionType::Value;
    if (text == "Button" || text.empty()) return InputActionType::Button;
    if (text == "PassThrough") return InputActionType::PassThrough;
    Fail(where, "unknown action type \"" + text + "\"");
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    json root;
    try {
        root = ser::ParseJsonText<json>(text);
    } catch (const ser::SerializationError& e) {
        // Any error of the JSON library (a number out of range, too deep a nesting) is a malformed asset.
        Fail("text", e.what());
    }
    // Valid JSON such as [] or 3 gets past the parser and is turned down here, before the member
    // lookups that expect an object.
    if (!root.is_object()) Fail("text", "not an object");
    auto asset = std::make_unique<InputActionAsset>();
    asset->_name = String(root, "name", "asset");
    for (const json& m : Array(root, "maps", "asset")) {
        if (!m.is_object()) Fail("maps", "an entry is not an object");
        std::string mapName = String(m, "name", "map", true);
        std::string where = "map \"" + mapName + "\"";
        // FindActionMap compares ids as well as names, so a map named like an earlier map's id is
        // refused too. The map being built joins the asset at the end of the loop body.
        if (asset->FindActionMap(mapName)) Fail(where, "defined twice");
        auto map = std::make_unique<InputActionMap>(mapName);
        map->SetId(String(m, "id", where));
        // Actions are read before bindings, whatever their order in the text, because a binding is
        // attached by looking its action up in this map.
        for (const json& a : Array(m, "actions", where)) {
            if (!a.is_object()) Fail(where, "an action is not an object");
            std::string actionName = String(a, "name", where + " action", true);
            std::string at = where + " action \"" + actionName + "\"";
            if (map->FindAction(actionName)) Fail(at, "defined twice");
            InputAction& action = map->AddAction(actionName);
            action.SetId(String(a, "id", at));
            action.SetType(ParseType(String(a, "type", at), at));
            action.SetExpectedControlType(String(a, "expectedControlType", at));
            action.SetInitialStateCheck(Bool(a, "initialStateCheck", at));
        }
        int index = 0;
        for (const json& b : Array(m, "bindings", where)) {
            std::string at = where + " binding " + std::to_string(index++);
            if (!b.is_object()) Fail(at, "not an object");
            InputBinding binding;
            binding.name = String(b, "name", at);
            binding.id = String(b, "id", at);
            binding.path = String(b, "path", at);
            binding.interactions = String(b, "interactions", at);
            binding.processors = String(b, "processors", at);
            binding.groups = String(b, "groups", at);
            binding.action = String(b, "action", at, true);
            binding.isComposite = Bool(b, "isComposite", at);
            binding.isPartOfComposite = Bool(b, "isPartOfComposite", at);
            InputAction* action = map->FindAction(binding.action);
            if (!action) Fail(at, "its action \"" + binding.action + "\" is not in the map");
            // Looks at the last binding added to the same action, not at the previous entry of the
            // list, so bindings of other actions may stand in between. For one action, composite,
            // up, down is accepted; composite, up, plain binding, down fails at the last one. The
            // empty() test comes first because back() on an empty vector is undefined.
            if (binding.isPartOfComposite &&
                (action->BindingDetails().empty() || (!action->BindingDetails().back().isComposite &&
                                                      !action->BindingDetails().back().isPartOfComposite)))
                Fail(at, "a composite part without its composite");
            action->AddBinding(std::move(binding));
        }
        asset->_maps.push_back(std::move(map));
    }
    for (const json& c : Array(root, "controlSchemes", "asset")) {
        if (!c.is_object()) Fail("controlSchemes", "an entry is not an object");
        InputControlScheme scheme;
        scheme.name = String(c, "name", "control scheme", true);
        std::string where = "control scheme \"" + scheme.name + "\"";
        if (asset->FindControlSchemeIndex(scheme.name) >= 0) Fail(where, "defined twice");
        scheme.bindingGroup = String(c, "bindingGroup", where);
        for (const json& d : Array(c, "devices", where)) {
            if (!d.is_object()) Fail(where, "a device is not an object");
            InputDeviceRequirement device;
            device.devicePath = String(d, "devicePath", where + " device", true);
            device.isOptional = Bool(d, "isOptional", where);
            device.isOR = Bool(d, "isOR", where);
            scheme.devices.push_back(std::move(device));
        }
        asset->_schemes.push_back(std::move(scheme));
    }
    return asset;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> actions;
    for (const auto& map : _maps)
        for (const auto& action : map->Actions()) actions.push_back(action.get());
    return actions;
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> bindings;
    for (InputAction* action : Actions())
        bindings.insert(bindings.end(), action->BindingDetails().begin(), action->BindingDetails().end());
    return bindings;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& map : _maps) {
        // The empty-id test keeps a search for an empty string from matching a map merely because
        // it has no id.
        if (map->Name() == nameOrId || (!map->Id().empty() && map->Id() == nameOrId)) return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // Splits at the first slash: "Player/Move" looks for Move in the map Player. The part before
    // it may also be a map's id, while the part after it is matched by action name alone.
    if (auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
            found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        for (InputAction* action : Actions()) {
            // Name and id are tested together per action, so an earlier action's id beats a later
            // action's name.
            if (action->Name() == nameOrId || (!action->Id().empty() && action->Id() == nameOrId)) {
                found = action;
                break;
            }
        }
    }
    if (!found && throwIfNotFound)
        throw std::out_of_range("Cannot find action '" + std::string(nameOrId) + "' in '" + _name + "'");
    return found;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _schemes.size(); ++i) {
        if (_schemes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Compares addresses: an action of the same name from another asset is not contained.
bool InputActionAsset::Contains(const InputAction& action) const {
    for (InputAction* a : Actions()) {
        if (a == &action) return true;
    }
    return false;
}

void InputActionAsset::Enable() {
    for (auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (auto& map : _maps) map->Disable();
}

}  // namespace wf
