#pragma once
// Audio clips as downloadable content. Headless there is no audio data: a clip's entry is a data entry
// {"audioClip": PATH, "length": SECONDS}, and viewing it as an AudioClip registers (or finds) the clip
// under its path. Any other entry is no clip (a load viewed so succeeds with no result).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentAsset.h"

namespace wf {

template <>
struct ContentAssetView<AudioClip> {
    static constexpr const char* kName = "AudioClip";
    static std::shared_ptr<const AudioClip> From(const ContentAssetPtr& asset) {
        const nlohmann::json* data = asset ? asset->AsData() : nullptr;
        if (!data || !data->is_object()) return nullptr;
        auto path = data->find("audioClip");
        if (path == data->end() || !path->is_string() || path->get<std::string>().empty()) return nullptr;
        auto length = data->find("length");
        float seconds = length != data->end() && length->is_number() ? length->get<float>() : 0.0f;
        if (AudioClipPtr known = AudioClips::Find(path->get<std::string>());
            known && known->Length() == seconds)
            return known;
        return AudioClips::Register(path->get<std::string>(), seconds);
    }
};

}  // namespace wf
