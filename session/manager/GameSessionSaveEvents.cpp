// The session's subscriptions to the player's save while it is enabled (resources, currencies, completed
// missions, the current quest): the one part of the session that needs the whole save class.
#include <string>

#include "engine/system/Log.h"
#include "session/manager/GameSession.h"
#include "storage/save/GameSaveData.h"

namespace wf::session {

using settings::ResourceType;

void GameSession::OnEnable() {
    auto save = storage::GameSaveData::Instance();
    if (!save) {
        Debug::LogError("GameSession: no player save is loaded; the session follows no resource changes.");
        return;
    }
    _subscribedSave = save;
    // The free-or-paid offer, inventory and store subscriptions join with the session HUD.
    _resourceSubscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType type, int amount, int previous, const std::string& placement) {
            OnResourceUpdated(type, amount, previous, placement);
        });
    _currencyConnection = save->CurrencyChanged.Connect(
        [this](int currency, int total, int diff, const std::string& placement) {
            _analytics.OnCurrencyChanged(currency, total, diff, placement);
        });
    // The gems purchase ending the HUD gems offer joins with the session offers.
    _tutorialConnection = save->TutorialCompleted.Connect([this](const std::string&) {
        DownloadContentIfRequired();
        // The bundle offer of a completed mission joins with the session offers.
    });
    _currentQuestConnection = save->CurrentQuestChanged.Connect([this] {
        auto current = _subscribedSave.lock();
        if (current && current->CurrentQuest().empty()) HideQuestCard();
    });
    save->IslandNameUpdateEvent();
    save->FlagUpdateEvent();
    _analytics.BuildResourceCaches();
    DownloadContentIfRequired();
}

void GameSession::OnDisable() {
    if (auto save = _subscribedSave.lock(); save && _resourceSubscription != 0)
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resourceSubscription);
    _resourceSubscription = 0;
    _subscribedSave.reset();
    _currencyConnection.Disconnect();
    _tutorialConnection.Disconnect();
    _currentQuestConnection.Disconnect();
    _analytics.SendAnalytics();
}

}  // namespace wf::session
