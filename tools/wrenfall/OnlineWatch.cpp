#include "tools/wrenfall/OnlineWatch.h"

#include <string>

#include "app/host/AppHost.h"
#include "engine/system/Log.h"
#include "online/client/CorvGamesServicesClient.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

OnlineWatch::~OnlineWatch() {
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

void OnlineWatch::Update() {
    if (_client || !app::AppHost::Instance()) return;
    _client = online::NakamaClient::Instance();
    if (!_client) return;
    _accountSubscription =
        _client->SubscribeAccountChanged([this](std::shared_ptr<online::IAccount> account) {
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
