#pragma once
// Audio clips as named assets with a length. Nothing is decoded or played: a clip is what a source is asked
// to play, and its length is what tells a source when a non-looping play has ended. Clips are found by
// their resource path in the clip registry, which whatever loads the audio data fills.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace wf {

class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length < 0 ? 0 : length) {}

    // The clip's name: the last segment of its resource path.
    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return _length; }

private:
    std::string _name;
    float _length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // Registers (or replaces) the clip found under the path ("Audio/Music/Harbour"); its name is the
    // path's last segment.
    static AudioClipPtr Register(std::string_view path, float length);
    // The clip under the path, or null.
    static AudioClipPtr Find(std::string_view path);
    static void Clear();

private:
    static std::map<std::string, AudioClipPtr, std::less<>>& Table();
};

}  // namespace wf
