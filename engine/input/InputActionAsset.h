#pragma once
// An input action asset: the maps of actions with their bindings and the control schemes, read from the
// input system's action-asset JSON ("maps" with "actions" and "bindings", "controlSchemes"). The asset
// owns its maps; an action belongs to exactly one map. Main thread only.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace wf {

struct InputDeviceRequirement {
    std::string devicePath;  // "<Touchscreen>"
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

// A malformed asset text; what() names the map, action or binding at fault.
class InputActionAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputActionAsset {
public:
    // Reads the asset; throws InputActionAssetError when the text is not an asset (a syntax error, a
    // member of the wrong type, a binding of an action its map lacks, a duplicate name).
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text);

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
    const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
    // Every action of every map, map by map.
    std::vector<InputAction*> Actions() const;
    std::vector<InputBinding> Bindings() const;

    // By name (ordinal) or id; null when none.
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", an action's name (the first map that has it) or its id. When none matches: null,
    // or, with throwIfNotFound, std::out_of_range naming it.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index of the scheme of that name; -1 when none.
    int FindControlSchemeIndex(std::string_view name) const;
    bool Contains(const InputAction& action) const;

    // Only bindings in this group take part (the input system's binding mask); none: all do.
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<std::string> mask) { _bindingMask = std::move(mask); }

    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<std::string> _bindingMask;
};

}  // namespace wf
