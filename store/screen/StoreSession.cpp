/*
 * Answers the play session's questions about the store and opens or closes its screens, so session
 * code talks to an interface instead of screen classes. Queries look for an open screen, or read
 * the settings and the save again on each call; the adapter declares no fields of its own. Calls
 * that show a screen pass through one guard, which logs an exception and runs a failure callback
 * where one is given. On the way back, screen results are narrowed to what the session asked for:
 * a bool for purchases, a plain notification for the rest.
 */
#include "store/screen/StoreSession.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"

#include <exception>
#include <utility>

#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "events/farmpass/FarmPassScreen.h"
#include "events/pass/PassScreen.h"
#include "scene/layers/ObjectLayer.h"
#include "screens/mail/GameUpdateInfoScreen.h"
#include "settings/GameSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "store/freepaid/FreePaidOffer.h"
#include "store/offers/GemsChestOfferScreens.h"
#include "store/offers/ResourceOffers.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StorePopups.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {

// An unknown id is not rejected. For example, "coins" gives {Bank, "coins"}, while "offer_7"
// matches no bank container and gives {Special, "offer_7"}.
std::optional<StoreSnapData> SnapForContainer(const std::string& containerId) {
    if (containerId.empty()) return std::nullopt;
    // The match is on the exact text, so an id that differs from a bank constant only in letter
    // case falls through to the special section.
    for (const char* bank : {StoreBankSection::kCoinsContainerId, StoreBankSection::kGemsContainerId,
                             StoreBankSection::kTicketsContainerId, StoreBankSection::kScrollsContainerId})
        if (containerId == bank) return StoreSnapData{StoreSectionType::Bank, containerId};
    return StoreSnapData{StoreSectionType::Special, containerId};
}

namespace {

// Declared ahead because the class below calls it before its body appears.
void ShowBundle(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                session::ISessionStore::Initiator initiator,
                std::function<void(PurchaseScreenResult)> closed);

// Runs show before returning, which is why callers may capture their locals by reference in it. A
// std::exception ends here as a log line and a call to failed, so a caller waiting on its callback
// is still answered; an exception of another type passes through. With an empty failed, the log
// line is the only trace.
template <class Screen, class Show>
void ShowSafely(const char* name, Show&& show, const std::function<void()>& failed) {
    try {
        show();
    } catch (const std::exception& e) {
        // The name is dropped into the sentence: "tickets screen" logs "The tickets screen cannot
        // open: " followed by the exception's text.
        Debug::LogError(std::string("The ") + name + " cannot open: " + e.what());
        if (failed) failed();
    }
}

// One object serves as both the session's store and its icon maker.
class SessionStore final : public session::ISessionStore, public ui::IOfferIconMaker {
public:
    // The pointer is this same object, so the caller does not own it, and it is valid only while
    // the store is held.
    ui::IOfferIconMaker* OfferIcons() override { return this; }
    bool IsStoreBundle(const std::string& productId) const override { return HasBundleForProduct(productId); }
    // The icon goes out as a plain Component, so the session needs no store type; ReleaseOfferIcon
    // casts it back.
    Component* MakeSmallOfferIcon(const std::string& productId, Transform* parent) override {
        return ResourceSpecialOfferIcon::Create(productId, true, scene::ObjectLayer::Render3Dto2DSecond(),
                                                parent, 0);
    }
    void ReleaseOfferIcon(Component& icon) override {
        // The pointer form of dynamic_cast gives null for a component of another type, so such a
        // component is left untouched instead of raising an exception.
        if (auto* offerIcon = dynamic_cast<ResourceSpecialOfferIcon*>(&icon)) offerIcon->Destroy();
    }

    // ---- timed and mission offers ----
    bool IsResourceOfferScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<ResourceOfferScreen>() != nullptr;
    }
    void ShowResourceOfferScreen(const settings::IAPResourceOfferSettings& offer, const std::string& source,
                                 Initiator initiator, settings::ResourceSpecialOfferColor color,
                                 PurchaseClosed closed) override {
        // The cast carries over the enum's number, not its name, so Initiator and
        // services::ActionInitiator must keep matching values. The same holds for the other casts
        // of initiator below.
        ResourceOfferScreenParameters parameters(offer, source,
                                                 static_cast<services::ActionInitiator>(initiator), color);
        ShowSafely<ResourceOfferScreen>(
            "resource offer screen",
            [&] {
                // The result can arrive after this method has returned, so the lambda holds its
                // own copy of closed instead of a reference to the argument.
                ResourceOfferScreen::Show(parameters, [closed](ResourceOfferScreenResult result) {
                    if (closed) closed(result.Purchased);
                });
            },
            [closed] {
                if (closed) closed(false);
            });
    }
    // Missing settings count as no bundle, so the answer is false until the settings exist.
    bool HasBundleForProduct(const std::string& productId) const override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        return settings && settings->IAPStoreSettings().GetBundleSettingsByID(productId) != nullptr;
    }
    bool IsStoreBundleScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<StoreBundleScreen>() != nullptr;
    }
    void ShowStoreBundleScreenForProduct(const std::string& productId, const std::string& source,
                                         Initiator initiator, PurchaseClosed closed) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const settings::IAPStoreBundleSettings* bundle =
            settings ? settings->IAPStoreSettings().GetBundleSettingsByID(productId) : nullptr;
        // A product without a bundle is answered as not purchased, before this method returns.
        if (!bundle) {
            if (closed) closed(false);
            return;
        }
        // Only Purchased becomes true. A bundle screen that fails to open reports None, which
        // therefore reaches the session as false.
        ShowBundle(*bundle, source, initiator, [closed](PurchaseScreenResult result) {
            if (closed) closed(result == PurchaseScreenResult::Purchased);
        });
    }
    // Finds the bundle by type instead of by product id and drops the purchase result: closed
    // tells the caller that the wait is over, not what happened.
    void ShowStoreBundleScreen(settings::IAPStoreBundleType type, const std::string& source,
                               Initiator initiator, Closed closed) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const settings::IAPStoreBundleSettings* bundle =
            settings ? settings->IAPStoreSettings().GetBundleSettings(type) : nullptr;
        if (!bundle) {
            if (closed) closed();
            return;
        }
        ShowBundle(*bundle, source, initiator, [closed](PurchaseScreenResult) {
            if (closed) closed();
        });
    }
    bool IsStoreTicketsScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<StoreTicketsScreen>() != nullptr;
    }
    void ShowStoreTicketsScreen(const std::string& source, Initiator initiator, Closed closed) override {
        // A second request does not stack another screen. Its closed runs at once while the first
        // screen is still up, so closed here means there is nothing to wait for, not that the
        // screen has gone.
        if (IsStoreTicketsScreenOpen()) {
            if (closed) closed();
            return;
        }
        StoreTicketsParameters parameters{source, static_cast<services::ActionInitiator>(initiator)};
        // closed doubles as the failure handler; the guard tests it for empty, so a caller may
        // pass none.
        ShowSafely<StoreTicketsScreen>(
            "tickets screen",
            [&] {
                StoreTicketsScreen::Show(parameters, [closed](StoreTicketsResult) {
                    if (closed) closed();
                });
            },
            closed);
    }

    // ---- free-or-paid offer and passes ----
    bool IsFreePaidOfferScreenOpen() const override {
        // The game update info screen counts as well, so either screen being open makes the answer
        // true.
        return ui::UIScreenLayout::FindScreen<screens::GameUpdateInfoScreen>() != nullptr ||
               ui::UIScreenLayout::FindScreen<FreePaidOfferScreen>() != nullptr;
    }
    void ShowFreePaidOfferScreen(storage::FreePaidSessionData& offer, bool isAutoShow,
                                 Closed closed) override {
        // The parameters carry the offer's address, not a copy, so the session data must stay
        // alive as long as they are in use.
        FreePaidOfferScreenParameters parameters(&offer, isAutoShow, {}, {});
        ShowSafely<FreePaidOfferScreen>(
            "free-or-paid offer screen",
            [&] {
                FreePaidOfferScreen::Show(parameters, [closed](FreePaidOfferScreenResult) {
                    if (closed) closed();
                });
            },
            closed);
    }
    bool CanFreePaidOfferAutoShow(const storage::FreePaidSessionData& offer) const override {
        return offer.IsCanAutoShow();
    }
    bool IsPassScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<events::PassScreen>() != nullptr;
    }
    void ShowPassScreen(const settings::BattlePassSet& set, storage::BattlePassSeason& season,
                        Closed closed) override {
        // Both members are addresses of the caller's objects, so the season and the set must
        // outlive their use by the screen. The farm pass below follows the same rule.
        events::PassScreenParameters parameters{&season, &set};
        ShowSafely<events::PassScreen>(
            "pass screen",
            [&] {
                events::PassScreen::Show(parameters, [closed](ui::NoValue) {
                    if (closed) closed();
                });
            },
            closed);
    }
    bool IsFarmPassScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<events::FarmPassScreen>() != nullptr;
    }
    void ShowFarmPassScreen(const settings::FarmPassSet& set, storage::FarmPassSeason& season,
                            Closed closed) override {
        events::FarmPassScreenParameters parameters{&season, &set};
        ShowSafely<events::FarmPassScreen>(
            "farm pass screen",
            [&] {
                events::FarmPassScreen::Show(parameters, [closed](ui::NoValue) {
                    if (closed) closed();
                });
            },
            closed);
    }

    // ---- no-ads pack and gems offer ----
    bool IsNoAdsButtonEnabled() const override { return NoAdsButtonController::IsNoAdsButtonEnabled(); }
    // There is no callback to run, so the empty failure handler leaves a failed opening with just
    // its log entry.
    void ShowStoreNoAdsPackScreen() override {
        ShowSafely<StoreNoAdsPackScreen>("no-ads pack screen",
                                         [] { HudNoAdsButton::ShowStoreNoAdsPackScreen(); }, {});
    }
    // Reads the world group of the save, whereas availability and time left read the store group
    // and also need the settings and the current UTC time.
    bool IsGemsOfferActive() const override {
        auto save = storage::SaveGroup<storage::SaveWorldMembers>();
        return save && IapServiceHelper::IsGemsOfferActive(*save);
    }
    bool IsGemsOfferAvailable() const override {
        auto save = storage::SaveGroup<storage::SaveStoreMembers>();
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        return save && settings &&
               IapServiceHelper::IsGemsOfferAvailable(*save, settings->IapSettings(), DeviceClock::UtcNow());
    }
    float GemsOfferSecondsLeft() const override {
        auto save = storage::SaveGroup<storage::SaveStoreMembers>();
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        // Without a save or settings the time left is zero, the same value as an offer that has
        // run out.
        if (!save || !settings) return 0;
        return static_cast<float>(
            IapServiceHelper::GemsOfferSecondsLeft(*save, settings->IapSettings(), DeviceClock::UtcNow()));
    }
    void ShowStoreGemsOfferScreen(const std::string& source, Initiator initiator) override {
        // A repeated request while the window is open is dropped; its source and initiator are not
        // applied.
        if (ui::UIScreenLayout::FindScreen<StoreGemsOfferScreen>()) return;
        StoreGemsOfferScreenParameters parameters;
        parameters.OfferSource = source;
        parameters.ActionInitiator = static_cast<services::ActionInitiator>(initiator);
        ShowSafely<StoreGemsOfferScreen>("gems offer screen", [&] { StoreGemsOfferScreen::Show(parameters); },
                                         {});
    }
    void ForceHideChestOfferScreen() override {
        ChestOfferScreen* screen = ui::UIScreenLayout::FindScreen<ChestOfferScreen>();
        // A screen can still be found while it is closing, so the check keeps Close from being
        // called on it again.
        if (screen && !screen->IsClosing()) screen->Close();
    }

    // ---- the store ----
    void ShowStoreScreen(const std::string& snapTo, const std::string& source, Initiator initiator,
                         Closed shown, Closed closing) override {
        // An open store is reused: it moves to the section when snapTo is not empty, and otherwise
        // stays where it is. Neither shown nor closing is called on this path, so they belong to
        // the request that opened the screen.
        if (StoreScreen* open = ui::UIScreenLayout::FindScreen<StoreScreen>()) {
            if (std::optional<StoreSnapData> snap = SnapForContainer(snapTo)) open->SnapTo(*snap, true);
            return;
        }
        StoreScreenParameters parameters;
        // An empty snapTo leaves SnapTo without a value.
        parameters.SnapTo = SnapForContainer(snapTo);
        parameters.Source = source;
        parameters.ActionInitiator = static_cast<services::ActionInitiator>(initiator);
        ShowSafely<StoreScreen>("store screen",
                                [&] {
                                    // The result callback does nothing because the session learns
                                    // of the end through ScreenClosing. That event belongs to the
                                    // screen object, so the subscription is made in the callback
                                    // that receives the screen.
                                    StoreScreen::Show(
                                        std::string(), parameters, [](StoreScreenResult) {}, false, {},
                                        [shown, closing](StoreScreen& screen) {
                                            if (shown) shown();
                                            screen.ScreenClosing.Subscribe([closing](StoreScreen&) {
                                                if (closing) closing();
                                            });
                                        });
                                },
                                {});
    }
    bool IsStoreScreenOpen() const override {
        return ui::UIScreenLayout::FindScreen<StoreScreen>() != nullptr;
    }
    void ForceHideStoreScreen(bool purchased) override {
        StoreScreen* screen = ui::UIScreenLayout::FindScreen<StoreScreen>();
        // The purchased flag is passed on to Close; a store that is missing or already closing
        // ignores it.
        if (screen && !screen->IsClosing()) screen->Close(purchased);
    }
};

// Both bundle lookups, by product and by type, end here. The parameters point at the bundle inside
// the settings, so it must not be replaced while they are in use. If opening fails, closed gets
// None.
void ShowBundle(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                session::ISessionStore::Initiator initiator,
                std::function<void(PurchaseScreenResult)> closed) {
    StoreBundleScreenParameters parameters{&bundle, source,
                                           static_cast<services::ActionInitiator>(initiator)};
    ShowSafely<StoreBundleScreen>(
        "bundle screen", [&] { StoreBundleScreen::Show(parameters, closed); },
        [closed] {
            if (closed) closed(PurchaseScreenResult::None);
        });
}

}  // namespace

// Each call makes a separate store. The pointer from OfferIcons does not keep it alive, so the
// caller must hold the shared pointer while using the icon maker.
std::shared_ptr<session::ISessionStore> MakeSessionStore() {
    return std::make_shared<SessionStore>();
}

}  // namespace wf::store
