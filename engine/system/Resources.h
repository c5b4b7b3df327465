#pragma once
// Built-in resources by name: a name is a path below the resources folder without its extension
// ("GameSettings", "Saves/_EmbeddedSavesRepository"), found as the exact file or with ".json", ".txt"
// or ".bytes" added, in that order. A name that would lead outside the folder is refused and logged;
// a missing resource is not logged. Files are read on every load, so the text is the file's as it is
// when loaded.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

struct TextAsset {
    std::string name;  // the file's name without its extension
    std::string text;  // the file's bytes
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    static std::optional<TextAsset> Load(std::string_view name);
    // The resource parsed as JSON; a malformed one is logged (naming it) and gives nullopt.
    static std::optional<nlohmann::json> LoadJson(std::string_view name);
    static bool Exists(std::string_view name);

    // The file a name resolves to, or nullopt when it is missing or refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);

    // Tests: forgets the root.
    static void Reset();

    // Asks the engine to release every loaded asset that nothing references any more (a closed screen
    // asks this). Headless, resources are read on every load and nothing is kept, so the request only
    // counts; tests read how many were made.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsRequests();
};

}  // namespace wf
