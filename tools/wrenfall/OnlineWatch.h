#pragma once
// Watches the game-server client of a run that names a game server and prints what the player would
// see: signed in (with the player's id) and signed out again. The connection's status changes go to
// the --verbose log only. It only watches: it subscribes to the client's events once the start-up has
// registered the client. Once the start-up has run the cloud-save service, it tells (in the --verbose log)
// whether the service is on and connected, and each change of its connection and each sync's result.

#include <cstdint>
#include <memory>

namespace wf::online {
class ICorvGamesServicesClient;
}

namespace wf::tools {

class OnlineWatch {
public:
    OnlineWatch(bool play, bool verbose) : _play(play), _verbose(verbose) {}
    ~OnlineWatch();
    OnlineWatch(const OnlineWatch&) = delete;
    OnlineWatch& operator=(const OnlineWatch&) = delete;

    // Each frame: subscribes once the client is there.
    void Update();

private:
    void Say(const std::string& what) const;
    void WatchCloudSave();

    bool _play;
    bool _verbose;
    bool _signedIn = false;
    std::shared_ptr<online::ICorvGamesServicesClient> _client;
    std::uint64_t _accountSubscription = 0;
    std::uint64_t _statusSubscription = 0;
    bool _cloudSaveWatched = false;
    std::uint64_t _cloudConnectionSubscription = 0;
    std::uint64_t _cloudSyncSubscription = 0;
};

}  // namespace wf::tools
