#pragma once
// The scene's sound: two music sources that cross-fade through mixer snapshots, three effect sources
// (plain, ducking the music, ducking everything), the mixer's exposed volumes with mute switches that keep
// the chosen volume, an optional playlist, and a per-clip limit on overlapping copies of one effect.
// Sources the scene does not provide are made as children of the manager's object.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"

namespace wf::services {

enum class PlayingOrder { Default = 0, Random = 1, Shuffle = 2 };
enum class DuckType { None = 0, MusicOnly = 1, AllSources = 2 };

enum class PlayMode : std::uint8_t { Silence = 0, PlayingMusic = 1, PlaylistActive = 2, NeedMusicSwitch = 3 };

class SoundManager : public app::Singleton<SoundManager> {
public:
    static constexpr const char* MixerResourceName = "AudioMixer";
    static constexpr const char* MissingMixerWarning = "Can't find AudioMixer in the project!";

    // Raised when the playlist must advance.
    Event<> OnPlaylistTrackChange;

    // ---- designer data (set before the object first wakes) ----
    void SetMixer(std::shared_ptr<AudioMixer> mixer) { _mixer = std::move(mixer); }
    void SetSources(AudioSource* music1, AudioSource* music2, AudioSource* sfx, AudioSource* duckBgm,
                    AudioSource* duckAll);
    void SetListener(AudioListener* listener) { _listener.Reset(listener); }
    void SetLowpassTime(float seconds) { _lowpassTime = seconds; }
    void SetPlaylistPlayingOrder(PlayingOrder order) { _playlistPlayingOrder = order; }
    PlayingOrder PlaylistPlayingOrder() const { return _playlistPlayingOrder; }
    void SetMaxSameSoundsCount(int count) { _maxSameSoundsCount = count; }

    // ---- music ----
    void PlayMusic(AudioClipPtr clip);
    void PlayMusic(const std::vector<std::string>& playlist);
    void PlayMusic(PlayingOrder playingOrder, const std::vector<std::string>& playlist);
    void PlayMusic(const std::string& first, const std::vector<std::string>& playlist);
    void PlayMusic(PlayingOrder playingOrder, const std::string& first,
                   const std::vector<std::string>& playlist);
    void StartPlaylist(std::vector<std::string> playlist);
    void StopMusic();
    bool IsMusicPlaying() const;
    void Lowpass(bool enable);
    // Cross-fades to the clip on the other music source, unless it already sounds on the audible one.
    void PlayAudioClip(AudioClipPtr clip);
    // Advances the playlist by its order and plays the next track.
    void OnTrackChange();
    // A clip by resource path, or null.
    static AudioClipPtr GetClip(const std::string& path);

    // ---- effects ----
    void PlaySfx(AudioClipPtr clip, DuckType duck);
    void PlaySfx(const std::string& path, DuckType duck);
    void StopSfx();
    void PlayVoice(AudioClipPtr clip, float delay);
    void PlayVoice(const std::string& path);
    void StopVoice();

    // ---- volumes (0..1) ----
    float MasterVolume() const { return GetVolume("MasterVolume"); }
    void SetMasterVolume(float value) { SetVolume("MasterVolume", value); }
    // The chosen music and effect volumes, also while muted.
    float BgmVolume() const { return _cachedBgmVolume; }
    void SetBgmVolume(float value);
    float SfxVolume() const { return _cachedSfxVolume; }
    void SetSfxVolume(float value);
    // The exposed parameter read back as a volume; 0 without a mixer or for a name it does not expose.
    float GetVolume(const std::string& key) const;
    // Below 0: -80 dB; else min(value, 1) * 100 - 80 dB.
    void SetVolume(const std::string& key, float value);
    static float VolumeToDecibels(float value);
    bool MuteMusic() const { return _muteMusic; }
    void SetMuteMusic(bool mute);
    bool MuteSfx() const { return _muteSfx; }
    void SetMuteSfx(bool mute);
    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }

    // ---- what the manager holds ----
    AudioMixer* Mixer() const { return _mixer.get(); }
    AudioListener* Listener() const { return _listener.Get(); }
    AudioMixerGroup* MusicGroup() const { return FirstGroup("Master/BGM/MusicAdd"); }
    AudioMixerGroup* SfxGroup() const { return FirstGroup("Master/SFX/Effects"); }
    AudioMixerGroup* SfxDuckMusicGroup() const { return FirstGroup("Master/SFX/FadeBgm"); }
    AudioMixerGroup* SfxDuckAllGroup() const { return FirstGroup("Master/SFX/FadeAll"); }
    AudioSource* MusicSource1() const { return _musicSource1.Get(); }
    AudioSource* MusicSource2() const { return _musicSource2.Get(); }
    AudioSource* SfxSource() const { return _sfxSource.Get(); }
    AudioSource* DuckBgmSource() const { return _duckBgmSource.Get(); }
    AudioSource* DuckAllSource() const { return _duckAllSource.Get(); }
    // The source the listener hears the music from.
    AudioSource* AudibleMusicSource() const {
        return _activeFirstMusicSource ? MusicSource1() : MusicSource2();
    }
    PlayMode Mode() const { return _mode; }
    const std::vector<std::string>& Playlist() const { return _playlist; }
    int PlaylistPointer() const { return _playlistPointer; }
    bool IsLowpass() const { return _lowpass; }

    // Whether one more copy of the clip may sound now (and books it when so).
    bool IsSoundPlayingAvailable(const AudioClip& clip);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillMixerData();
    void EnsureSources();
    AudioMixerGroup* FirstGroup(const char* path) const;
    bool Has(PlayMode bits) const;
    void Set(PlayMode bits, bool on);
    void SubscribeTrackChange();
    void UnsubscribeTrackChange();
    void TransitionTo(const AudioMixerSnapshot* snapshot, float seconds);

    std::shared_ptr<AudioMixer> _mixer;
    Ref<AudioListener> _listener;
    Ref<AudioSource> _musicSource1, _musicSource2, _sfxSource, _duckBgmSource, _duckAllSource;
    float _transitionTime = 1.5f;
    float _lowpassTime = 0.4f;
    PlayingOrder _playlistPlayingOrder = PlayingOrder::Default;
    int _maxSameSoundsCount = 3;
    const AudioMixerSnapshot* _music1Snapshot = nullptr;
    const AudioMixerSnapshot* _music1LowSnapshot = nullptr;
    const AudioMixerSnapshot* _music2Snapshot = nullptr;
    const AudioMixerSnapshot* _music2LowSnapshot = nullptr;
    std::vector<std::string> _playlist;
    int _playlistPointer = 0;
    PlayMode _mode = PlayMode::Silence;
    bool _activeFirstMusicSource = false;
    bool _lowpass = false;
    bool _muteMusic = false;
    bool _muteSfx = false;
    float _cachedBgmVolume = 0.8f;
    float _cachedSfxVolume = 0.8f;
    std::map<std::string, std::vector<float>> _limitedSfxTimings;
    std::optional<SubscriptionId> _trackChangeSubscription;
};

}  // namespace wf::services
