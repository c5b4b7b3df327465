/*
 * Follows purchases, the VIP subscription, ticket and gem changes, and the VIP and offer screens,
 * and passes each to Tell as a line of text. Watch is called repeatedly: it connects to the
 * purchase service once that runs, hands the new objects to WatchVip and WatchOffers, and then
 * checks the alerts for purchase messages. Answer goes the other way and replies to the local
 * store's open purchase dialog. StorePrice looks up prices in that same store and also serves the
 * cards of the other store screens. Clear forgets connections, screens and alerts, so that the
 * next Watch connects again.
 */
#include "tools/wrenfall/StoreWatch.h"

#include <memory>

#include "app/save/NimboGameSaveData.h"
#include "engine/core/Format.h"
#include "platform/purchasing/LocalStore.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "store/offers/GemsChestOfferScreens.h"
#include "store/purchase/IapService.h"
#include "store/vip/SubscriptionHandler.h"
#include "store/vip/VipScreens.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "ui/alerts/CommonAlert.h"

namespace wf::tools {
namespace {

// Null when the purchasing service is not a local store, so each caller has to test the result.
// The pointer is borrowed from the service.
platform::purchasing::LocalStore* GameStore() {
    return CachedCast<platform::purchasing::LocalStore>(store::IapService::Instance().Purchasing().get());
}

// The service's own messages, which are what a purchase shows.
bool IsPurchaseMessage(const std::string& text) {
    using store::IapConfig;
    // The whole text has to equal one of the messages. An alert that has anything before or after
    // the message is not taken for a purchase message.
    for (const char* message : {IapConfig::PleaseWaitMessage, IapConfig::PurchaseSucceededMessage,
                                IapConfig::PurchaseDeferredMessage, IapConfig::FailedToPurchaseMessage,
                                IapConfig::SuccessfullyRestoredMessage, IapConfig::NothingToRestoreMessage,
                                IapConfig::FailedToRestoreMessage})
        if (text == message) return true;
    return false;
}

// A missing text reads as (none) without quotes, which keeps it apart from a text that is there
// but empty and reads as "".
std::string Shown(const services::LocalizedTextModule* text) {
    return text ? "\"" + StripRichText(text->GetText()) + "\"" : std::string("(none)");
}

}  // namespace

// Gives "?" both when there is no local store and when the store doesn't know the product, so
// callers can add the result to a line without a test.
std::string StorePrice(const std::string& productId) {
    platform::purchasing::LocalStore* store = GameStore();
    platform::purchasing::ProductPtr product = store ? store->Products().WithId(productId) : nullptr;
    return product ? product->metadata.localizedPriceString : std::string("?");
}

void StoreWatch::WatchVip(const FrameObjects& appeared) {
    // Waits until the handler is initialized and the save group is there, and tries again on each
    // call until then. Both connections are made together under one flag, so neither can be made
    // twice.
    if (!_followingVip) {
        store::SubscriptionHandler* handler = store::SubscriptionHandler::Instance();
        auto currencies = storage::SaveGroup<app::NimboGameSaveData>();
        if (handler && handler->IsInitialized() && currencies) {
            _followingVip = true;
            _connections.push_back(
                handler->SubscriptionStateChanged.Connect([](store::SubscriptionHandler& h, bool active) {
                    Tell(active ? "the VIP subscription starts, until " +
                                      store::SubscriptionStatusViewer::FormatExpiry(h.ExpirationDate())
                                : std::string("the VIP subscription ends"));
                }));
            _connections.push_back(currencies->CurrencyChanged.Connect(
                [](int currency, std::int32_t total, std::int32_t delta, const std::string& placement) {
                    const bool tickets = currency == static_cast<int>(storage::Currency::Ticket);
                    const bool gems = currency == static_cast<int>(storage::Currency::Gold);
                    // Only tickets and gold are told, gold under the word "gems". A change of 0 is
                    // dropped, as the total stays the same.
                    if ((!tickets && !gems) || delta == 0) return;
                    // A plus sign is added by hand for gains, while a loss brings its own minus. A
                    // gain of 20 to a total of 120 under "chest" reads: gems: 120 (+20 under
                    // "chest"). The invariant culture keeps the numbers the same whatever the
                    // machine's settings.
                    Tell(Format(CultureInfo::Invariant(), "{0}: {1} ({2}{3} under \"{4}\")",
                                tickets ? "tickets" : "gems", total, delta > 0 ? "+" : "", delta, placement));
                }));
        }
    }
    Remember(_vipScreens, appeared);
    if (store::VipStoreScreen* screen = NewLoadedScreen(_vipScreen, _vipScreens)) {
        _vipScreen.Reset(screen);
        // Cleared on each adoption, so that every opening of the VIP store is described once.
        _vipTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::VipStoreResult result) {
            Tell(result.Purchased ? "the VIP store closes: purchased"
                                  : "the VIP store closes: nothing bought");
        }));
    }
    // Its texts read once the screen has come in and takes taps.
    if (store::VipStoreScreen* screen = _vipScreen.Get(); screen && !_vipTold && screen->Interactable()) {
        _vipTold = true;
        std::string cards;
        for (const Ref<store::StoreScreenVipSubscribe>& card : screen->Cards())
            if (card)
                cards += (cards.empty() ? "" : ", ") + card->ProductId() + " " + Shown(card->PeriodText()) +
                         " " + StorePrice(card->ProductId());
        Tell("the VIP store opens (source \"" + screen->OfferSource() + "\"): " + cards + "; " +
             Shown(screen->TicketsText()) + ", " + Shown(screen->BagsText()));
    }
    Remember(_dailyScreens, appeared);
    if (store::VipDailyRewardScreen* daily = NewLoadedScreen(_dailyScreen, _dailyScreens)) {
        _dailyScreen.Reset(daily);
        _dailyTold = false;
        _connections.push_back(
            daily->ScreenClosed.Connect([](ui::NoValue) { Tell("the VIP daily gift closes"); }));
    }
    if (store::VipDailyRewardScreen* daily = _dailyScreen.Get();
        daily && !_dailyTold && daily->Interactable()) {
        _dailyTold = true;
        // A missing tickets text is told as an empty pair of quotes, so the line about the gift
        // appears in any case.
        Tell("the VIP daily gift shows \"" +
             (daily->TicketsText() ? daily->TicketsText()->GetText() : std::string()) + "\"");
    }
}

void StoreWatch::WatchOffers(const FrameObjects& appeared) {
    Remember(_gemsScreens, appeared);
    if (store::StoreGemsOfferScreen* screen = NewLoadedScreen(_gemsScreen, _gemsScreens)) {
        _gemsScreen.Reset(screen);
        _gemsTold = false;
        _connections.push_back(
            screen->ScreenClosed.Connect([](ui::NoValue) { Tell("the gems offer closes"); }));
    }
    // Its texts read once the screen has come in and takes taps (its time left then moves each frame).
    if (store::StoreGemsOfferScreen* screen = _gemsScreen.Get();
        screen && !_gemsTold && (screen->Interactable() || screen->IsClosing())) {
        // A screen that is already closing counts as ready too. An offer with an empty product id
        // is told as having nothing to sell, and it would get no line if it closed before ever
        // taking taps.
        _gemsTold = true;
        if (screen->ProductId().empty())
            Tell("the gems offer '" + screen->GemsId() + "' opens with nothing to sell and closes");
        else
            Tell("the gems offer opens (source \"" + screen->OfferSource() + "\"): " + screen->AmountText() +
                 " gems as " + screen->ProductId() + " for " + StorePrice(screen->ProductId()) + ", sale " +
                 screen->SaleText() +
                 (screen->TimerShown() ? ", " + screen->TimerText() + " left" : std::string()));
    }
    Remember(_chestScreens, appeared);
    if (store::ChestOfferScreen* screen = NewLoadedScreen(_chestScreen, _chestScreens)) {
        // The chest offer is described in the same step that adopts it, so unlike the other
        // screens it needs no told flag.
        _chestScreen.Reset(screen);
        Tell("the chest offer opens: " + screen->ValueText() + ", or " + screen->ValueFactoredText() + " (" +
             screen->FactorText() + ") for a video or a ticket");
        _connections.push_back(screen->ScreenClosed.Connect([](store::ChestOfferScreenResult result) {
            Tell(result.Earned ? "the chest offer closes: the multiplied content is earned"
                               : "the chest offer closes: the plain content");
        }));
    }
}

void StoreWatch::Watch(const FrameObjects& appeared) {
    store::IapService& service = store::IapService::Instance();
    // The connections wait for the service to run and are then made once. The dialog is followed
    // only if the store is a local one at that moment, while the purchase results are followed
    // with any store.
    if (!_following && service.IsRunning()) {
        _following = true;
        if (platform::purchasing::LocalStore* store = GameStore())
            _connections.push_back(store->DialogOpened.Connect([store](const std::string& productId) {
                platform::purchasing::ProductPtr product = store->Products().WithId(productId);
                Tell("the store's purchase dialog asks " +
                     (product ? product->metadata.localizedPriceString : std::string("?")) + " for " +
                     productId);
            }));
        _connections.push_back(
            service.PurchaseProductComplete.Connect([](const store::PurchaseProductResult& r) {
                Tell("the purchase of " + r.ProductId + " ends: " + store::ToString(r.ResultCode) +
                     (r.IsSucceeded() ? ", bought" : ", not bought") +
                     (r.IsUnfinishedTransaction ? " (delivered by the store unasked)" : ""));
            }));
    }
    WatchVip(appeared);
    WatchOffers(appeared);
    // Alerts are kept over several calls because their text may be set only after the object has
    // appeared.
    for (GameObject* object : appeared)
        if (auto* alert = object ? object->GetComponent<ui::CommonAlert>() : nullptr)
            _alerts.emplace_back(alert);
    // Each alert leaves the list in one of two ways: it is gone or has no text view, or its text
    // has been judged. With an empty text it stays for the next call. Since erase returns the next
    // position, the iterator moves on by hand only for an alert that stays.
    for (auto it = _alerts.begin(); it != _alerts.end();) {
        ui::CommonAlert* alert = it->Get();
        Text* text = alert ? alert->TextView() : nullptr;
        if (!text) {
            it = _alerts.erase(it);
            continue;
        }
        if (text->GetText().empty()) {
            ++it;
            continue;
        }
        // The first text that is not empty decides: the alert is dropped afterwards whether it was
        // told or not, so the same message is not told again on the next call. The wording depends
        // on whether its loading indicator exists and is switched on.
        if (IsPurchaseMessage(text->GetText()))
            Tell(std::string(alert->LoadingIndicator() && alert->LoadingIndicator()->ActiveSelf()
                                 ? "a loading indicator shows \""
                                 : "a message shows \"") +
                 text->GetText() + "\"");
        it = _alerts.erase(it);
    }
}

// Both following flags go together with the connections. If they stayed set, Watch and WatchVip
// would not connect again.
void StoreWatch::Clear() {
    _connections.clear();
    _alerts.clear();
    _following = false;
    _followingVip = false;
    _vipScreens.clear();
    _vipScreen.Reset();
    _dailyScreens.clear();
    _dailyScreen.Reset();
    _gemsScreens.clear();
    _gemsScreen.Reset();
    _chestScreens.clear();
    _chestScreen.Reset();
}

// Returns false with a reason when there is no local store, the answer is unknown or no dialog is
// open, checked in that order. The error pointer may be null.
bool StoreWatch::Answer(const std::string& answer, std::string* error) {
    platform::purchasing::LocalStore* store = GameStore();
    if (!store) {
        if (error) *error = "the game's store is no local store";
        return false;
    }
    std::optional<platform::purchasing::LocalStore::Answer> parsed =
        platform::purchasing::LocalStore::ParseAnswer(answer);
    // The answer is parsed before the dialog is looked at, so a mistyped answer is reported as
    // such even when no dialog is open.
    if (!parsed) {
        if (error) *error = "the store knows no answer \"" + answer + "\"";
        return false;
    }
    if (!store->IsDialogOpen()) {
        if (error) *error = "no purchase dialog is open";
        return false;
    }
    // Told before the dialog is answered, so this line comes ahead of any that the answer itself
    // brings about. The product id is also read while the dialog is still open.
    Tell("the player answers the purchase dialog for " + store->DialogProductId() + ": " + answer);
    return store->AnswerDialog(*parsed, error);
}

}  // namespace wf::tools
