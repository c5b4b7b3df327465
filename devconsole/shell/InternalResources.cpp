/*
 * Turns resource paths into live console objects. A path goes to Shared, which loads the text and
 * parses it or reuses the cached template; CopyTemplate then instantiates that template and names
 * the copy. Failures are logged and come back as null or as default values, so callers can fall
 * back to bare objects. The caches, the parse counter and the copy buffer are function-local
 * statics that last for the whole process and take no lock.
 */
#include "devconsole/shell/InternalResources.h"

#include <map>
#include <memory>
#include <optional>

#include "devconsole/shell/ConsoleParts.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::devconsole {

namespace InternalResources {

const InternalResourcesAsset& Instance() {
    struct Cached {
        std::filesystem::path root;
        std::optional<InternalResourcesAsset> asset;
    };
    static Cached cached;
    // The cache is tied to the resource root: when the root changes, the asset is read again into
    // the same storage, so callers should not keep the reference across such a change.
    if (cached.asset && cached.root == Resources::Root()) return *cached.asset;
    cached.root = Resources::Root();
    // Root and defaults are stored before loading, so a failed read is cached too and is logged
    // once per root, not at each call.
    cached.asset.emplace();
    const std::string resource = std::string(kResourceFolder) + kAssetName;
    if (std::optional<nlohmann::json> json = Resources::LoadJson(resource)) {
        try {
            ser::FromJson(*json, *cached.asset);
        } catch (const std::exception& error) {
            Debug::LogError("The console's asset \"" + resource + "\" cannot be read: " + error.what());
            // Reading may have set some fields before it threw; starting afresh avoids a mix of
            // read and default values.
            cached.asset.emplace();
        }
    } else if (!Resources::Exists(resource)) {
        Debug::LogError("The console's asset \"" + resource + "\" is missing.");
    }
    return *cached.asset;
}

std::shared_ptr<const Template> Shared(std::string_view path) {
    // The console builds its windows from a few templates many times over (a row, a text, a record):
    // each is parsed once and shared read-only by every copy while its text stays the same (reading the
    // small file again costs little; parsing it was most of the console's start). A missing or malformed
    // template is not kept, so that it is logged again when asked again.
    struct Parsed {
        std::string text;
        std::shared_ptr<const Template> source;
    };
    static std::map<std::string, Parsed, std::less<>> cache;
    const std::string resource = std::string(kResourceFolder) + std::string(path);
    std::optional<TextAsset> asset = Resources::Load(resource);
    if (!asset) {
        Debug::LogError("The console's template \"" + resource + "\" is missing.");
        return nullptr;
    }
    if (auto it = cache.find(resource); it != cache.end() && it->second.text == asset->text)
        return it->second.source;
    try {
        auto parsed = std::make_shared<const Template>(Template::Parse(asset->text, resource));
        ++testing::Counters().templateParses;
        // Replaces the entry of an older text. Holders of the earlier template keep it alive
        // through their own shared pointer.
        cache.insert_or_assign(resource, Parsed{std::move(asset->text), parsed});
        return parsed;
    } catch (const std::exception& error) {
        cache.erase(resource);
        Debug::LogError("The console's template \"" + resource + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

std::optional<Template> Load(std::string_view path) {
    std::shared_ptr<const Template> source = Shared(path);
    if (!source) return std::nullopt;
    // Returns a copy by value, so the caller can change it without touching the cached template.
    return *source;
}

GameObject* CopyTemplate(std::string_view path, const std::string& name, Transform* parent) {
    std::shared_ptr<const Template> source = Shared(path);
    if (!source) return nullptr;
    try {
        GameObject* copy = Instantiate(*source, parent);
        if (copy) copy->SetName(name);
        // Null when Instantiate gives none; callers must check before use.
        return copy;
    } catch (const std::exception& error) {
        Debug::LogError("The console's template \"" + source->Name() +
                        "\" cannot be copied: " + error.what());
        return nullptr;
    }
}

namespace testing {
InternalResourcesCounters& Counters() {
    static InternalResourcesCounters counters;
    return counters;
}
}  // namespace testing

}  // namespace InternalResources

namespace ConsoleUtils {

ToolbarToggleButton& CreateToolbarToggleButton(std::string text, std::shared_ptr<Sprite> icon) {
    auto* toggle = InternalResources::CreateFromResource<ToolbarToggleButton>(
        InternalResources::Instance().DashboardToolbarToggle, "ToolbarToggleButton");
    // No null check is needed here, since CreateFromResource falls back to a bare object with the
    // component.
    toggle->SetTopText(std::move(text)).SetIcon(std::move(icon));
    return *toggle;
}

RoutineHandle StartRoutine(const IDevConsoleDesigner& designer, Routine routine) {
    // The routine is handed over only when there is an executor; otherwise it is destroyed
    // unstarted when this function returns.
    if (Component* executor = designer.RoutinesExecutor()) return executor->StartRoutine(std::move(routine));
    Debug::LogError("The console's routine cannot start: the console has no view to run it on.");
    return {};
}

namespace {
// The single string behind both clipboard functions, so a reference obtained from Clipboard shows
// later SetClipboard calls.
std::string& Buffer() {
    static std::string buffer;
    return buffer;
}
}  // namespace

const std::string& Clipboard() {
    return Buffer();
}

void SetClipboard(std::string text) {
    Buffer() = std::move(text);
}

}  // namespace ConsoleUtils

}  // namespace wf::devconsole
