/*
 * Decides which offer, bundle or pass screen a level shows and when. Most requests become a
 * SessionOfferAction in the session's queue; when its turn comes the body checks the save, the
 * settings and the installed store, opens the screen, and completes the step through a callback
 * when the screen closes or cannot open. Taps on the pass, free-or-paid and gems buttons skip that
 * queue. Answers that may come late carry a weak _alive token, tested before this object is
 * touched. The gems offer also owns a countdown, which its button reads through a view.
 */
#include "session/offers/SessionOffers.h"

#include <algorithm>
#include <utility>

#include "engine/core/TimeSpan.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "scene/components/InternalTimer.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/StoreSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/buttons/BundleOfferButtonModule.h"

namespace wf::session {

namespace {

// Built on first use, so installing a store does not depend on the order in which static objects
// are set up.
std::shared_ptr<ISessionStore>& InstalledStore() {
    static std::shared_ptr<ISessionStore> store;
    return store;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Calls the callback once; later calls do nothing.
SessionOffers::Callback Once(SessionOffers::Callback callback) {
    // The state is shared because std::function copies its target: an early exit and a screen may
    // hold different copies, and only the first call through either gets through. An empty
    // callback is accepted and does nothing.
    auto pending = std::make_shared<SessionOffers::Callback>(std::move(callback));
    return [pending] {
        if (!*pending) return;
        // Taken out before it is called, so a callback that leads back here finds the slot empty
        // and does not run twice.
        SessionOffers::Callback call = std::move(*pending);
        *pending = nullptr;
        call();
    };
}

// Looks through the normal, raid and outfit lists; one entry of the type in either of them is
// enough.
bool SellsBundle(const settings::GameSettings& settings, settings::IAPStoreBundleType type) {
    const settings::IAPStoreSettings& store = settings.IAPStoreSettings();
    for (const auto* list : {&store.Bundles(), &store.BundlesRaid(), &store.BundlesOutfit()})
        for (const settings::IAPStoreBundleSettings& bundle : *list)
            if (bundle.BundleType() == type) return true;
    return false;
}

Routine WaitRealtimeThen(float seconds, std::weak_ptr<char> alive, std::function<void()> then) {
    co_await WaitForSecondsRealtime{seconds};
    // The token is tested after the wait, not before, because the owner can go during it; then is
    // dropped in that case.
    if (!alive.expired()) then();
}

// Runs on the HUD manager and refers to no SessionOffers, so it can outlast the one that started
// it. The save's flag is set before the screen opens; from then on ShowNoAdsScreen returns early.
Routine ForceNoAdsPack(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
        store->SetNoAdsForceAfterRateAppWasShown(true);
    if (ISessionStore* shop = SessionOffers::Store())
        shop->ShowStoreNoAdsPackScreen();
    else
        Debug::LogWarning("SessionOffers: no store is installed; the no-ads pack does not open.");
}

}  // namespace

// ---- the action ----

SessionOfferAction::SessionOfferAction(GameSessionActionType type, Body body)
    : GameSessionAction(type), _body(std::move(body)) {}

void SessionOfferAction::Execute() {
    // Held weakly, so a screen that keeps the callback for long does not keep the action alive; if
    // the action is gone, completing it does nothing.
    std::weak_ptr<SessionOfferAction> self = weak_from_this();
    // Moved out so that the captures are released after the run. A second Execute finds no body
    // and merely completes the action.
    Body body = std::move(_body);
    _body = nullptr;
    auto done = [self] {
        if (auto action = self.lock(); action && !action->IsCompleted()) action->SetCompleted();
    };
    if (!body) {
        done();
        return;
    }
    body(Once(done));
}

// ---- the HUD gems offer's countdown, as its button reads it ----

class SessionOffers::GemsTimerView final : public ui::IOfferTimer {
public:
    explicit GemsTimerView(scene::InternalTimer* timer) : _timer(timer) {}
    float SecondsLeft() const override { return _timer ? _timer->SecondsLeft() : 0.0f; }
    Event<>& Finished() override { return _timer ? _timer->Finished : _never; }

private:
    // Once this Ref is empty the view reports 0 seconds left and hands out _never, an event that
    // is not raised, because Finished has to return a reference to something.
    Ref<scene::InternalTimer> _timer;
    Event<> _never;
};

// ---- the two kinds of pass ----

// What differs between the battle pass and the farm pass: their records, their save operations, their
// screen and their HUD button.
struct SessionOffers::BattlePass {
    using Set = settings::BattlePassSet;
    using Season = storage::BattlePassSeason;
    using Answer = storage::SavePassMembers::BattlePassCallback;
    static constexpr GameSessionActionType kAction = GameSessionActionType::ShowSeasonPassScreen;
    static void Active(storage::SavePassMembers& passes, Answer answer, bool alert) {
        passes.TryGetActiveBattlePassSeason(std::move(answer), alert);
    }
    static void Update(storage::SavePassMembers& passes, Answer answer) {
        passes.UpdateBattlePassSeasons(std::move(answer), false);
    }
    // The overload with a callback opens the screen now; the one of the same name without it would
    // only queue another step.
    static void Show(SessionOffers& offers, const Set* set, Season* season, Callback callback) {
        offers.ShowSeasonPassScreen(set, season, std::move(callback));
    }
    static void UpdateButton(GameSession& session) {
        session.UpdateSeasonPassButton(kPassButtonShowDuration);
    }
};

struct SessionOffers::FarmPass {
    using Set = settings::FarmPassSet;
    using Season = storage::FarmPassSeason;
    using Answer = storage::SavePassMembers::FarmPassCallback;
    static constexpr GameSessionActionType kAction = GameSessionActionType::ShowFarmPassScreen;
    static void Active(storage::SavePassMembers& passes, Answer answer, bool alert) {
        passes.TryGetActiveFarmPassSeason(std::move(answer), alert);
    }
    static void Update(storage::SavePassMembers& passes, Answer answer) {
        passes.UpdateFarmPassSeasons(std::move(answer), false);
    }
    static void Show(SessionOffers& offers, const Set* set, Season* season, Callback callback) {
        offers.ShowFarmPassScreen(set, season, std::move(callback));
    }
    static void UpdateButton(GameSession& session) { session.UpdateFarmPassButton(kPassButtonShowDuration); }
};

// The season is asked for again when the action runs: the records an update reported may be gone by then
// (a cloud save applied, the settings overlaid).
template <class Pass>
void SessionOffers::QueuePassScreen() {
    // With no pass records, Show gets nulls, which completes the step and hides the pass button.
    // The last argument asks for no alert, unlike a tap on the button.
    Queue(Pass::kAction, [this](Callback done) {
        auto passes = storage::SaveGroup<storage::SavePassMembers>();
        if (!passes) return Pass::Show(*this, nullptr, nullptr, std::move(done));
        std::weak_ptr<char> alive = _alive;
        auto call = std::make_shared<Callback>(std::move(done));
        Pass::Active(
            *passes,
            [this, alive, call](const typename Pass::Set* set, typename Pass::Season* season) {
                // The object is gone, but the queue step is still completed, so nothing waits on
                // it.
                if (alive.expired()) return (*call)();
                Pass::Show(*this, set, season, *call);
            },
            false);
    });
}

template <class Pass>
void SessionOffers::UpdatePasses() {
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return;
    std::weak_ptr<char> alive = _alive;
    // The reported set and season are ignored on purpose: they only tell that there is something
    // to show, and the queued step fetches its own.
    Pass::Update(*passes, [this, alive](const typename Pass::Set*, typename Pass::Season*) {
        if (alive.expired()) return;
        Pass::UpdateButton(_session);
        QueuePassScreen<Pass>();
    });
}

// A pass button opens its screen at once, past the level-start queue, with an alert when the season
// cannot be had.
template <class Pass>
void SessionOffers::OpenPassScreen() {
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return;
    std::weak_ptr<char> alive = _alive;
    Pass::Active(
        *passes,
        [this, alive](const typename Pass::Set* set, typename Pass::Season* season) {
            // The callback is empty because no queue step is waiting for this screen.
            if (!alive.expired()) Pass::Show(*this, set, season, [] {});
        },
        true);
}

// ---- set-up ----

SessionOffers::SessionOffers(GameSession& session)
    : _session(session),
      _track([](const std::string& type, const std::string& id, const std::string& source) {
          services::AnalyticsHelper::TrackIAPOfferEvent(type, id, source);
      }) {}

// The gems button reads the countdown through a view this object owns: it lets go of it first.
SessionOffers::~SessionOffers() {
    if (ui::OfferButtonModule* button = _gemsOfferButton.Get()) button->BindTimer(nullptr);
}

void SessionOffers::SetTimedOfferButton(ui::BundleOfferButtonModule* button) {
    _timedOfferButton.Reset(button);
    // The icon maker is handed over only here, so the store has to be installed before the button
    // is set.
    if (button)
        if (ISessionStore* store = Store()) button->SetIconMaker(store->OfferIcons());
}

ui::BundleOfferButtonModule* SessionOffers::TimedOfferButton() const {
    return _timedOfferButton.Get();
}

void SessionOffers::SetStore(std::shared_ptr<ISessionStore> store) {
    InstalledStore() = std::move(store);
}

ISessionStore* SessionOffers::Store() {
    // Borrowed: SetStore may replace the store, so the methods here look it up again after a wait
    // instead of keeping the pointer.
    return InstalledStore().get();
}

void SessionOffers::Queue(GameSessionActionType type, SessionOfferAction::Body body) {
    _session.AddAction(std::make_shared<SessionOfferAction>(type, std::move(body)));
}

void SessionOffers::Track(const std::string& eventType, const std::string& offerId,
                          const std::string& source) {
    if (_track) _track(eventType, offerId, source);
}

// ---- the mission's timed offer ----

bool SessionOffers::TimedOfferCountdownRuns() const {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // The save holds the end of the offer in UTC, not its length. A 30-minute offer begun at 12:00
    // stores 12:30: at 12:29:30 there are 30 seconds left and this is true, at 12:30 the
    // difference is 0 and it is false.
    return store && (store->IapOfferTime() - DeviceClock::UtcNow()).TotalSeconds() > 0;
}

// Starts the mission's timed offer, or leaves a running one alone. Starting the same mission again
// must not reset the countdown, which is why the saved mission, product and end time are compared
// first.
void SessionOffers::OnTutorialStarted(const std::string& missionId) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!settings || !store || !offers || !core) return;
    const settings::IapOfferConfig* config = settings->GetIapOfferConfigForMission(missionId);
    const std::string productId = config ? config->IapProductId() : std::string();
    // A player who already made one of the blocking purchases gets neither a countdown nor a
    // screen.
    if (config && !config->BlockingPurchases().empty() &&
        core->HasSuccessfulIAPs(config->BlockingPurchases()))
        return;
    const bool running = store->IapMissionId().value_or("") == missionId &&
                         store->IapOfferType().value_or("") == productId && TimedOfferCountdownRuns();
    // A product id is non-empty only when there is a config, so testing the id also guards the
    // uses of config here and below.
    if (running || productId.empty()) {
        if (!productId.empty() && config->ShowForceOffer() &&
            !Contains(offers->TimeOffersWereShown(), productId)) {
            Track(kEventForceShown, productId, kSourceTimerOfferButton);
            ShowIapOffer(productId, kSourceMissionManager, Initiator::Game);
            // Recorded when the show is queued, not when the screen opens, so restarting the
            // mission in between does not queue it again.
            offers->TimeOfferWasShown(productId);
        }
        return;
    }
    // With 0 minutes no countdown is saved and the previous offer's record stays, yet the screen
    // below may still be shown. Otherwise the new offer replaces the saved one.
    if (config->OfferTimeMinutes() > 0) {
        store->SetIapMissionId(missionId);
        store->SetIapOfferType(productId);
        store->SetIapOfferTime(DeviceClock::UtcNow() + TimeSpan::FromMinutes(config->OfferTimeMinutes()));
    }
    if (config->ShowOffer()) {
        Track(kEventForceShown, productId, kSourceTimerOfferButton);
        ShowIapOffer(productId, kSourceMissionManager, Initiator::Game);
    }
}

void SessionOffers::OnTutorialCompleted(const std::string& missionId) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !settings::CorvKitApp::purchasesEnabled) return;
    const settings::BundleOfferConfig* config = settings->GetBundleOfferConfigForMission(missionId);
    if (!config || config->BundleType() == settings::IAPStoreBundleType::None) return;
    ShowBundleOffer(config->BundleType(), kSourceMissionManager, Initiator::Game);
}

// The product comes from the save, so once a purchase has cleared it, a tap does nothing.
void SessionOffers::OnIapOfferButtonClick() {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const std::string productId = store ? store->IapOfferType().value_or("") : std::string();
    if (productId.empty()) return;
    Track(kEventPressed, productId, kSourceTimerOfferButton);
    ShowIapOffer(productId, kSourceOfferButton, Initiator::User);
}

// ---- queued shows ----

void SessionOffers::ShowIapOffer(const std::string& productId, const std::string& source,
                                 Initiator initiator) {
    // The strings are copied since the caller's may be gone when the step runs. Passing done as a
    // fourth argument selects the overload that does the work.
    Queue(GameSessionActionType::ShowIapOfferAction, [this, productId, source, initiator](Callback done) {
        ShowIapOffer(productId, source, initiator, std::move(done));
    });
}

void SessionOffers::ShowBundleOffer(settings::IAPStoreBundleType type, const std::string& source,
                                    Initiator initiator) {
    Queue(GameSessionActionType::ShowBundleOffer, [this, type, source, initiator](Callback done) {
        ShowBundleOffer(type, source, initiator, std::move(done));
    });
}

void SessionOffers::ShowStoreTicketsScreen(const std::string& source, Initiator initiator, float delay) {
    Queue(GameSessionActionType::ShowStoreTicketsScreen, [this, source, initiator, delay](Callback done) {
        ShowStoreTicketsScreen(source, initiator, delay, std::move(done));
    });
}

void SessionOffers::TryShowVipScreen(const std::string& source, Initiator initiator) {
    // The save decides about the screen and completes the step; without a save the step completes
    // at once.
    Queue(GameSessionActionType::TryShowVipScreen, [source, initiator](Callback done) {
        if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
            store->TryShowVipScreen(source, initiator, done);
        else
            done();
    });
}

ShowFreePaidScreenAction::ShowFreePaidScreenAction(SessionOffers& offers, bool isAutoShow)
    : SessionOfferAction(GameSessionActionType::ShowFreePaidOffer,
                         [&offers, isAutoShow](std::function<void()> done) {
                             offers.ShowCurrentFreePaidOffer(isAutoShow, std::move(done));
                         }),
      _isAutoShow(isAutoShow) {}

void SessionOffers::ShowFreePaidOfferScreen(bool isAutoShow) {
    _session.AddAction(std::make_shared<ShowFreePaidScreenAction>(*this, isAutoShow));
}

// The arguments are unused because the records may be replaced before the step's turn; the queued
// body asks for the season again.
void SessionOffers::ShowSeasonPassScreen(const settings::BattlePassSet*, storage::BattlePassSeason*) {
    QueuePassScreen<BattlePass>();
}

void SessionOffers::ShowFarmPassScreen(const settings::FarmPassSet*, storage::FarmPassSeason*) {
    QueuePassScreen<FarmPass>();
}

// ---- action bodies ----

void SessionOffers::ShowIapOffer(const std::string& productId, const std::string& source, Initiator initiator,
                                 Callback callback) {
    // Early exits and the screen's closing share this callback, and the queue step is completed by
    // whichever comes first.
    callback = Once(std::move(callback));
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!offers || !settings) return callback();
    // Only shows asked for by a mission count as shown time offers; a tap on the offer button
    // passes another source.
    if (source == kSourceMissionManager) offers->TimeOfferWasShown(productId);
    ISessionStore* store = Store();
    std::weak_ptr<char> alive = _alive;
    auto finish = [this, alive, productId, callback](bool purchased) {
        // The screen can close after the level's objects are gone; then the save and the button
        // are left alone and only the callback runs.
        if (alive.expired()) return callback();
        FinishIapOffer(productId, purchased, callback);
    };
    // A product id with resource offer settings opens the resource screen; any other id is tried
    // as a store bundle.
    if (const settings::IAPResourceOfferSettings* offer =
            settings->IAPStoreSettings().GetOfferResourcesSettings(productId)) {
        // Marked before the store is checked, so the offer counts as shown even when no screen can
        // open.
        if (!settings->IapSettings().IsOfferDisabledInScreen(productId))
            offers->SpecialOfferWasShown(productId);
        if (!store || store->IsResourceOfferScreenOpen()) return callback();
        store->ShowResourceOfferScreen(*offer, source, initiator, settings::ResourceSpecialOfferColor::Blue,
                                       finish);
        return;
    }
    // Tracked before the bundle is looked up, so the event is sent even if the store has no such
    // bundle.
    Track(kEventPressed, productId, kSourceOfferTrader);
    // A bundle opens with the player as its initiator, whoever asked for it.
    if (!store || !store->HasBundleForProduct(productId)) return callback();
    store->ShowStoreBundleScreenForProduct(productId, source, Initiator::User, finish);
}

void SessionOffers::FinishIapOffer(const std::string& productId, bool purchased, const Callback& callback) {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    // The timed offer is touched only if the closed screen sold that very product. A purchase
    // clears the saved product; a refusal with time left brings the offer button back; a refusal
    // after the end changes nothing.
    if (store && store->IapOfferType().value_or("") == productId) {
        if (purchased)
            store->SetIapOfferType(std::string());
        else if (TimedOfferCountdownRuns())
            if (ui::BundleOfferButtonModule* button = _timedOfferButton.Get()) button->Show(true);
    }
    callback();
}

void SessionOffers::ShowBundleOffer(settings::IAPStoreBundleType type, const std::string& source,
                                    Initiator initiator, Callback callback) {
    callback = Once(std::move(callback));
    // Told to the save first, whether or not a screen can open afterwards.
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>()) store->StoreBundleBecomeAvailable(type);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    ISessionStore* store = Store();
    if (!settings || !SellsBundle(*settings, type) || !store || store->IsStoreBundleScreenOpen())
        return callback();
    store->ShowStoreBundleScreen(type, source, initiator, callback);
}

void SessionOffers::ShowStoreTicketsScreen(const std::string& source, Initiator initiator, float delay,
                                           Callback callback) {
    callback = Once(std::move(callback));
    ISessionStore* store = Store();
    if (!store || store->IsStoreTicketsScreenOpen()) return callback();
    // A negative delay counts as 0. The store is looked up again after the wait, as it may have
    // been replaced or removed meanwhile.
    RoutineHandle wait =
        _session.StartRoutine(WaitRealtimeThen(std::max(0.0f, delay), _alive, [source, initiator, callback] {
            if (ISessionStore* shop = Store())
                shop->ShowStoreTicketsScreen(source, initiator, callback);
            else
                callback();
        }));
    // A session that cannot run the wait (switched off) shows nothing.
    if (!wait.IsRunning()) callback();
}

void SessionOffers::ShowCurrentFreePaidOffer(bool isAutoShow, Callback callback) {
    callback = Once(std::move(callback));
    ISessionStore* store = Store();
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!store || store->IsFreePaidOfferScreenOpen() || !offers) return callback();
    // A false result means that no answer will come, so the step is completed below. With an
    // answer, the callback goes to the screen, or runs at once if the offer is no longer active or
    // the store is gone.
    const bool asked = offers->TryGetFreePaidOffer(
        [isAutoShow, callback](storage::FreePaidSessionData& offer) {
            ISessionStore* shop = Store();
            if (!offer.IsActive() || !shop) return callback();
            shop->ShowFreePaidOfferScreen(offer, isAutoShow, callback);
        },
        false);
    if (!asked) callback();
}

void SessionOffers::ShowSeasonPassScreen(const settings::BattlePassSet* set,
                                         storage::BattlePassSeason* season, Callback callback) {
    callback = Once(std::move(callback));
    // The badge goes even if no screen opens, since the request itself counts as having looked.
    _session.SetSeasonPassBadge(false);
    if (!set || !season) {
        // The step is completed before the button is hidden. A missing set or season means there
        // is no pass to open, so its button has no use.
        callback();
        _session.HideSeasonPassButton();
        return;
    }
    ISessionStore* store = Store();
    if (!store || store->IsPassScreenOpen()) return callback();
    store->ShowPassScreen(*set, *season, callback);
}

void SessionOffers::ShowFarmPassScreen(const settings::FarmPassSet* set, storage::FarmPassSeason* season,
                                       Callback callback) {
    callback = Once(std::move(callback));
    // Same order as for the battle pass, but there is no badge to clear.
    if (!set || !season) {
        callback();
        _session.HideFarmPassButton();
        return;
    }
    ISessionStore* store = Store();
    if (!store || store->IsFarmPassScreenOpen()) return callback();
    store->ShowFarmPassScreen(*set, *season, callback);
}

// ---- passes and the free-or-paid offer ----

void SessionOffers::UpdateBattlePasses() {
    UpdatePasses<BattlePass>();
}

void SessionOffers::UpdateFarmPasses() {
    UpdatePasses<FarmPass>();
}

void SessionOffers::OnSeasonPassButtonClick() {
    OpenPassScreen<BattlePass>();
}

void SessionOffers::OnFarmPassButtonClick() {
    OpenPassScreen<FarmPass>();
}

void SessionOffers::UpdatePaidFreeOfferState() {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!offers) return;
    std::weak_ptr<char> alive = _alive;
    offers->UpdateFreePaidOfferState([this, alive](storage::FreePaidSessionData& offer) {
        if (alive.expired()) return;
        ISessionStore* store = Store();
        // Only queues the screen; when its turn comes, the step fetches the offer again and skips
        // one that is no longer active.
        if (store && store->CanFreePaidOfferAutoShow(offer)) ShowFreePaidOfferScreen(true);
    });
}

// ---- the no-ads pack ----

void SessionOffers::ShowNoAdsScreen(int impressionsCount) {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    ISessionStore* shop = Store();
    // The forced pack is skipped once the save's flag is set or while the settings switch it off.
    if (!store || !settings || store->NoAdsForceAfterRateAppWasShown() ||
        !settings->IsNoAdsForceAfterRateApp())
        return;
    if (!shop || !shop->IsNoAdsButtonEnabled()) return;
    // With a setting of 3, counts 1 and 2 stop here and 3 goes on.
    if (impressionsCount < settings->NoAdsForceAfterInterstitialNumber()) return;
    GameHudManager* hud = GameHudManager::Instance();
    if (!hud) {
        Debug::LogWarning(
            "SessionOffers: no HUD manager runs; the no-ads pack waits for the next interstitial.");
        return;
    }
    // Started on the HUD manager, so the delay does not depend on this object. A negative delay
    // counts as 0.
    hud->StartRoutine(ForceNoAdsPack(std::max(0.0f, settings->IsNoAdsForceAfterRateAppDelay())));
}

// ---- the HUD buttons ----

void SessionOffers::OnGemsOfferButtonClick() {
    if (ISessionStore* store = Store()) store->ShowStoreGemsOfferScreen(kSourceOfferButton, Initiator::User);
}

void SessionOffers::OnFreePaidOfferClicked() {
    // A tap is not an automatic show and no queue step waits for it, hence false and the empty
    // callback.
    ShowCurrentFreePaidOffer(false, [] {});
}

void SessionOffers::OnStoreGemsWasPurchased(const std::string& /*productId*/) {
    // Ends the countdown early whichever product was bought; without a running gems offer there is
    // no timer and nothing happens.
    if (scene::InternalTimer* timer = _gemsOfferTimer.Get()) timer->Finish(true);
}

// ---- the HUD gems offer ----

void SessionOffers::SetupGemsOffer(ui::OfferButtonModule* button) {
    if (!button) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    ISessionStore* store = Store();
    const bool on = store && settings && settings->GemsHudOfferEnabled() && store->IsGemsOfferActive() &&
                    store->IsGemsOfferAvailable();
    // Kept even when the offer is off, as the destructor uses it to unbind the timer.
    _gemsOfferButton.Reset(button);
    button->SetIsActive(on);
    if (!on) return;
    scene::InternalTimer* timer = _session.GetGameObject().AddComponent<scene::InternalTimer>();
    _gemsOfferTimer.Reset(timer);
    // The button gets a bare pointer to this view, so the view has to live here for as long as it
    // is bound.
    _gemsTimerView = std::make_unique<GemsTimerView>(timer);
    button->BindTimer(_gemsTimerView.get());
    std::weak_ptr<char> alive = _alive;
    // Subscribed before Run, so that a countdown with no time left is not missed if it finishes at
    // once.
    timer->Finished.Subscribe([this, alive] {
        if (!alive.expired()) OnGemsTimerFinished();
    });
    timer->Run(store->GemsOfferSecondsLeft());
    // The button is active but fully transparent when this returns.
    if (CanvasGroup* group = button->GetCanvasGroup()) group->SetAlpha(0);
}

void SessionOffers::OnGemsTimerFinished() {
    if (scene::InternalTimer* timer = _gemsOfferTimer.Get()) Object::Destroy(timer);
    // Cleared along with the destroy, so a later gems purchase finds no timer to finish.
    _gemsOfferTimer.Reset(nullptr);
}

}  // namespace wf::session
