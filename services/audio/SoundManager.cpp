/*
 * Plays music, effects and voices through a handful of audio sources routed into one mixer. Music
 * alternates between two sources, and PlayAudioClip fades to the one it has just started by moving
 * to that source's mixer snapshot. A playlist runs as a loop: Update raises OnPlaylistTrackChange
 * once the music has fallen silent, and OnTrackChange picks and starts the next track. Effects
 * first pass a limit on repeats of the same sound, then go to a source chosen by duck type. Volume
 * and mute act on mixer parameters, not on the sources.
 */
#include "services/audio/SoundManager.h"

#include <algorithm>

#include "app/lark/ArrayExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "services/audio/AudioLibrary.h"

namespace wf::services {

// ---- set-up ----

void SoundManager::Awake() {
    // The listener the game hears through unless something on the hero's side takes over: its own object's.
    if (!_listener) _listener.Reset(GetComponent<AudioListener>());
    // The mixer is loaded first because the sources made next ask for their output groups.
    FillMixerData();
    EnsureSources();
    // Only a root object can be kept across scene loads; under a parent it shares the parent's
    // life.
    if (!gameObject()->Parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

void SoundManager::OnDestroy() {
    UnsubscribeTrackChange();
}

void SoundManager::FillMixerData() {
    if (!_mixer) _mixer = AudioMixer::Load(MixerResourceName);
    if (!_mixer) {
        Debug::LogWarning(MissingMixerWarning);
        return;
    }
    _music1Snapshot = _mixer->FindSnapshot("Music1");
    _music1LowSnapshot = _mixer->FindSnapshot("Music1Lowpass");
    _music2Snapshot = _mixer->FindSnapshot("Music2");
    _music2LowSnapshot = _mixer->FindSnapshot("Music2Lowpass");
}

// A null argument does not leave its slot empty: EnsureSources makes a child source for it.
void SoundManager::SetSources(AudioSource* music1, AudioSource* music2, AudioSource* sfx,
                              AudioSource* duckBgm, AudioSource* duckAll) {
    _musicSource1.Reset(music1);
    _musicSource2.Reset(music2);
    _sfxSource.Reset(sfx);
    _duckBgmSource.Reset(duckBgm);
    _duckAllSource.Reset(duckAll);
    EnsureSources();
}

void SoundManager::EnsureSources() {
    if (!gameObject()) return;
    // Fills an empty slot only, so repeated calls create no duplicates and sources that were
    // handed in stay.
    auto make = [this](Ref<AudioSource>& slot, const char* name, AudioMixerGroup* group) {
        if (slot) return;
        GameObject* child = GameObject::Create(name, &GetTransform());
        AudioSource* source = child->AddComponent<AudioSource>();
        source->SetOutputGroup(group);
        slot.Reset(source);
    };
    make(_musicSource1, "MusicSource1", MusicGroup());
    make(_musicSource2, "MusicSource2", MusicGroup());
    make(_sfxSource, "SfxSource", SfxGroup());
    make(_duckBgmSource, "DuckBgmSource", SfxDuckMusicGroup());
    make(_duckAllSource, "DuckAllSource", SfxDuckAllGroup());
}

AudioMixerGroup* SoundManager::FirstGroup(const char* path) const {
    if (!_mixer) return nullptr;
    auto groups = _mixer->FindMatchingGroups(path);
    return groups.empty() ? nullptr : groups.front();
}

bool SoundManager::Has(PlayMode bits) const {
    return (std::uint8_t(_mode) & std::uint8_t(bits)) == std::uint8_t(bits);
}

void SoundManager::Set(PlayMode bits, bool on) {
    auto mode = std::uint8_t(_mode);
    mode = on ? std::uint8_t(mode | std::uint8_t(bits)) : std::uint8_t(mode & ~std::uint8_t(bits));
    _mode = PlayMode(mode);
}

void SoundManager::SubscribeTrackChange() {
    // One subscription at a time; a second would make OnTrackChange run twice per event and skip a
    // track.
    if (!_trackChangeSubscription)
        _trackChangeSubscription = OnPlaylistTrackChange.Subscribe([this] { OnTrackChange(); });
}

void SoundManager::UnsubscribeTrackChange() {
    if (_trackChangeSubscription) OnPlaylistTrackChange.Unsubscribe(*_trackChangeSubscription);
    _trackChangeSubscription.reset();
}

void SoundManager::TransitionTo(const AudioMixerSnapshot* snapshot, float seconds) {
    if (snapshot) snapshot->TransitionTo(seconds);
}

// ---- music ----

void SoundManager::PlayAudioClip(AudioClipPtr clip) {
    AudioSource* audible = AudibleMusicSource();
    // A clip that is already being heard goes on without a restart, which is why callers set the
    // loop flag on both sources beforehand.
    if (audible && audible->Clip() == clip && audible->IsPlaying()) return;
    bool toFirst = !_activeFirstMusicSource;
    AudioSource* next = toFirst ? MusicSource1() : MusicSource2();
    if (!next) return;
    next->SetClip(std::move(clip));
    // A playlist track must end by itself for Update to notice the silence; a single clip loops.
    next->SetLoop(!Has(PlayMode::PlaylistActive));
    next->Play();
    TransitionTo(toFirst ? _music1Snapshot : _music2Snapshot, _transitionTime);
    _activeFirstMusicSource = toFirst;
    Set(PlayMode::PlayingMusic, true);
}

void SoundManager::PlayMusic(AudioClipPtr clip) {
    for (AudioSource* source : {MusicSource1(), MusicSource2()})
        if (source) source->SetLoop(true);
    Set(PlayMode::PlaylistActive, false);
    UnsubscribeTrackChange();
    PlayAudioClip(std::move(clip));
}

void SoundManager::PlayMusic(const std::vector<std::string>& playlist) {
    if (playlist.empty()) return;
    // One track is played as a looping clip, with no playlist behind it.
    if (playlist.size() == 1) {
        PlayMusic(GetClip(playlist.front()));
        return;
    }
    StartPlaylist(playlist);
}

void SoundManager::PlayMusic(PlayingOrder playingOrder, const std::vector<std::string>& playlist) {
    // The order is stored even if the list is empty, and it also applies to later calls that name
    // none.
    _playlistPlayingOrder = playingOrder;
    PlayMusic(playlist);
}

void SoundManager::PlayMusic(const std::string& first, const std::vector<std::string>& playlist) {
    if (first.empty()) return;
    if (playlist.empty()) {
        PlayMusic(GetClip(first));
        return;
    }
    std::vector<std::string> tracks;
    tracks.reserve(playlist.size() + 1);
    tracks.push_back(first);
    tracks.insert(tracks.end(), playlist.begin(), playlist.end());
    PlayMusic(tracks);
}

void SoundManager::PlayMusic(PlayingOrder playingOrder, const std::string& first,
                             const std::vector<std::string>& playlist) {
    _playlistPlayingOrder = playingOrder;
    PlayMusic(first, playlist);
}

void SoundManager::StartPlaylist(std::vector<std::string> playlist) {
    _playlist = std::move(playlist);
    for (AudioSource* source : {MusicSource1(), MusicSource2()})
        if (source) source->SetLoop(false);
    Set(PlayMode::PlaylistActive, true);
    SubscribeTrackChange();
    // Stands before the first track, so that the step forward in OnTrackChange lands on 0.
    _playlistPointer = -1;
    // Shuffled here because OnTrackChange reshuffles only when it wraps round.
    if (_playlistPlayingOrder == PlayingOrder::Shuffle) lark::Shuffle(_playlist);
    OnTrackChange();
}

void SoundManager::OnTrackChange() {
    if (_playlist.empty()) return;
    int count = int(_playlist.size());
    int index = 0;
    if (_playlistPlayingOrder == PlayingOrder::Random) {
        // With one track the index stays 0; the loop would otherwise never find a different one.
        if (count > 1) {
            do {
                index = Random::Range(0, count);
            } while (index == _playlistPointer);
        }
    } else {
        // The other orders step forward: with 3 tracks, pointer 2 gives 3, which wraps to 0.
        index = _playlistPointer + 1;
        if (index >= count) {
            index = 0;
            if (_playlistPlayingOrder == PlayingOrder::Shuffle && count > 1) {
                // Copied, since shuffling changes the element a reference would point to. The
                // shuffle repeats until the new round does not open with the track that closed the
                // old one.
                const std::string last = _playlist.back();
                // A list made only of that one track can never start with another.
                bool canDiffer = std::any_of(_playlist.begin(), _playlist.end(),
                                             [&](const std::string& track) { return track != last; });
                do {
                    lark::Shuffle(_playlist);
                } while (canDiffer && _playlist.front() == last);
            }
        }
    }
    _playlistPointer = index;
    PlayAudioClip(GetClip(_playlist[std::size_t(index)]));
}

void SoundManager::Update() {
    // The whole mode is compared, so a single differing bit keeps the playlist from advancing.
    if (_mode != PlayMode::NeedMusicSwitch) return;
    // Both sources count, so the next track also waits for an outgoing clip that is still running.
    bool playing =
        (MusicSource1() && MusicSource1()->IsPlaying()) || (MusicSource2() && MusicSource2()->IsPlaying());
    if (!playing) OnPlaylistTrackChange.Invoke();
}

void SoundManager::StopMusic() {
    Set(PlayMode::PlaylistActive, false);
    // With the subscription gone, the silence that follows cannot start the next track.
    UnsubscribeTrackChange();
    for (AudioSource* source : {MusicSource1(), MusicSource2()})
        if (source) source->Stop();
}

bool SoundManager::IsMusicPlaying() const {
    return (MusicSource1() && MusicSource1()->IsPlaying()) || (MusicSource2() && MusicSource2()->IsPlaying());
}

void SoundManager::Lowpass(bool enable) {
    if (enable == _lowpass) return;
    _lowpass = enable;
    const AudioMixerSnapshot* snapshot = _activeFirstMusicSource
                                             ? (enable ? _music1LowSnapshot : _music1Snapshot)
                                             : (enable ? _music2LowSnapshot : _music2Snapshot);
    TransitionTo(snapshot, _lowpassTime);
}

AudioClipPtr SoundManager::GetClip(const std::string& path) {
    AudioLibrary::Instance();  // its clip table is what paths resolve against
    return AudioClips::Find(path);
}

// ---- effects ----

bool SoundManager::IsSoundPlayingAvailable(const AudioClip& clip) {
    // In a record, entry 0 holds the slot to check next and the later entries hold start times,
    // kept per clip name. With a limit of 0, a 2-second clip started at 10 s is refused at 11 s
    // and accepted at 12 s, which then replaces the old time. A clip of length 0 is never refused.
    auto now = float(Time::RealtimeSinceStartup());
    auto [it, first] = _limitedSfxTimings.try_emplace(clip.Name());
    std::vector<float>& record = it->second;
    if (first) {
        record = {1, now};
        return true;
    }
    int times = int(record.size()) - 1;
    int limit = std::max(_maxSameSoundsCount, 0);
    if (times <= limit) {
        record.push_back(now);
        return true;
    }
    int slot = std::clamp(int(record[0]), 1, times);
    if (now - record[std::size_t(slot)] < clip.Length()) return false;
    record[std::size_t(slot)] = now;
    int nextSlot = slot + 1;
    record[0] = float(nextSlot >= limit + 1 ? 1 : nextSlot);
    return true;
}

void SoundManager::PlaySfx(AudioClipPtr clip, DuckType duck) {
    // The null test comes first, since the repeat check dereferences the clip. A refused effect is
    // dropped, not queued.
    if (!clip || !IsSoundPlayingAvailable(*clip)) return;
    AudioSource* source = duck == DuckType::AllSources  ? DuckAllSource()
                          : duck == DuckType::MusicOnly ? DuckBgmSource()
                                                        : SfxSource();
    if (source) source->PlayOneShot(std::move(clip));
}

void SoundManager::PlaySfx(const std::string& path, DuckType duck) {
    PlaySfx(GetClip(path), duck);
}

void SoundManager::StopSfx() {
    for (AudioSource* source : {SfxSource(), DuckBgmSource(), DuckAllSource()})
        if (source) source->Stop();
}

void SoundManager::PlayVoice(AudioClipPtr clip, float delay) {
    // Voices share this source with MusicOnly effects, so StopSfx ends a voice as well.
    AudioSource* source = DuckBgmSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    if (delay > 0)
        source->PlayDelayed(delay);
    else
        source->Play();
}

void SoundManager::PlayVoice(const std::string& path) {
    PlayVoice(GetClip(path), 0);
}

void SoundManager::StopVoice() {
    if (AudioSource* source = DuckBgmSource()) source->Stop();
}

// ---- volumes ----

float SoundManager::VolumeToDecibels(float value) {
    // The scale is linear in decibels: 0 gives -80, 0.5 gives -30, 0.8 gives 0, and 1 or more
    // gives 20.
    if (value < 0) return AudioMixer::kMinimumDecibels;
    return std::min(value, 1.0f) * 100.0f - 80.0f;
}

void SoundManager::SetVolume(const std::string& key, float value) {
    if (_mixer) _mixer->SetParameter(key, VolumeToDecibels(value));
}

float SoundManager::GetVolume(const std::string& key) const {
    if (!_mixer) return 0;
    std::optional<float> decibels = _mixer->GetParameter(key);
    // Inverts VolumeToDecibels: -30 dB gives 0.5. An unknown key reads as 0, as does a missing
    // mixer.
    return decibels ? (*decibels + 80.0f) / 100.0f : 0.0f;
}

void SoundManager::SetBgmVolume(float value) {
    // Cached even while muted, so unmuting restores the latest value and not the one from before
    // the mute.
    _cachedBgmVolume = value;
    if (!_muteMusic) SetVolume("BgmVolume", value);
}

void SoundManager::SetSfxVolume(float value) {
    _cachedSfxVolume = value;
    if (!_muteSfx) SetVolume("SfxVolume", value);
}

void SoundManager::SetMuteMusic(bool mute) {
    _muteMusic = mute;
    Set(PlayMode::PlayingMusic, !mute);
    // The mute writes 0, which is -80 dB, to the mixer and leaves the cache alone, so the chosen
    // volume survives it.
    SetVolume("BgmVolume", mute ? 0.0f : _cachedBgmVolume);
}

void SoundManager::SetMuteSfx(bool mute) {
    // Effects still start while muted and are merely turned down, so one that is still running is
    // heard on unmuting.
    _muteSfx = mute;
    SetVolume("SfxVolume", mute ? 0.0f : _cachedSfxVolume);
}

}  // namespace wf::services

WF_COMPONENT(wf::services::SoundManager, "SoundManager");
