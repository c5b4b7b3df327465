/*
 * Keeps one registry of clips keyed by full path, while a clip itself carries only the last path
 * segment as its name, so two clips can share a name but not a path.
 */
#include "engine/audio/AudioClip.h"

namespace wf {

std::map<std::string, AudioClipPtr, std::less<>>& AudioClips::Table() {
    static std::map<std::string, AudioClipPtr, std::less<>> table;
    return table;
}

AudioClipPtr AudioClips::Register(std::string_view path, float length) {
    std::string_view name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    auto clip = std::make_shared<const AudioClip>(std::string(name), length);
    // Replacing an entry leaves a clip that was handed out earlier alive, since its holders share
    // ownership.
    Table()[std::string(path)] = clip;
    return clip;
}

AudioClipPtr AudioClips::Find(std::string_view path) {
    auto& table = Table();
    auto it = table.find(path);
    return it == table.end() ? nullptr : it->second;
}

void AudioClips::Clear() {
    Table().clear();
}

}  // namespace wf
