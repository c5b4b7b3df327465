#pragma once
// The game's start of the cloud-save service: added after the game-server client, over it, with the
// framework's values the game uses (blocks of 512 KiB, gzip+Base64 when the designer settings ask for
// it, only the newest save kept, errors to the engine console). A run without a game-server client
// starts no service and its start-up log says why.

#include "online/cloudsave/CloudSaveService.h"

namespace wf::app {

class CloudSaveStartup {
public:
    static constexpr std::int32_t kBlockSize = 524288;
    static constexpr const char* kNoClientLine =
        "Cloud save: no game-server client in this run; the cloud-save service is not started";
    static constexpr const char* kNoPolicyMessage = "The game's cloud-save synchronisation is not set up.";

    static void Configure(online::CloudSaveServiceConfig& config);
};

}  // namespace wf::app
