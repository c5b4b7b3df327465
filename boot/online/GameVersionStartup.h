#pragma once
// The game's start of the game-version service: enabled as the designer settings say
// (IsGameVersionServiceEnabled) when the run names a game server; the lock screen is the screens'. The
// metadata is asked through the game-server client when the run signs in, else at the publisher's address
// of the run (the request needs no session). An offline run has no one to ask and starts nothing.

#include <string>

#include "online/OnlineEndpoints.h"
#include "online/version/CloudSaveVersionCheck.h"
#include "online/version/GameVersionService.h"

namespace wf::app {

class GameVersionStartup {
public:
    static void Configure(online::GameVersionServiceConfig& config);
    // "{scheme}://{host}:{port}/api/{application key}" of the run's publisher API; empty offline.
    static std::string PublisherBaseUrl(const online::OnlineEndpoints& endpoints);
    // The cloud-save synchronisation's version check: this build's version, the alert screen.
    static online::CloudSaveVersionCheck MakeCloudSaveVersionCheck();
};

}  // namespace wf::app
