/*
 * Loads the bindings of the back action from a resource and builds the one shared asset around
 * them. Instance reads the resource on its first call and keeps the result, so later changes to
 * the data are not seen until the cache is cleared. Unusable data is logged and replaced by the
 * default bindings.
 */
#include "ui/input/NimboToolsAssets.h"

#include <optional>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::ui {
namespace {

std::unique_ptr<NimboToolsAssets>& Cached() {
    static std::unique_ptr<NimboToolsAssets> instance;
    return instance;
}

// The bindings of the asset's back action; nullopt (after logging why) when the data is unusable.
std::optional<std::vector<std::string>> ReadBackButtonBindings() {
    std::optional<nlohmann::json> json = Resources::LoadJson(NimboToolsAssets::ResourceName);
    if (!json) {
        Debug::LogError(std::string("The framework asset '") + NimboToolsAssets::ResourceName +
                        "' is missing or unreadable; the back button uses its default bindings.");
        return std::nullopt;
    }
    // The checks come before the lookup because indexing a mutable JSON object would insert a
    // missing key, and indexing a value such as a number would throw. The pointer refers into
    // json, which must stay alive while it is used.
    const nlohmann::json* action =
        json->is_object() && json->contains("BackButtonAction") ? &(*json)["BackButtonAction"] : nullptr;
    if (!action || !action->is_object() || !action->contains("Bindings") ||
        !(*action)["Bindings"].is_array()) {
        Debug::LogError(
            std::string("The framework asset '") + NimboToolsAssets::ResourceName +
            "' has no BackButtonAction.Bindings list; the back button uses its default bindings.");
        return std::nullopt;
    }
    std::vector<std::string> bindings;
    for (const nlohmann::json& binding : (*action)["Bindings"]) {
        if (binding.is_string()) {
            bindings.push_back(binding.get<std::string>());
        } else {
            // A bad entry is logged and skipped without giving up the rest: a list of
            // "<Keyboard>/escape" and 5 yields one binding and one error.
            Debug::LogError(std::string("The framework asset '") + NimboToolsAssets::ResourceName +
                            "' has a back-button binding that is not a text: " + binding.dump());
        }
    }
    return bindings;
}

}  // namespace

NimboToolsAssets::NimboToolsAssets(std::vector<std::string> backButtonBindings)
    : _backButtonAction(std::make_unique<InputAction>(BackActionName, std::move(backButtonBindings))) {}

std::vector<std::string> NimboToolsAssets::DefaultBackButtonBindings() {
    return {"<Keyboard>/escape", "<Gamepad>/back"};
}

NimboToolsAssets& NimboToolsAssets::Instance() {
    auto& instance = Cached();
    if (!instance) {
        std::optional<std::vector<std::string>> bindings = ReadBackButtonBindings();
        instance =
            std::make_unique<NimboToolsAssets>(bindings ? std::move(*bindings) : DefaultBackButtonBindings());
    }
    return *instance;
}

// References taken earlier from Instance or BackButtonAction dangle after this, so controllers
// listening to the action must be gone first.
void NimboToolsAssets::ResetForTests() {
    Cached().reset();
}

}  // namespace wf::ui
