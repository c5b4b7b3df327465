#pragma once
// The console's saved state (whether overlay items show and where they were dragged) in the engine's
// preferences store, under "Cygnet.DevConsole." and the item's key: a bool as an int (1 or 0), a 2D vector
// as two floats under the key followed by ".x" and ".y".

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace wf::devconsole::ConsoleStateData {

inline constexpr const char* kKeyPrefix = "Cygnet.DevConsole.";

std::string GetFullQualifiedKey(std::string_view key);
// The stored int is above 0; defaultValue when nothing is stored.
bool GetBool(std::string_view key, bool defaultValue);
void SetBool(std::string_view key, bool value);
// Present only when both halves are stored: a half-written vector counts as none.
std::optional<Vector2> GetVector2(std::string_view key);
Vector2 GetVector2(std::string_view key, Vector2 defaultValue);
// Stores both halves, or deletes both when the value is absent.
void SetVector2(std::string_view key, std::optional<Vector2> value);

}  // namespace wf::devconsole::ConsoleStateData
