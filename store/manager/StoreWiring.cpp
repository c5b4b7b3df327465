/*
 * Connects the game session and the save to the store through two adapters, which callers see only
 * as interfaces. One starts the store's managers and passes their events on; the other forwards
 * the save's requests to the section rules and the screens. The singletons are looked up at each
 * call and not kept, so an adapter can exist before them, and an absent one leads to a skipped
 * step, a false answer or a warning.
 */
#include "store/manager/StoreWiring.h"

#include "engine/system/Log.h"
#include "events/farmpass/PassMissionsManager.h"
#include "missions/MissionsManager.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "store/farmpass/FarmPassNotificationsHandler.h"
#include "store/manager/StoreManager.h"
#include "store/manager/StoreSectionRules.h"
#include "store/screen/StoreScreen.h"
#include "store/vip/SubscriptionHandler.h"
#include "store/vip/VipScreens.h"

namespace wf::store {

namespace {

// Owns the events it hands out, so listeners can connect to them whether or not the handlers
// behind them exist.
class GameStore final : public session::IGameStore {
public:
    void InitSubscriptions() override {
        if (SubscriptionHandler* handler = SubscriptionHandler::Instance()) {
            // Connected before Init, so that a change raised during Init already reaches the
            // listeners.
            _changed = handler->SubscriptionStateChanged.Connect(
                [this](SubscriptionHandler&, bool active) { _stateChanged(active); });
            handler->Init();
        } else
            Debug::LogWarning("The game has no SubscriptionHandler: no subscription is known.");
    }

    void InitStoreManager() override {
        // The relay comes first here as well, ahead of the handler's Init further down.
        if (FarmPassNotificationsHandler* farmPass = FarmPassNotificationsHandler::Instance())
            _farmPass = farmPass->FarmPassStateChanged.Connect(
                [this](bool rewards, bool missions) { _farmPassState(rewards, missions); });
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
        if (FarmPassNotificationsHandler* farmPass = FarmPassNotificationsHandler::Instance()) {
            if (events::PassMissionsManager* missions = events::PassMissionsManager::Instance();
                missions && save)
                farmPass->Init(*save, *missions);
            else
                Debug::LogWarning(
                    "The game has no PassMissionsManager: the farm pass's badges follow no missions.");
        }
        StoreManager* manager = StoreManager::Instance();
        if (!manager) {
            Debug::LogWarning("The game has no StoreManager: nothing in the store is locked or limited.");
            return;
        }
        // Without settings or a save the manager is left uninitialised, and no warning is logged
        // for it.
        if (settings && save) manager->Init(*settings, *save);
    }

    // Separate from InitStoreManager because the missions manager is looked up anew for each
    // loaded level; the result is passed on even if it is null.
    void OnLevelLoaded() override {
        if (StoreManager* manager = StoreManager::Instance())
            manager->AttachMissions(missions::MissionsManager::Instance());
    }

    void CheckDailyReward() override {
        if (SubscriptionHandler* handler = SubscriptionHandler::Instance()) handler->CheckDailyReward();
    }

    Event<bool>& SubscriptionStateChanged() override { return _stateChanged; }
    Event<bool, bool>& FarmPassStateChanged() override { return _farmPassState; }
    bool HaveInterestingFarmPassMissions() const override {
        const events::PassMissionsManager* missions = events::PassMissionsManager::Instance();
        // Without a missions manager the answer is false, the same as having no interesting
        // missions.
        return missions && missions->HaveInterestingMissions();
    }

private:
    // Each connection is declared after the event it feeds and is therefore destroyed first, so
    // the relay is gone before its event is.
    Event<bool> _stateChanged;
    EventConnection _changed;
    Event<bool, bool> _farmPassState;
    EventConnection _farmPass;
};

// Holds no state; the save to change comes with the call, and the settings and the manager are
// looked up each time.
class StoreServices final : public storage::IStoreServices {
public:
    void TryAddNewPacksBundle(settings::IAPStoreBundleType type, storage::GameSaveData& save) override {
        // Without settings nothing is marked. The manager may be null, which the rules take as no
        // mission lock.
        if (const settings::GameSettings* settings = settings::GameSettings::Instance())
            StorePacksSectionRules::TryAddNewPacksBundle(type, StoreManager::Instance(), *settings, save);
    }
    void TryAddNewPacksOffer(const std::string& offerId, storage::GameSaveData& save) override {
        if (const settings::GameSettings* settings = settings::GameSettings::Instance())
            StorePacksSectionRules::TryAddNewPacksOffer(offerId, StoreManager::Instance(), *settings, save);
    }
    void TryAddNewDailyProduct(const std::string& containerId, storage::GameSaveData& save) override {
        if (const settings::GameSettings* settings = settings::GameSettings::Instance())
            StoreDailySection::TryAddNewDailyProduct(containerId, save, *settings);
    }
    void MarkStartedProductsAsNew() override { StoreScreen::MarkStartedProductsAsNew(); }
    bool HasAnySubscription() const override {
        const SubscriptionHandler* handler = SubscriptionHandler::Instance();
        return handler && handler->HasAnySubscription();
    }
    bool ShouldShowSubscriptionOffer() const override {
        return SubscriptionOfferItemController::ShouldShowOffer();
    }
    void ShowVipStoreScreen(const std::string& offerSource, storage::ActionInitiator initiator,
                            std::function<void()> onResult) override {
        VipStoreParameters parameters;
        parameters.OfferSource = offerSource;
        // Converted by number, so the two enums have to keep the same values in the same order.
        parameters.ActionInitiator = static_cast<services::ActionInitiator>(initiator);
        try {
            // The screen's result is dropped: the caller learns that the screen is done, not how
            // it ended. The callback is copied into the lambda, so the original is still there for
            // the catch below.
            VipStoreScreen::Show(parameters, [onResult](VipStoreResult) {
                if (onResult) onResult();
            });
        } catch (const std::exception& e) {
            Debug::LogError(std::string("The VIP store screen cannot open: ") + e.what());
            // The callback also runs when the screen fails to open, so a caller that waits for it
            // can go on.
            if (onResult) onResult();
        }
    }
};

}  // namespace

// Each call makes a new adapter with events of its own, so listeners and the code that calls the
// Init methods have to share one instance.
std::shared_ptr<session::IGameStore> MakeGameStore() {
    return std::make_shared<GameStore>();
}

std::shared_ptr<storage::IStoreServices> MakeStoreServices() {
    return std::make_shared<StoreServices>();
}

}  // namespace wf::store
