#pragma once
// How a game-server client is configured: the server's address and key, compression, what it tries at
// start, its loggers and the sign-in order of its authenticators. The publisher-services variant adds
// the game's application key and the ids its HTTP API is told.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Logging.h"
#include "online/connection/INakamaAuthenticator.h"
#include "online/nakama/GameServerKey.h"
#include "settings/NakamaSettings.h"

namespace wf::online {

// None: no attempt at start; Open: open the stored session when there is one; Login: as Open, then sign
// in when the connection is still not open (the designer settings' values).
using StartupConnectionMode = settings::StartupConnectionMode;

std::string StartupConnectionModeName(StartupConnectionMode mode);

struct NakamaClientConfig {
    static constexpr int kDefaultPort = 7350;

    // A scheme, "://" and the host ("https" when there is no scheme).
    std::optional<std::string> ServerUrl;
    // The build's key (never one written in the sources); a client without one does not start.
    std::string ServerKey = nakama::BuildServerKey();
    int Port = kDefaultPort;
    bool UseGZip = true;
    bool EnableHttpLogging = false;
    online::StartupConnectionMode StartupConnectionMode = online::StartupConnectionMode::Open;
    std::vector<std::shared_ptr<app::ILogger>> Loggers;
    std::vector<std::shared_ptr<INakamaAuthenticator>> Authenticators;
};

struct CorvGamesServicesClientConfig : NakamaClientConfig {
    // The publisher cloud's addresses are deployment settings: a run names its server (the executable's
    // --game-server), so neither is built in.
    static constexpr const char* DefaultProductionEndpoint = "";
    static constexpr const char* DefaultDevelopmentEndpoint = "";

    CorvGamesServicesClientConfig() { Port = 443; }

    // The game's key in the publisher's cloud; required.
    std::optional<std::string> AppKey;
    // None: the settings use the platform's device identifier.
    std::optional<std::string> DeviceId;
    std::optional<std::string> Idfa;
};

}  // namespace wf::online
