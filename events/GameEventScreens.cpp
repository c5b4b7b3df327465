// The controller's opening of the event screens: the event screen by the player's press or by the game,
// its page analytics, the information screen, and the ended screen once no event screen is open.

#include <string>
#include <utility>

#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventChestInfoScreen.h"
#include "events/GameEventsController.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"

namespace wf::events {

using settings::GameEventScreenSectionType;
using settings::GameEventScreenType;

namespace {

// How often a waiting ended-screen request looks again whether the event screen has closed.
constexpr float kEndedScreenRecheckSeconds = 0.01f;

}  // namespace

// An unknown event and a screen type outside these two cases both give an empty key.
// OpenEventScreen relies on that emptiness to refuse a type it has no screen for, so a new type
// needs its case here as well.
std::string GameEventsController::GetEventScreenKey(const std::string& eventId) const {
    const settings::GameEventSettings* event = GetGameEventSettings(eventId);
    if (!event) return {};
    switch (event->ScreenType()) {
        case GameEventScreenType::Full:
            return "GameEventScreenFull";
        case GameEventScreenType::Short:
            return "GameEventScreenShort";
    }
    return {};
}

// Returns true once the store services have been asked to show the screen. On each refusal neither
// callback runs, so a caller that waits for one must act on the false itself.
bool GameEventsController::OpenEventScreen(bool isAutoOpen, bool showInfo,
                                           std::function<void()> shownCallback,
                                           std::function<void()> callback) {
    if (!_eventReadyToComplete.empty()) return false;
    const settings::GameEventSettings* event = GetGameEventSettings(_activeEventId);
    if (!event || !_store) {
        Debug::LogError("GameEventsController: no running event or no event screens; nothing opens.");
        return false;
    }
    if (GetEventScreenKey(_activeEventId).empty()) {
        Debug::LogError("GameEventsController: the event '" + _activeEventId +
                        "' names an unknown screen type; nothing opens.");
        return false;
    }
    // Raised after the last refusal on purpose: RunOpenEventEndedScreen waits while this is true,
    // and the closing callback below is what lowers it. A return false placed after this line
    // would leave the ended screen waiting.
    _isStoreScreenActive = true;
    const DateTime now = GetCurrentDateTime();
    if (!isAutoOpen)
        services::AnalyticsHelper::TrackGameEventShopPressButton(
            now, _activeEventId, GetTimeToEventEndInMinutes(), HeldEventCurrency());
    GameEventScreenOptions options;
    options.ShowInfo = showInfo;
    options.IsAutoOpen = isAutoOpen;
    // The callbacks are held by the screen and may run after the controller is gone; they touch
    // its members only while this token has not expired.
    std::weak_ptr<bool> alive = _alive;
    options.OnPageOpenAction = [this, alive, isAutoOpen](GameEventScreenSectionType section) {
        if (!alive.expired()) OnStorePageOpened(section, isAutoOpen);
    };
    _store->ShowEventScreen(event->ScreenType(), std::move(options), std::move(shownCallback),
                            [this, alive, callback = std::move(callback)] {
                                // The flag is lowered before the caller's callback, which
                                // therefore already sees the screen as closed. That callback runs
                                // even when the controller no longer exists, so whoever waits for
                                // the closing is released.
                                if (!alive.expired()) _isStoreScreenActive = false;
                                if (callback) callback();
                            });
    return true;
}

// Products reports the shop; any other section, such as Pass or Offers, reports the bundle shop.
// The autoOpen value is the one captured when the screen opened, so all pages of one screen report
// the same origin.
void GameEventsController::OnStorePageOpened(GameEventScreenSectionType section, bool autoOpen) {
    const int currency = HeldEventCurrency();
    const int minutes = GetTimeToEventEndInMinutes();
    const DateTime now = GetCurrentDateTime();
    if (section == GameEventScreenSectionType::Products)
        services::AnalyticsHelper::TrackGameEventShopOpen(now, _activeEventId, minutes, currency, autoOpen);
    else
        services::AnalyticsHelper::TrackGameEventBundleShopOpen(now, _activeEventId, minutes, currency,
                                                                autoOpen);
}

void GameEventsController::OpenEventInfoScreen() {
    const GameEventViewContent* content = GetActiveGameEventViewContent();
    if (!content || !_store) {
        Debug::LogError(
            "GameEventsController: the running event has no view content; no information screen.");
        return;
    }
    _store->ShowEventInfoScreen(*content);
}

void GameEventsController::RunOpenEventEndedScreen(std::function<void()> callback) {
    // A new request replaces one that is still waiting, so two waits never poll side by side.
    _eventEndingTween.Kill();
    _eventEndingTween = Sequence();
    if (!_isStoreScreenActive) {
        OpenEventEndedScreen(std::move(callback));
        return;
    }
    // Looks again every few milliseconds of real time until the event screen has closed, then opens the
    // ended screen once.
    std::weak_ptr<bool> alive = _alive;
    _eventEndingTween = Tweening::CreateSequence();
    _eventEndingTween.AppendInterval(kEndedScreenRecheckSeconds)
        .SetLoops(-1)
        .SetUpdate(true)
        .OnStepComplete([this, alive, callback = std::move(callback)] {
            if (alive.expired() || _isStoreScreenActive) return;
            // A loop count of -1 does not end by itself. The sequence is stopped before the screen
            // opens, or the next step would open a second one.
            _eventEndingTween.Kill();
            _eventEndingTween = Sequence();
            OpenEventEndedScreen(callback);
        });
}

void GameEventsController::OpenEventEndedScreen(std::function<void()> callback) {
    std::weak_ptr<bool> alive = _alive;
    auto closed = [this, alive, callback = std::move(callback)] {
        // The event is removed before the callback runs, so the callback finds no event waiting to
        // complete.
        if (!alive.expired() && !_eventReadyToComplete.empty()) RemoveEvent(_eventReadyToComplete);
        if (callback) callback();
    };
    if (!_store) {
        // With no screen to close, the closing runs at once: the event is still removed and the
        // caller is not left waiting.
        closed();
        return;
    }
    _store->ShowEventEndedScreen(std::move(closed));
}

// Shows the first chest among the product's rewards; later chests are not looked at. False means
// that there are no store services, no chest reward, or a chest lacking its view or its record.
bool GameEventsController::OpenChestInfoScreen(const settings::GameEventProduct& product,
                                               const ProductList& productRewards) {
    if (!_store) return false;
    for (const settings::GameEventProductReward& reward : product.Rewards()) {
        if (reward.RewardType() != settings::RewardType::Chest) continue;
        const auto [view, chest] = GetActiveGameEventChestInfo(reward.ID());
        if (!view || !chest) {
            Debug::LogError("GameEventsController: the chest '" + reward.ID() + "' of the product '" +
                            product.ID() + "' has no view or no designer record; no chest information.");
            return false;
        }
        storage::GameEventProductData* data = GetActiveEventProductData(product.ID());
        GameEventChestInfoScreenParameters parameters;
        parameters.Product = product;
        // The screen gets the purchase data as it stands now, or empty data when the running event
        // does not list the product.
        parameters.ProductData = data ? *data : storage::GameEventProductData{};
        parameters.ChestViewSettings = *view;
        parameters.RewardChest = *chest;
        parameters.Controller = this;
        std::weak_ptr<bool> alive = _alive;
        // The product and its rewards are captured by value because the purchase may be pressed
        // long after this call has returned.
        parameters.PurchaseCallback = [this, alive, product, productRewards] {
            if (!alive.expired()) TryPurchaseProduct(product, productRewards);
        };
        _store->ShowChestInfoScreen(std::move(parameters));
        return true;
    }
    return false;
}

}  // namespace wf::events
