/*
 * Works out group volumes on demand from the unscaled clock; nothing is advanced per frame. A
 * transition stores the volumes at its start, the target snapshot, the start time and the
 * duration, and SnapshotVolume interpolates between them when asked. GroupVolume puts a set
 * exposed parameter before that value, and Attenuation adds the results up the parent chain.
 * Groups and snapshots are held through unique_ptr, so the raw pointers handed out stay valid as
 * more are added.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string path)
    : _mixer(mixer), _path(std::move(path)) {
    auto slash = _path.find_last_of('/');
    _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
}

float AudioMixerSnapshot::VolumeOf(std::string_view groupPath) const {
    auto it = _volumes.find(std::string(groupPath));
    return it == _volumes.end() ? 0.0f : it->second;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (_mixer) _mixer->TransitionTo(*this, seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& document, std::string name) {
    // The JSON accessors throw on missing "groups" or a value of the wrong type, and the
    // half-built mixer is then dropped.
    try {
        auto mixer = std::make_shared<AudioMixer>(name);
        for (const auto& path : document.at("groups")) mixer->AddGroup(path.get<std::string>());
        if (auto it = document.find("exposed"); it != document.end())
            for (const auto& [parameter, group] : it->items())
                mixer->Expose(parameter, group.get<std::string>());
        if (auto it = document.find("snapshots"); it != document.end())
            for (const auto& [snapshot, volumes] : it->items())
                mixer->AddSnapshot(snapshot, volumes.get<std::map<std::string, float>>());
        // Must follow the snapshots, as it looks one up by name. Setting _target directly records
        // no Transition and leaves the duration at 0, so the volumes hold at once; an unknown name
        // gives null, which reads as 0 dB.
        if (auto it = document.find("startSnapshot"); it != document.end())
            mixer->_target = mixer->FindSnapshot(it->get<std::string>());
        return mixer;
    } catch (const std::exception& e) {
        Debug::LogError("Audio mixer '" + name + "' is malformed: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourceName) {
    if (!Resources::Exists(resourceName)) return nullptr;
    std::optional<nlohmann::json> document = Resources::LoadJson(resourceName);
    if (!document) return nullptr;
    return FromJson(*document, std::string(resourceName));
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view pathPrefix) const {
    std::vector<AudioMixerGroup*> found;
    // This is a plain text prefix, not a whole path segment: "Master/B" also finds "Master/BGM".
    for (const auto& group : _groups)
        if (group->Path().starts_with(pathPrefix)) found.push_back(group.get());
    return found;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) const {
    for (const auto& group : _groups)
        if (group->Path() == path) return group.get();
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : _snapshots)
        if (snapshot->Name() == name) return snapshot.get();
    return nullptr;
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    // The override outlives transitions: it holds until ClearParameter, while the snapshot value
    // moves on beneath it.
    _parameterOverrides[it->first] = decibels;
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return std::nullopt;
    if (auto set = _parameterOverrides.find(name); set != _parameterOverrides.end()) return set->second;
    return SnapshotVolume(it->second);
}

bool AudioMixer::ClearParameter(std::string_view name) {
    auto it = _parameterOverrides.find(name);
    if (it == _parameterOverrides.end()) return false;
    _parameterOverrides.erase(it);
    return true;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    std::map<std::string, float> now;
    // The volumes are sampled before any field changes, because SnapshotVolume reads _from,
    // _target and the timing of the running transition. Turning back midway therefore starts from
    // the current values without a jump. Parameter overrides are left out of the sample.
    for (const auto& group : _groups) now[group->Path()] = SnapshotVolume(group->Path());
    _from = std::move(now);
    _target = &snapshot;
    _transitionStart = Time::UnscaledTime();
    _transitionSeconds = std::max(seconds, 0.0f);
    _transitions.push_back({snapshot.Name(), _transitionSeconds, _transitionStart});
}

float AudioMixer::SnapshotVolume(const std::string& path) const {
    float target = _target ? _target->VolumeOf(path) : 0.0f;
    auto from = _from.find(path);
    // A group with no sampled start, or a duration of 0, takes the target value at once; this also
    // keeps the division below from dividing by zero.
    if (from == _from.end() || _transitionSeconds <= 0) return target;
    double progress = (Time::UnscaledTime() - _transitionStart) / _transitionSeconds;
    if (progress >= 1) return target;
    if (progress <= 0) return from->second;
    // From 0 to -80 dB at progress 0.25 this gives 0 + 0.25 * -80 = -20 dB.
    return from->second + float(progress) * (target - from->second);
}

float AudioMixer::GroupVolume(std::string_view path) const {
    // Several parameters may bind the same group; the first one in name order that is set wins.
    for (const auto& [parameter, group] : _exposed)
        if (group == path)
            if (auto set = _parameterOverrides.find(parameter); set != _parameterOverrides.end())
                return set->second;
    return SnapshotVolume(std::string(path));
}

float AudioMixer::Attenuation(const AudioMixerGroup* group) const {
    float total = 0;
    for (; group; group = group->Parent()) total += GroupVolume(group->Path());
    // The floor applies to the sum, not to each group: -80 under a parent at +5 gives -75, while
    // -80, -20 and +5 give -95, raised to -80.
    return std::max(total, kMinimumDecibels);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string path) {
    auto group = std::make_unique<AudioMixerGroup>(this, std::move(path));
    auto slash = group->Path().find_last_of('/');
    // A parent must be added before its children; otherwise the child stays a root and Attenuation
    // leaves out the volumes above it.
    if (slash != std::string::npos)
        group->_parent = FindGroup(std::string_view(group->Path()).substr(0, slash));
    _groups.push_back(std::move(group));
    return *_groups.back();
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name, std::map<std::string, float> volumes) {
    _snapshots.push_back(std::make_unique<AudioMixerSnapshot>(this, std::move(name), std::move(volumes)));
    return *_snapshots.back();
}

void AudioMixer::Expose(std::string parameter, std::string groupPath) {
    _exposed[std::move(parameter)] = std::move(groupPath);
}

}  // namespace wf
