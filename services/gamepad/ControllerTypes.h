#pragma once
// The gamepad buttons the interface listens to (named as the actions of the "Controller" map), and the
// part of the game's input action map the gamepad uses.

#include <optional>
#include <string_view>

#include "engine/input/InputAction.h"

namespace wf::services {

enum class ControllerButtonType {
    Accept = 0,
    Cancel = 1,
    Action1 = 2,
    Action2 = 3,
    ShoulderLeft = 4,
    ShoulderRight = 5,
    Start = 6,
    Select = 7
};
inline constexpr ControllerButtonType kControllerButtonTypes[] = {
    ControllerButtonType::Accept,  ControllerButtonType::Cancel,       ControllerButtonType::Action1,
    ControllerButtonType::Action2, ControllerButtonType::ShoulderLeft, ControllerButtonType::ShoulderRight,
    ControllerButtonType::Start,   ControllerButtonType::Select};
const char* ToString(ControllerButtonType type);
// The type of an action name; none for other names.
std::optional<ControllerButtonType> ParseControllerButtonType(std::string_view name);

inline constexpr const char* kGamepadScheme = "Gamepad";
inline constexpr const char* kTouchScheme = "Touch";

// The game's input action map as the gamepad reads it: the "Controller" map with one action per button
// type and the "UI" map with "NavigateUI" (a 2D vector) and "Click".
// The play session's input map (GameInputActions) implements it; the game manager hands it over.
class IGameInputActions {
public:
    virtual ~IGameInputActions() = default;
    virtual InputActionMap& Controller() = 0;
    virtual InputActionMap& UI() = 0;
};

}  // namespace wf::services
