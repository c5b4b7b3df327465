/*
 * Reads and writes the console's saved values straight through the preferences store, keeping no
 * copy here, with one shared key builder so that a value is found again under the key it was saved
 * with.
 */
#include "devconsole/shell/ConsoleStateData.h"

#include "engine/system/Preferences.h"

namespace wf::devconsole::ConsoleStateData {

std::string GetFullQualifiedKey(std::string_view key) {
    return std::string(kKeyPrefix) + std::string(key);
}

bool GetBool(std::string_view key, bool defaultValue) {
    const std::string full = GetFullQualifiedKey(key);
    if (!Preferences::HasKey(full)) return defaultValue;
    return Preferences::GetInt(full) > 0;
}

void SetBool(std::string_view key, bool value) {
    Preferences::SetInt(GetFullQualifiedKey(key), value ? 1 : 0);
}

std::optional<Vector2> GetVector2(std::string_view key) {
    const std::string full = GetFullQualifiedKey(key);
    // For the key "button" the halves sit under "Cygnet.DevConsole.button.x" and
    // "Cygnet.DevConsole.button.y".
    const std::string x = full + ".x";
    const std::string y = full + ".y";
    if (!Preferences::HasKey(x) || !Preferences::HasKey(y)) return std::nullopt;
    return Vector2{Preferences::GetFloat(x), Preferences::GetFloat(y)};
}

Vector2 GetVector2(std::string_view key, Vector2 defaultValue) {
    // The default replaces the vector as a whole: a stored x without its y is dropped, not paired
    // with the default's y.
    return GetVector2(key).value_or(defaultValue);
}

void SetVector2(std::string_view key, std::optional<Vector2> value) {
    const std::string full = GetFullQualifiedKey(key);
    if (value) {
        Preferences::SetFloat(full + ".x", value->x);
        Preferences::SetFloat(full + ".y", value->y);
    } else {
        Preferences::DeleteKey(full + ".x");
        Preferences::DeleteKey(full + ".y");
    }
}

}  // namespace wf::devconsole::ConsoleStateData
