#pragma once
// The static door to the audio service (the container's IAudioService). The framework core binds the
// default service in its configure action and, in its run action, copies the save's mute switches into it.

#include "app/core/ServiceSingleton.h"
#include "services/audio/IAudioService.h"

namespace wf::app {
class IAppHost;
}

namespace wf::services {

class AudioService : public app::ServiceSingleton<IAudioService> {
public:
    static constexpr const char* UnresolvedWarning = "Failed to resolve audio service implementation.";

    // False when the container already has an IAudioService. Otherwise binds, exclusively and as a
    // singleton, the adapter over the sound manager when one exists, else warns and binds the silent
    // service; true.
    static bool TryConfigureDefaultService(app::IAppHost& appHost);
    // When the framework save exists, sets the host's audio service's switches from its MuteMusic and
    // MuteSfx; false when there is no save.
    static bool ApplySavedSwitches(app::IAppHost& appHost);
};

}  // namespace wf::services
