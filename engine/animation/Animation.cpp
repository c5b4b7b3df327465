/*
 * Keeps one clip's play state: Play restarts it, and Update adds game time and ends a clip that
 * does not loop.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf {

void Animation::Awake() {
    if (_playAutomatically) Play();
}

bool Animation::Play() {
    _playTime = 0.0f;
    _playing = !_clip.empty();
    return _playing;
}

void Animation::Stop() {
    _playing = false;
    _playTime = 0.0f;
}

void Animation::SetClip(std::string clip, float length, bool loop) {
    _clip = std::move(clip);
    _clipLength = length;
    _loop = loop;
    // A running play goes on with the new clip and keeps its time; only an empty name stops it.
    if (_clip.empty()) Stop();
}

void Animation::Update() {
    if (!_playing) return;
    _playTime += Time::DeltaTime();
    if (!_loop && _clipLength > 0.0f && _playTime >= _clipLength) _playing = false;
}

}  // namespace wf

WF_COMPONENT(wf::Animation, "Animation");
