#pragma once
// The default interface sounds and the game's clip table, from the built-in resource "AudioLibrary".
// Loading it registers every clip of the table (path and length) with the engine's clip registry, so
// that sound managers find playlist and effect paths. A missing resource gives an empty library (every
// clip absent); a malformed one is logged and gives what was read before the fault.
//
//   { "_clips": [ { "path": "Audio/Sfx/ButtonClick", "length": 0.12 }, ... ],
//     "_defaultButtonClick": "Audio/Sfx/ButtonClick", "_defaultToggleClick": ..., "_defaultScreenOpening":
//     ... }

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace wf::services {

class AudioLibrary {
public:
    static constexpr const char* ResourceName = "AudioLibrary";

    // Loaded on first use and cached.
    static const AudioLibrary& Instance();
    // Tests: forgets the cached library.
    static void ResetForTests();

    static AudioLibrary FromJson(const nlohmann::json& document);

    const AudioClipPtr& DefaultButtonClick() const { return _defaultButtonClick; }
    const AudioClipPtr& DefaultToggleClick() const { return _defaultToggleClick; }
    const AudioClipPtr& DefaultScreenOpening() const { return _defaultScreenOpening; }

private:
    AudioClipPtr _defaultButtonClick;
    AudioClipPtr _defaultToggleClick;
    AudioClipPtr _defaultScreenOpening;
};

}  // namespace wf::services
