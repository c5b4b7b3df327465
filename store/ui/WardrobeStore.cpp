/*
 * Ties the item locks, the pass lookups and the bundle screens to the running game.
 * GameItemLockWorld answers each question from the save and the live managers at the moment of the
 * call, and treats a missing one as inactive or not opened. The three stores listen to the store
 * manager's limited-offer events: WardrobeStore rebuilds its locks on them, while BackpackStore
 * and WardrobeOffersStore pass them on through events of their own. Each accepts a null manager
 * and then simply hears nothing.
 */
#include "store/ui/WardrobeStore.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameManager.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreManager.h"
#include "store/screen/StoreBundles.h"
#include "store/ui/PassLookups.h"

namespace wf::store {

// ---- the live game ----

bool GameItemLockWorld::IsNetworkReachable() const {
    // A connection of whatever kind counts; only NotReachable is offline.
    return Application::InternetReachability() != NetworkReachability::NotReachable;
}

// A battle-pass record with the id settles the answer even when it is inactive; the farm passes
// are consulted only if no battle pass has the id. No save, or no record in either, means not
// active.
bool GameItemLockWorld::IsPassSeasonActive(const std::string& passId, int days) const {
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return false;
    if (auto it = passes->BattlePassSeasons().find(passId); it != passes->BattlePassSeasons().end())
        return it->second.IsActive(days);
    if (auto it = passes->FarmPassSeasons().find(passId); it != passes->FarmPassSeasons().end())
        return it->second.IsActive(days);
    return false;
}

bool GameItemLockWorld::IsTimeLimitedBundleActive(settings::IAPStoreBundleType type) const {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    // A missing save and a missing record both end as null here, so a bundle that was never
    // recorded counts as not running.
    const storage::IAPTimeLimitedBundleData* record =
        offers ? offers->GetIAPTimeLimitedBundleData(type) : nullptr;
    return record && record->isActive;
}

namespace {

// Without a HUD the default sorting is used, so callers can always compute an order from the
// result.
int HudHeaderOnTopSorting() {
    const session::GameHudManager* hud = session::GameHudManager::Instance();
    return hud ? hud->GetHeaderOnTopSorting() : session::GameHudManager::kDefaultHeaderOnTopSorting;
}

events::GameEventsController* Events() {
    const session::GameManager* manager = session::GameManager::Instance();
    return manager ? events::FindGameEventsController(*manager) : nullptr;
}

}  // namespace

// No controller gives the same answer as no running event, so callers cannot tell the two apart.
std::optional<std::string> GameItemLockWorld::ActiveEventId() const {
    events::GameEventsController* controller = Events();
    if (!controller) return std::nullopt;
    return controller->ActiveEventId();
}

// True means the request was taken up, not that a screen was shown. If no season turns out to be
// active, `closed` runs straight from the answer, and a caller such as TryOpenScreen then reports
// true.
bool GameItemLockWorld::ShowBattlePass(std::function<void()> closed) {
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    // Both are checked before anything is asked, so false is returned with `closed` untouched.
    // TryOpenScreen depends on that to answer only once.
    if (!passes || !session::SessionOffers::Store()) return false;
    passes->TryGetActiveBattlePassSeason(
        [closed](const settings::BattlePassSet* set, storage::BattlePassSeason* season) {
            // Fetched again rather than carried over from the check above, as the answer may
            // arrive later, when the store could be gone.
            session::ISessionStore* store = session::SessionOffers::Store();
            // Either the screen receives `closed` or it is run here; dropping it in the second
            // case would leave the caller waiting for an answer.
            if (set && season && store)
                store->ShowPassScreen(*set, *season, closed);
            else if (closed)
                closed();
        },
        false);
    return true;
}

// Follows the same contract as ShowBattlePass: false before anything starts, otherwise `closed` is
// handed to the screen or run when there is no season or store.
bool GameItemLockWorld::ShowFarmPass(std::function<void()> closed) {
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes || !session::SessionOffers::Store()) return false;
    passes->TryGetActiveFarmPassSeason(
        [closed](const settings::FarmPassSet* set, storage::FarmPassSeason* season) {
            session::ISessionStore* store = session::SessionOffers::Store();
            if (set && season && store)
                store->ShowFarmPassScreen(*set, *season, closed);
            else if (closed)
                closed();
        },
        false);
    return true;
}

bool GameItemLockWorld::ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle,
                                         const std::string& source, std::function<void()> closed) {
    try {
        // Drawn above the HUD header on top, so the bundle covers the wardrobe and the header alike.
        const int order = HudHeaderOnTopSorting() + screens::WardrobeOfferButton::kSortingAboveHeader;
        // The purchase result is dropped: `closed` reports that the screen has gone, whether or
        // not anything was bought. The order is captured by value and applied through the last
        // callback, which receives the screen itself.
        StoreBundleScreen::Show(
            StoreBundleScreenParameters{&bundle, source, services::ActionInitiator::User},
            [closed](PurchaseScreenResult) {
                if (closed) closed();
            },
            false, {}, [order](StoreBundleScreen& screen) { screen.SetOrder(order); });
    } catch (const std::exception& e) {
        // A failure to open is turned into a logged false, so an exception does not reach the
        // button that asked.
        Debug::LogError(std::string("The item's bundle screen cannot open: ") + e.what());
        return false;
    }
    return true;
}

bool GameItemLockWorld::OpenEventScreen(std::function<void()> closed) {
    events::GameEventsController* controller = Events();
    // Without a controller the && stops early, so `closed` is neither moved nor run and the answer
    // is false.
    return controller && controller->OpenEventScreen(true, false, nullptr, std::move(closed));
}

// ---- the wardrobe's store ----

WardrobeStore::WardrobeStore(const settings::GameSettings& settings, std::unique_ptr<IItemLockWorld> world,
                             StoreManager* manager)
    : _settings(settings), _world(std::move(world)), _locks(settings, *_world), _manager(manager) {
    // The initializers hand *_world to _locks, so _world has to be declared before _locks in the
    // class: members are built in declaration order, and the other way round would dereference a
    // null pointer. Syncing here lets SourceOf answer from the start.
    _locks.SyncItems();
    // Without a manager the locks change only when UpdateLockedItems is called from outside.
    if (!manager) return;
    // The list of bundles is ignored and the whole locked set is worked out again, since an item's
    // lock can depend on several sources. The handler captures `this`, so the connection is kept
    // in a member and not left loose.
    _connections.push_back(manager->LimitedOffersAdded.Connect(
        [this](StoreManager&, const std::vector<settings::IAPStoreBundleType>&) {
            _locks.UpdateLockedItems();
        }));
    _connections.push_back(manager->LimitedOfferRemoved.Connect(
        [this](StoreManager&, settings::IAPStoreBundleType) { _locks.UpdateLockedItems(); }));
}

// Looks only at the source that was kept for the item. One whose first source is a pass answers
// false even if a bundle gives it too, and an unknown item answers false because casting null
// yields null.
bool WardrobeStore::IsBundleOfferSource(const std::string& itemId) const {
    return dynamic_cast<const ItemLockOffer*>(_locks.SourceOf(itemId)) != nullptr;
}

// An empty lambda is passed rather than an empty function, so the callback can be invoked without
// a check.
void WardrobeStore::TryOpenItemLockedSource(const std::string& itemId) {
    _locks.TryOpenItemLockedSource(itemId, [] {});
}

// The manager is looked up on each call, since this store can outlive it. With neither a manager
// nor a save the offer is silently not added.
void WardrobeStore::AddOutfitBundleOffer(settings::IAPStoreBundleType bundle) {
    // The store manager starts the offer's first showing and tells the screens when it comes on offer;
    // without one the record still gets its start, and the next store manager's pass takes it up.
    if (StoreManager* manager = _manager.Get()) {
        manager->AddOutfitBundleOffer(bundle);
        return;
    }
    // The shared pointer keeps the save alive until the static call has finished.
    if (const std::shared_ptr<storage::GameSaveData> save = storage::GameSaveData::Instance())
        StoreManager::AddOutfitBundleOffer(bundle, *save, _settings);
}

void WardrobeStore::MarkBackpacksSeen(settings::IAPStoreBundleType bundle) {
    BundleOffersHelper(_settings).MarkBackpacksSeen(bundle);
}

// Returns null until the settings exist, so callers must check the result. A missing store manager
// is no obstacle: the constructor accepts null.
std::shared_ptr<equipment::IWardrobeStore> MakeWardrobeStore() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return nullptr;
    return std::make_shared<WardrobeStore>(*settings, std::make_unique<GameItemLockWorld>(),
                                           StoreManager::Instance());
}

// ---- the backpack collection's store ----

BackpackStore::BackpackStore(const settings::GameSettings& settings, std::unique_ptr<IItemLockWorld> world,
                             StoreManager* manager)
    : _settings(settings), _world(std::move(world)) {
    if (!manager) return;
    // The call inside the handler raises this store's own event of the same name, not the
    // manager's, so listeners of the collection need not know the manager.
    _connections.push_back(manager->LimitedOffersAdded.Connect(
        [this](StoreManager&, const std::vector<settings::IAPStoreBundleType>& types) {
            LimitedOffersAdded(types);
        }));
    _connections.push_back(manager->LimitedOfferRemoved.Connect(
        [this](StoreManager&, settings::IAPStoreBundleType type) { LimitedOfferRemoved(type); }));
}

// `answered` is not called at all when the time or the settings cannot be had, so a caller must
// not hold something open until it arrives.
void BackpackStore::GetPassStates(const std::vector<std::string>& passIds,
                                  std::function<void(const screens::PassStates&)> answered) {
    PremiumPassHelper::GetPassStatesAsync(passIds,
                                          [answered = std::move(answered)](const PassStates* states) {
                                              if (states && answered) answered(*states);
                                          });
}

void BackpackStore::TryOpenPassScreen(const std::string& passId, std::function<void(bool)> opened) {
    // The helper is a temporary although the screen may close much later. That works because the
    // close handler holds only the shared callback, nothing of the helper. No texts are passed, as
    // opening by id needs no names.
    PremiumPassHelper(_settings).TryOpenScreen(*_world, passId, std::move(opened));
}

std::shared_ptr<screens::IBackpackStore> MakeBackpackStore() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return nullptr;
    return std::make_shared<BackpackStore>(*settings, std::make_unique<GameItemLockWorld>(),
                                           StoreManager::Instance());
}

// ---- the wardrobe screen's offer buttons ----

WardrobeOffersStore::WardrobeOffersStore(StoreManager* manager) {
    if (!manager) return;
    // Passes the manager's reports on unchanged; a screen connected to this object gets the bundle
    // types as they came.
    _connections.push_back(manager->LimitedOffersAdded.Connect(
        [this](StoreManager&, const std::vector<settings::IAPStoreBundleType>& types) {
            LimitedOffersAdded(types);
        }));
    _connections.push_back(manager->LimitedOfferRemoved.Connect(
        [this](StoreManager&, settings::IAPStoreBundleType type) { LimitedOfferRemoved(type); }));
}

int WardrobeOffersStore::HeaderOnTopSorting() const {
    return HudHeaderOnTopSorting();
}

void WardrobeOffersStore::ShowStoreBundleScreen(const settings::IAPStoreBundleSettings& bundle,
                                                const std::string& source, storage::ActionInitiator initiator,
                                                std::function<void(ui::IUIScreen&)> shown) {
    // The cast goes through the number, so it holds only while both enums give the same initiator
    // the same value. The parameters keep the bundle's address, so the bundle must outlive their
    // use by the screen.
    StoreBundleScreenParameters parameters{
        &bundle, source, static_cast<services::ActionInitiator>(static_cast<std::int32_t>(initiator))};
    try {
        // Unlike ShowBundleScreen above, no order is set here; `shown` receives the screen, and
        // the caller can place it there.
        StoreBundleScreen::Show(parameters, {}, false, {}, [shown](StoreBundleScreen& screen) {
            if (shown) shown(screen);
        });
    } catch (const std::exception& e) {
        // Nothing is returned, so a screen that fails to open shows only in the log.
        Debug::LogError(std::string("The wardrobe's bundle screen cannot open: ") + e.what());
    }
}

}  // namespace wf::store
