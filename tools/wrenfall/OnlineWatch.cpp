/*
 * Follows the cloud-save service and the game-server client, neither of which need exist at the
 * first frame. Update asks for each until it is found and then subscribes once; from there the
 * callbacks do the telling. The destructor ends the subscriptions, using the ids kept when they
 * were made.
 */
#include "tools/wrenfall/OnlineWatch.h"

#include <string>

#include "app/host/AppHost.h"
#include "engine/system/Log.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/cloudsave/CloudSaveService.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

OnlineWatch::~OnlineWatch() {
    if (_cloudSaveWatched) {
        auto& cloud = online::CloudSaveService::Instance();
        cloud.UnsubscribeConnectionStatusChanged(_cloudConnectionSubscription);
        cloud.UnsubscribeSyncGameSaveCompleted(_cloudSyncSubscription);
    }
    // The client's callbacks capture this object, so they must be unsubscribed before it goes. The
    // shared pointer keeps the client alive until then.
    if (!_client) return;
    _client->UnsubscribeAccountChanged(_accountSubscription);
    _client->UnsubscribeConnectionStatusChanged(_statusSubscription);
}

void OnlineWatch::Say(const std::string& what) const {
    if (_play)
        Tell(what);
    else
        Debug::Log(what);
}

void OnlineWatch::WatchCloudSave() {
    auto& cloud = online::CloudSaveService::Instance();
    // Returns until the service is ready, and again on every call after the first that found it
    // so. The flag is set before the verbose test, so a quiet run stops asking too.
    if (_cloudSaveWatched || !cloud.IsReady()) return;
    _cloudSaveWatched = true;
    if (!_verbose) return;
    Debug::Log(std::string("Cloud save: the service has started, ") + (cloud.Enabled() ? "on" : "off") +
               ", " + (cloud.Connected() ? "connected" : "not connected"));
    _cloudConnectionSubscription = cloud.SubscribeConnectionStatusChanged([](bool connected) {
        Debug::Log(connected ? "Cloud save: connected" : "Cloud save: not connected");
    });
    _cloudSyncSubscription = cloud.SubscribeSyncGameSaveCompleted([](online::SyncGameSaveResult result) {
        Debug::Log("Cloud save: sync completed with '" + online::SyncGameSaveResultName(result) + "'");
    });
}

void OnlineWatch::Update() {
    // Comes first because the next line returns for good once the client is held, while cloud save
    // may become ready later than the client.
    WatchCloudSave();
    if (_client || !app::AppHost::Instance()) return;
    _client = online::NakamaClient::Instance();
    if (!_client) return;
    _accountSubscription =
        _client->SubscribeAccountChanged([this](std::shared_ptr<online::IAccount> account) {
            // A null account means signed out. It is told only after a sign-in, so a null account
            // at start-up says nothing.
            if (account) {
                _signedIn = true;
                Say("Signed in to the game server (player id " + account->UserId() + ")");
            } else if (_signedIn) {
                _signedIn = false;
                Say("Signed out of the game server");
            }
        });
    _statusSubscription = _client->SubscribeConnectionStatusChanged([this](online::ConnectionStatus status) {
        if (_verbose) Debug::Log("Game server: connection " + online::ConnectionStatusName(status));
    });
}

}  // namespace wf::tools
