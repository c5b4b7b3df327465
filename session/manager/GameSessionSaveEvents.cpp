// The session's subscriptions to the player's save while it is enabled (resources, currencies, completed
// missions, the current quest), through the save's groups.
#include <string>

#include "app/save/NimboGameSaveData.h"
#include "engine/system/Log.h"
#include "session/manager/GameSession.h"
#include "session/offers/SessionOffers.h"
#include "settings/LevelSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {

using settings::ResourceType;

namespace {}  // namespace

// Ties the session to the registered save for as long as it is enabled: resource, currency,
// tutorial and quest events are routed to the session's handlers, and SubscribeHud adds those that
// drive the HUD buttons. OnDisable undoes all of it and sends the cached analytics. Without a
// registered save nothing is subscribed, and OnDisable still runs cleanly over the empty state.
void GameSession::OnEnable() {
    auto save = storage::RegisteredSave();
    if (!save) {
        Debug::LogError("GameSession: no player save is loaded; the session follows no resource changes.");
        return;
    }
    // Held weakly, so the session does not prolong the save's life. OnDisable needs this same save
    // to hand its subscription back.
    _subscribedSave = save;
    SubscribeHud(*save);
    // The handler can change this storage itself, so it is re-entered. With five parts to a map, 3
    // parts plus 4 arrive as amount 7, previous 3; removing 5 then calls it again with a negative
    // change, which trades nothing.
    _resourceSubscription = StorageMembers(*save).SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType type, int amount, int previous, const std::string& placement) {
            OnResourceUpdated(type, amount, previous, placement);
        });
    _currencyConnection = storage::SaveGroup<app::NimboGameSaveData>(*save).CurrencyChanged.Connect(
        [this](int currency, int total, int diff, const std::string& placement) {
            _analytics.OnCurrencyChanged(currency, total, diff, placement);
        });
    // Each completion walks the whole trigger list again, so content of missions completed earlier
    // is requested again too.
    _tutorialConnection =
        MissionMembers(*save).TutorialCompleted.Connect([this](const std::string& missionId) {
            DownloadContentIfRequired();
            _offers->OnTutorialCompleted(missionId);
        });
    _currentQuestConnection = QuestMembers(*save).CurrentQuestChanged.Connect([this] {
        auto current = _subscribedSave.lock();
        if (current && QuestMembers(*current).CurrentQuest().empty()) HideQuestCard();
    });
    LocationMembers(*save).IslandNameUpdateEvent();
    LocationMembers(*save).FlagUpdateEvent();
    _analytics.BuildResourceCaches();
    // Missions completed before this enable raise no event now, so their downloads are requested
    // here.
    DownloadContentIfRequired();
}

// Drops the earlier HUD subscriptions first, so a repeated call does not leave a second handler on
// the static OnCompleted event.
void GameSession::SubscribeHud(storage::GameSaveData& save) {
    UnsubscribeHud();
    _freePaidCompletedSubscription = storage::FreePaidSessionData::OnCompleted.Subscribe(
        [this](storage::FreePaidSessionData&) { HideFreePaidOfferButton(); });
    _freePaidCompletedSubscribed = true;
    // The store opens once enough missions are completed; the save's availability then shows its button.
    auto& store = storage::SaveGroup<storage::SaveStoreMembers>(save);
    // Runs before StoreBecomeAvailable is connected below, so availability set here does not reach
    // that handler.
    if (!store.IsStoreAvailable()) store.SetIsStoreAvailable(store.CanStoreBeShown());
    // Setting the availability here does reach the StoreBecomeAvailable handler, which shows the
    // button with duration 0. The first check keeps later missions from setting it again.
    _missionCompletedConnection =
        MissionMembers(save).MissionCompleted.Connect([this, &store](const std::string&) {
            UpdateFreePaidOfferButton(kHudButtonShowDuration);
            if (!store.IsStoreAvailable() && store.CanStoreBeShown()) store.SetIsStoreAvailable(true);
        });
    _inventoryItemConnection = InventoryMembers(save).InventoryItemCollected.Connect(
        [this](storage::EquipmentItem&, const std::string&) {
            if (!LevelOptions().HideHeroButton()) UpdateHeroButton(kHudButtonShowDuration);
        });
    _storeAvailableConnection = StoreMembers(save).StoreBecomeAvailable.Connect([this] {
        if (!LevelOptions().HideStoreButton()) UpdateStoreButton(0);
    });
    _gemsPurchaseConnection = StoreMembers(save).StoreGemsWasPurchased.Connect(
        [this](const std::string& id) { _offers->OnStoreGemsWasPurchased(id); });
}

// Must cope with nothing being subscribed, since SubscribeHud calls it before the first
// subscription. The flag tells whether the OnCompleted token is valid.
void GameSession::UnsubscribeHud() {
    if (_freePaidCompletedSubscribed)
        storage::FreePaidSessionData::OnCompleted.Unsubscribe(_freePaidCompletedSubscription);
    _freePaidCompletedSubscribed = false;
    _missionCompletedConnection.Disconnect();
    _inventoryItemConnection.Disconnect();
    _storeAvailableConnection.Disconnect();
    _gemsPurchaseConnection.Disconnect();
}

void GameSession::OnDisable() {
    // Has to come before the reset below, which forgets the save. A save that is already gone
    // needs no unsubscribing.
    if (auto save = _subscribedSave.lock(); save && _resourceSubscription != 0)
        StorageMembers(*save).UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resourceSubscription);
    _resourceSubscription = 0;
    _subscribedSave.reset();
    _currencyConnection.Disconnect();
    _tutorialConnection.Disconnect();
    _currentQuestConnection.Disconnect();
    UnsubscribeHud();
    // Sent last, once no handler can add another change to the caches.
    _analytics.SendAnalytics();
}

}  // namespace wf::session
