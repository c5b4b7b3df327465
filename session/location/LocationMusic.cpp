/*
 * Plays music by name through one load routine per reference: Play stops them all and starts the
 * first match, which loads its clip, waits for it and passes it to the sound manager. A stopped
 * routine leaves its load in place, so a later Play of the same name picks it up through the
 * handle in the reference. Clips that did load are let go by Release, reached through
 * StopAll(true) when the component is destroyed.
 */
#include "session/location/LocationMusic.h"

#include "engine/content/AudioClipAsset.h"
#include "engine/content/ContentSystem.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/audio/SoundManager.h"

namespace wf::session {

const AssetReference& LocationMusic::MusicReference::Reference() {
    // Built on first use and again when the key has changed. Otherwise the same object is kept,
    // because it carries the load handle that LoadAndPlay and Release look at.
    if (!_reference || _reference->AssetGuid() != _referenceKey) _reference.emplace(_referenceKey);
    return *_reference;
}

void LocationMusic::MusicReference::Play(Component& starter) {
    if (_loadRoutine.IsRunning()) return;
    _loadRoutine = starter.StartRoutine(LoadAndPlay());
}

void LocationMusic::MusicReference::Stop(Component& starter) {
    if (_loadRoutine.IsRunning()) starter.StopRoutine(_loadRoutine);
    _loadRoutine = {};
}

void LocationMusic::MusicReference::Release() {
    // Tests the optional directly instead of calling Reference(), so a music that was never played
    // does not get a reference just to be released.
    if (_reference && _reference->OperationHandle().IsValid()) _reference->ReleaseAsset();
}

Routine LocationMusic::MusicReference::LoadAndPlay() {
    // Used across all the waits below and points into this object, so the MusicReference must stay
    // in place and keep its key while the routine runs.
    const AssetReference& reference = Reference();
    // Until a load holds: start one, wait for its end; a failed one is let go and tried again later.
    while (!reference.OperationHandle().IsValid()) {
        ContentHandle<> load = reference.LoadAssetAsync<AudioClip>();
        WaitUntil ended{[&reference] {
            ContentHandle<> handle = reference.OperationHandle();
            return !handle.IsValid() || handle.IsDone();
        }};
        co_await std::move(ended);
        ContentHandle<> handle = reference.OperationHandle();
        if (handle.IsValid() && handle.Status() == ContentStatus::Succeeded) break;
        if (handle.IsValid()) reference.ReleaseAsset();
        co_await WaitForSecondsRealtime{kRetrySeconds};
    }
    // Matters when the loop was skipped: an earlier routine may have been stopped mid-load,
    // leaving a valid handle that is still pending. After a successful round the condition already
    // holds.
    WaitUntil done{[&reference] {
        ContentHandle<> handle = reference.OperationHandle();
        return !handle.IsValid() || handle.IsDone();
    }};
    co_await std::move(done);
    ContentHandle<> handle = reference.OperationHandle();
    if (handle.IsValid() && handle.Status() == ContentStatus::Succeeded) {
        if (auto clip = handle.Convert<std::shared_ptr<const AudioClip>>().Result()) {
            if (services::SoundManager* sound = services::SoundManager::Instance())
                sound->PlayMusic(clip);
            else
                Debug::LogWarning("LocationMusic: the scenes hold no SoundManager to play '" + clip->Name() +
                                  "'.");
        }
    }
    _loadRoutine = {};
}

void LocationMusic::Play(const std::string& name) {
    // Comes before the search, since a load still pending for another name would otherwise play
    // its clip over the one asked for now.
    for (MusicReference& music : _musicReferences) music.Stop(*this);
    for (MusicReference& music : _musicReferences) {
        if (music.Name() == name) {
            music.Play(*this);
            return;
        }
    }
}

void LocationMusic::StopAll(bool release) {
    for (MusicReference& music : _musicReferences) {
        music.Stop(*this);
        if (release) music.Release();
    }
}

void LocationMusic::OnDestroy() {
    StopAll(true);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::LocationMusic, "LocationMusic");
