/*
 * Keeps playback as timestamps on the unscaled clock and derives the rest on request, with no
 * update step. Play stores a start time, Pause freezes the elapsed time and UnPause moves the
 * start time to match. _playing stays set after a clip runs out, so IsPlaying compares the elapsed
 * time with the length. One-shots are tracked apart from the clip and ignore Pause.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf {

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip != _clip) _playing = _paused = false;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay) {
    ++_playCount;
    _playing = true;
    _paused = false;
    // A delay puts the start in the future, so Elapsed is negative until then, which IsPlaying
    // counts as playing.
    _startTime = wf::Time::UnscaledTime() + std::max(delay, 0.0f);
}

void AudioSource::Stop() {
    _playing = _paused = false;
    // Moves the mark instead of erasing, so OneShots keeps the full record.
    _firstLiveOneShot = _oneShots.size();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // Read before _paused is set, since Elapsed returns the stored value from then on.
    _pausedElapsed = Elapsed();
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    // Paused at 0.5 s and resumed at clock 10, the start becomes 9.5 and Elapsed continues from
    // 0.5.
    _startTime = wf::Time::UnscaledTime() - _pausedElapsed;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    _oneShots.push_back({std::move(clip), volumeScale, wf::Time::UnscaledTime()});
}

double AudioSource::Elapsed() const {
    return _paused ? _pausedElapsed : wf::Time::UnscaledTime() - _startTime;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || _paused || !_clip) return false;
    return _loop || Elapsed() < _clip->Length();
}

float AudioSource::Time() const {
    if (!_clip || (!_playing && !_paused)) return 0;
    double elapsed = std::max(Elapsed(), 0.0);
    double length = _clip->Length();
    // A zero length would make fmod return NaN.
    if (length <= 0) return 0;
    if (_loop) return float(std::fmod(elapsed, length));
    return float(std::min(elapsed, length));
}

std::vector<AudioSource::OneShot> AudioSource::SoundingOneShots() const {
    std::vector<OneShot> sounding;
    double now = wf::Time::UnscaledTime();
    for (std::size_t i = _firstLiveOneShot; i < _oneShots.size(); ++i)
        if (now - _oneShots[i].startTime < _oneShots[i].clip->Length()) sounding.push_back(_oneShots[i]);
    return sounding;
}

}  // namespace wf

WF_COMPONENT(wf::AudioSource, "AudioSource");
WF_COMPONENT(wf::AudioListener, "AudioListener");
