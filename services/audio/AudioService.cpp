/*
 * Chooses the audio service for a host at start-up and later brings it in line with the player's
 * saved mute settings. Configuring has to come first, since applying the switches requires a bound
 * IAudioService.
 */
#include "services/audio/AudioService.h"

#include <string>

#include "app/host/IAppHost.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/system/Log.h"
#include "services/audio/DummyAudioService.h"
#include "services/audio/SoundManager.h"
#include "services/audio/SoundManagerAudioService.h"

namespace wf::services {

bool AudioService::TryConfigureDefaultService(app::IAppHost& appHost) {
    app::IServiceContainer& container = appHost.ServiceContainer();
    // A service bound earlier wins, so a second call changes nothing.
    if (app::ContainsAbstraction<IAudioService>(container)) return false;
    // The manager must exist by now: one created later does not replace the silent service.
    if (SoundManager::Instance()) {
        app::CreateService<SoundManagerAudioService>(container, std::make_shared<SoundManagerAudioService>())
            .ExclusivelyBindTo<IAudioService>()
            .AsSingleton();
    } else {
        Debug::LogWarning(std::string(UnresolvedWarning) + "\nSoundManager.Instance is missing.");
        app::CreateService<DummyAudioService>(container, std::make_shared<DummyAudioService>())
            .ExclusivelyBindTo<IAudioService>()
            .AsSingleton();
    }
    return true;
}

bool AudioService::ApplySavedSwitches(app::IAppHost& appHost) {
    std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance();
    // Checked before the service is resolved, so a run without a save needs no audio service.
    if (!save) return false;
    std::shared_ptr<IAudioService> audio = app::GetRequiredService<IAudioService>(appHost.ServiceContainer());
    audio->SetMuteMusic(save->MuteMusic());
    audio->SetMuteSfx(save->MuteSfx());
    return true;
}

}  // namespace wf::services
