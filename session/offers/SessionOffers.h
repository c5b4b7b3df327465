#pragma once
// The play session's purchase prompts and season screens: the timed offer a mission starts (a countdown
// in the save, shown when it starts and once more, forced, while it runs), the store bundle a completed
// mission unlocks, the tickets store, the free-or-paid offer, the no-ads pack after enough watched
// interstitials, the HUD gems offer with its countdown, and the pass screens when a new season starts.
// Screens that may pile up at level start are queued on the session's level-start scheduler; each action
// body calls its callback exactly once, when its screen closes or at once when it shows nothing. The
// screens themselves belong to the store, offers and passes (ISessionStore). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "session/offers/ISessionStore.h"
#include "session/scheduler/GameSessionAction.h"
#include "settings/SectionEnums.h"
#include "storage/save/StoreRecords.h"
#include "ui/prices/OfferButtonModule.h"

namespace wf {
class Component;
}
namespace wf::scene {
class InternalTimer;
}
namespace wf::ui {
class BundleOfferButtonModule;
}

namespace wf::session {

class GameSession;

// A level-start action whose body is one of the session's offer operations: it completes when the body
// calls back (once; later calls do nothing).
class SessionOfferAction : public GameSessionAction, public std::enable_shared_from_this<SessionOfferAction> {
public:
    using Body = std::function<void(std::function<void()> done)>;
    SessionOfferAction(GameSessionActionType type, Body body);
    void Execute() override;

private:
    Body _body;
};

class SessionOffers;

// Opens the running free-or-paid offer's screen through the play session's queue, one at a time; done when
// the screen has closed, or at once when nothing opens.
class ShowFreePaidScreenAction final : public SessionOfferAction {
public:
    ShowFreePaidScreenAction(SessionOffers& offers, bool isAutoShow);
    bool IsAutoShow() const { return _isAutoShow; }

private:
    bool _isAutoShow;
};

class SessionOffers {
public:
    using Initiator = storage::ActionInitiator;
    using Callback = std::function<void()>;
    using TrackOffer = std::function<void(const std::string& eventType, const std::string& offerId,
                                          const std::string& source)>;

    static constexpr const char* kSourceMissionManager = "mission_manager";
    static constexpr const char* kSourceOfferButton = "iap_offer_button";
    static constexpr const char* kSourceTimerOfferButton = "iap_timer_offer_button";
    static constexpr const char* kSourceOfferTrader = "offer_traider";
    static constexpr const char* kEventForceShown = "iap_offer_forceshown";
    static constexpr const char* kEventPressed = "iap_offer_pressed";
    // The HUD button of a new season pops in over this long.
    static constexpr float kPassButtonShowDuration = 0.15f;

    explicit SessionOffers(GameSession& session);
    ~SessionOffers();
    SessionOffers(const SessionOffers&) = delete;
    SessionOffers& operator=(const SessionOffers&) = delete;

    // The store, offers and passes for the process; null removes them.
    static void SetStore(std::shared_ptr<ISessionStore> store);
    static ISessionStore* Store();

    // Where offers are reported (the analytics helper unless replaced).
    void SetOfferTracking(TrackOffer track) { _track = std::move(track); }
    // The HUD's timed-offer button (shown when an offer closes unbought while its countdown runs).
    void SetTimedOfferButton(ui::BundleOfferButtonModule* button);
    ui::BundleOfferButtonModule* TimedOfferButton() const;

    // ---- mission start and completion ----
    // The mission's timed offer: its countdown started or re-shown by the offer rules.
    void OnTutorialStarted(const std::string& missionId);
    // The bundle a completed mission unlocks, while purchases are enabled.
    void OnTutorialCompleted(const std::string& missionId);

    // ---- queued shows (level-start actions) ----
    void ShowIapOffer(const std::string& productId, const std::string& source, Initiator initiator);
    void ShowBundleOffer(settings::IAPStoreBundleType type, const std::string& source, Initiator initiator);
    void ShowStoreTicketsScreen(const std::string& source, Initiator initiator, float delay);
    // The save's automatic VIP store screen, when it asks for one (GameSaveData::TryShowVipScreen).
    void TryShowVipScreen(const std::string& source, Initiator initiator);
    void ShowFreePaidOfferScreen(bool isAutoShow);
    void ShowSeasonPassScreen(const settings::BattlePassSet* set, storage::BattlePassSeason* season);
    void ShowFarmPassScreen(const settings::FarmPassSet* set, storage::FarmPassSeason* season);

    // ---- the action bodies: each calls back exactly once ----
    void ShowIapOffer(const std::string& productId, const std::string& source, Initiator initiator,
                      Callback callback);
    void ShowBundleOffer(settings::IAPStoreBundleType type, const std::string& source, Initiator initiator,
                         Callback callback);
    void ShowStoreTicketsScreen(const std::string& source, Initiator initiator, float delay,
                                Callback callback);
    void ShowCurrentFreePaidOffer(bool isAutoShow, Callback callback);
    void ShowSeasonPassScreen(const settings::BattlePassSet* set, storage::BattlePassSeason* season,
                              Callback callback);
    void ShowFarmPassScreen(const settings::FarmPassSet* set, storage::FarmPassSeason* season,
                            Callback callback);

    // ---- passes and the free-or-paid offer ----
    // A season that has just started pops its HUD button in and queues its screen.
    void UpdateBattlePasses();
    void UpdateFarmPasses();
    // A running offer that may show itself queues its screen.
    void UpdatePaidFreeOfferState();
    // The pass buttons open their screens at once, past the level-start queue.
    void OnSeasonPassButtonClick();
    void OnFarmPassButtonClick();

    // ---- the no-ads pack ----
    // After each watched interstitial: once the count reaches the designer number (and the settings and
    // the store allow it), the no-ads pack opens once per save, after the designer delay of real time, from
    // a routine on the HUD manager so that a level change does not stop it.
    void ShowNoAdsScreen(int impressionsCount);

    // ---- the HUD buttons ----
    void OnIapOfferButtonClick();
    void OnGemsOfferButtonClick();
    void OnFreePaidOfferClicked();
    // A gems purchase ends the gems offer's countdown at once.
    void OnStoreGemsWasPurchased(const std::string& productId);

    // ---- the HUD gems offer ----
    // At session creation: the offer is on when the store reports it active and available and the
    // settings enable it; the button follows, and an on offer gets a countdown on the session's object
    // for the seconds left, with the button's group hidden until the HUD fades it in.
    void SetupGemsOffer(ui::OfferButtonModule* button);
    // The running countdown; null when none runs.
    scene::InternalTimer* GemsOfferTimer() const { return _gemsOfferTimer.Get(); }

private:
    class GemsTimerView;
    struct BattlePass;
    struct FarmPass;

    template <class Pass>
    void QueuePassScreen();
    template <class Pass>
    void UpdatePasses();
    template <class Pass>
    void OpenPassScreen();

    void Queue(GameSessionActionType type, SessionOfferAction::Body body);
    void Track(const std::string& eventType, const std::string& offerId, const std::string& source);
    // After an offer's screen closed: a purchase of the timed offer ends it; no purchase while its
    // countdown runs shows the timed-offer button.
    void FinishIapOffer(const std::string& productId, bool purchased, const Callback& callback);
    bool TimedOfferCountdownRuns() const;
    void OnGemsTimerFinished();

    GameSession& _session;
    TrackOffer _track;
    Ref<ui::BundleOfferButtonModule> _timedOfferButton;
    Ref<ui::OfferButtonModule> _gemsOfferButton;
    Ref<scene::InternalTimer> _gemsOfferTimer;
    std::unique_ptr<GemsTimerView> _gemsTimerView;
    // Tells callbacks from screens and routines whether this object still lives.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace wf::session
