/*
 * Reads the "AudioLibrary" resource on the first Instance call and keeps the result until
 * ResetForTests. FromJson fills the engine's clip registry first and then resolves the default
 * sounds by path against it.
 */
#include "services/audio/AudioLibrary.h"

#include <optional>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::services {
namespace {

std::unique_ptr<AudioLibrary>& Cache() {
    static std::unique_ptr<AudioLibrary> cache;
    return cache;
}

// A missing or null key gives null silently, an unknown path gives null with a warning, and a
// value that is not a string throws into FromJson's catch.
AudioClipPtr ClipAt(const nlohmann::json& document, const char* key) {
    auto it = document.find(key);
    if (it == document.end() || it->is_null()) return nullptr;
    const std::string& path = it->get_ref<const std::string&>();
    AudioClipPtr clip = AudioClips::Find(path);
    if (!clip) Debug::LogWarning(std::string("AudioLibrary: '") + key + "' names no clip: " + path);
    return clip;
}

}  // namespace

AudioLibrary AudioLibrary::FromJson(const nlohmann::json& document) {
    AudioLibrary library;
    try {
        // Registration must come first, or ClipAt would look up paths not yet registered. An entry
        // without a length gets 0.
        if (auto clips = document.find("_clips"); clips != document.end())
            for (const auto& entry : *clips)
                AudioClips::Register(entry.at("path").get<std::string>(), entry.value("length", 0.0f));
        library._defaultButtonClick = ClipAt(document, "_defaultButtonClick");
        library._defaultToggleClick = ClipAt(document, "_defaultToggleClick");
        library._defaultScreenOpening = ClipAt(document, "_defaultScreenOpening");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AudioLibrary is malformed: ") + e.what());
    }
    return library;
}

const AudioLibrary& AudioLibrary::Instance() {
    auto& cache = Cache();
    if (!cache) {
        std::optional<nlohmann::json> document = Resources::LoadJson(ResourceName);
        cache = std::make_unique<AudioLibrary>(document ? FromJson(*document) : AudioLibrary{});
    }
    return *cache;
}

void AudioLibrary::ResetForTests() {
    // References obtained from Instance end here; registered clips stay in the registry.
    Cache().reset();
}

}  // namespace wf::services
