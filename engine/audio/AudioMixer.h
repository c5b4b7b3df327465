#pragma once
// An audio mixer: a tree of groups named by path ("Master/BGM/MusicAdd"), snapshots that give group
// volumes in decibels, and exposed parameters that bind a name to one group's volume. A transition to a
// snapshot moves every group volume linearly from where it is to the snapshot's value over the given
// seconds of unscaled engine time; an exposed parameter that was set overrides its group's snapshot value.
// Nothing is mixed: the mixer answers what each group would sound at, for tests and tools.
//
// Document (a built-in resource):
//   { "groups": ["Master", "Master/BGM", ...],
//     "exposed": { "MasterVolume": "Master", ... },
//     "snapshots": { "Music1": { "Master/BGM/Music2": -80 }, ... },   groups not named sit at 0 dB
//     "startSnapshot": "Music1" }

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string path);
    // The last segment of the path.
    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    AudioMixer* Mixer() const { return _mixer; }
    // The group one level up, or null for a root group.
    AudioMixerGroup* Parent() const { return _parent; }

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    std::string _path;
    std::string _name;
    AudioMixerGroup* _parent = nullptr;
};

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer* mixer, std::string name, std::map<std::string, float> volumes)
        : _mixer(mixer), _name(std::move(name)), _volumes(std::move(volumes)) {}
    const std::string& Name() const { return _name; }
    AudioMixer* Mixer() const { return _mixer; }
    // The group's volume in this snapshot, dB (0 for a group the snapshot does not name).
    float VolumeOf(std::string_view groupPath) const;
    // Moves the owning mixer to this snapshot over seconds.
    void TransitionTo(float seconds) const;

private:
    AudioMixer* _mixer;
    std::string _name;
    std::map<std::string, float> _volumes;
};

class AudioMixer {
public:
    static constexpr float kMinimumDecibels = -80.0f;

    struct Transition {
        std::string snapshot;
        float seconds = 0;
        double startTime = 0;  // unscaled engine time
    };

    // Builds a mixer from its document; a malformed document is logged (naming the mixer) and gives null.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& document, std::string name);
    // The built-in resource of that name as a mixer; null (without a log) when there is none.
    static std::shared_ptr<AudioMixer> Load(std::string_view resourceName);

    explicit AudioMixer(std::string name) : _name(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }

    // Groups whose path starts with the text, in document order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view pathPrefix) const;
    AudioMixerGroup* FindGroup(std::string_view path) const;
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Exposed parameters in dB; false for a name the mixer does not expose.
    bool SetParameter(std::string_view name, float decibels);
    std::optional<float> GetParameter(std::string_view name) const;
    // Returns the parameter to its snapshot value.
    bool ClearParameter(std::string_view name);

    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the latest transition (the start snapshot before any), or null.
    const AudioMixerSnapshot* TargetSnapshot() const { return _target; }
    // Every transition asked for, oldest first.
    const std::vector<Transition>& Transitions() const { return _transitions; }

    // A group's own volume now, dB: its exposed parameter when set, else the snapshot value on the way.
    float GroupVolume(std::string_view path) const;
    // What a source routed to the group sounds at now: the sum of the group's and its parents' volumes, dB,
    // never below kMinimumDecibels.
    float Attenuation(const AudioMixerGroup* group) const;

    // Building by hand (tests, tools).
    AudioMixerGroup& AddGroup(std::string path);
    AudioMixerSnapshot& AddSnapshot(std::string name, std::map<std::string, float> volumes);
    void Expose(std::string parameter, std::string groupPath);

private:
    float SnapshotVolume(const std::string& path) const;

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::map<std::string, std::string, std::less<>> _exposed;       // parameter -> group path
    std::map<std::string, float, std::less<>> _parameterOverrides;  // parameter -> dB
    const AudioMixerSnapshot* _target = nullptr;
    std::map<std::string, float> _from;  // group volumes when the running transition began
    double _transitionStart = 0;
    float _transitionSeconds = 0;
    std::vector<Transition> _transitions;
};

}  // namespace wf
