#include "devconsole/shell/InternalResources.h"

#include <optional>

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
    if (cached.asset && cached.root == Resources::Root()) return *cached.asset;
    cached.root = Resources::Root();
    cached.asset.emplace();
    const std::string resource = std::string(kResourceFolder) + kAssetName;
    if (std::optional<nlohmann::json> json = Resources::LoadJson(resource)) {
        try {
            ser::FromJson(*json, *cached.asset);
        } catch (const std::exception& error) {
            Debug::LogError("The console's asset \"" + resource + "\" cannot be read: " + error.what());
            cached.asset.emplace();
        }
    } else if (!Resources::Exists(resource)) {
        Debug::LogError("The console's asset \"" + resource + "\" is missing.");
    }
    return *cached.asset;
}

std::optional<Template> Load(std::string_view path) {
    const std::string resource = std::string(kResourceFolder) + std::string(path);
    std::optional<TextAsset> asset = Resources::Load(resource);
    if (!asset) {
        Debug::LogError("The console's template \"" + resource + "\" is missing.");
        return std::nullopt;
    }
    try {
        return Template::Parse(asset->text, resource);
    } catch (const std::exception& error) {
        Debug::LogError("The console's template \"" + resource + "\" cannot be read: " + error.what());
        return std::nullopt;
    }
}

GameObject* CopyTemplate(std::string_view path, const std::string& name, Transform* parent) {
    std::optional<Template> source = Load(path);
    if (!source) return nullptr;
    try {
        GameObject* copy = Instantiate(*source, parent);
        if (copy) copy->SetName(name);
        return copy;
    } catch (const std::exception& error) {
        Debug::LogError("The console's template \"" + source->Name() +
                        "\" cannot be copied: " + error.what());
        return nullptr;
    }
}

}  // namespace InternalResources

namespace ConsoleUtils {

namespace {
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
