/*
 * Caches the subscription state and turns it into at most one ticket gift a day. Init fills the
 * cache and starts the poll; each poll compares a fresh answer with the cache and raises the event
 * only on a change. CheckDailyReward opens the gift's screen, its closing runs GetDailyVipRewards,
 * and the day stamped there stops later checks.
 */
#include "store/vip/SubscriptionHandler.h"

#include <exception>
#include <string>

#include "app/core/DateTimeUtils.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/vip/VipScreens.h"

namespace wf::store {

bool SubscriptionHandler::IsDailyRewardDue(DateTime lastGift, DateTime now) {
    // Calendar days in UTC, compared as (year, day of the year): a gift on 31 December is due again on
    // 1 January, and a gift stamped ahead of the clock (the clock put back) is not due before that day.
    if (now.Year() != lastGift.Year()) return now.Year() > lastGift.Year();
    // Reached only within one year: 1 June 2025 is day 152 and 2 June day 153, so 23:50 and 0:10
    // the next day are enough.
    return now.DayOfYear() > lastGift.DayOfYear();
}

void SubscriptionHandler::Init() {
    IapServiceHelper::FetchSubscriptions();
    _hasAnySubscription = IapServiceHelper::HasAnySubscription();
    _expirationDate = IapServiceHelper::SubscriptionExpirationTime();
    // The cache is filled first, so the first poll does not report the starting state as a change.
    // A second Init keeps the running poll.
    if (!_poll.IsRunning()) _poll = StartRoutine(Poll());
    _isInitialized = true;
    SubscriptionHandlerInitialized();
}

Routine SubscriptionHandler::Poll() {
    for (;;) {
        PollOnce();
        co_await WaitForSeconds{kPollSeconds};
    }
}

void SubscriptionHandler::PollOnce() {
    const bool now = IapServiceHelper::HasAnySubscription();
    if (now == _hasAnySubscription) return;
    // Stored before the event, so a listener asking the handler gets the new state. When a
    // subscription ends, its last expiry is kept.
    _hasAnySubscription = now;
    if (now) _expirationDate = IapServiceHelper::SubscriptionExpirationTime();
    SubscriptionStateChanged(*this, now);
    if (now) CheckDailyReward();
}

void SubscriptionHandler::CheckDailyReward() {
    if (_isDailyRewardProcessing || !_hasAnySubscription) return;
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!save) return;
    const DateTime last = app::DateTimeUtils::FromUnixTimestamp(save->LastDailyTicketsTimestamp());
    if (!IsDailyRewardDue(last, storage::ResourceMineContainer::GameClockNow())) return;
    // Set before the screen is asked for: one that cannot open calls closed at once, and setting
    // the flag afterwards would block every later gift.
    _isDailyRewardProcessing = true;
    // The screen may close after the handler is gone; the callback then touches no member and
    // grants nothing.
    std::weak_ptr<char> alive = _alive;
    ShowDailyRewardScreen([this, alive] {
        if (alive.expired()) return;
        GetDailyVipRewards();
        _isDailyRewardProcessing = false;
    });
}

void SubscriptionHandler::ShowDailyRewardScreen(std::function<void()> closed) {
    try {
        if (_dailyRewardScreen)
            _dailyRewardScreen(std::move(closed));
        else
            ShowVipDailyRewardScreen(std::move(closed));
    } catch (const std::exception& e) {
        // Without its screen the gift is not lost: it is offered again at the next check.
        _isDailyRewardProcessing = false;
        Debug::LogError(std::string("SubscriptionHandler: the daily gift's screen cannot open: ") + e.what());
    }
}

void SubscriptionHandler::GetDailyVipRewards() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!settings || !save) return;
    Transform* hero = nullptr;
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* character = location->GetPlayerCharacter())
            hero = &character->GetTransform();
    TicketsProduct(settings->VipDailyTickets()).Give(hero, kDailyRewardPlacement, true);
    // Uses the clock that CheckDailyReward compares with, so both agree on the day.
    save->SetLastDailyTicketsTimestamp(
        app::DateTimeUtils::ToUnixTimestamp(storage::ResourceMineContainer::GameClockNow()));
}

void SubscriptionHandler::OnApplicationPause(bool paused) {
    if (!paused && _isInitialized) CheckDailyReward();
}

void SubscriptionHandler::OnDestroy() {
    StopRoutine(_poll);
}

}  // namespace wf::store

WF_COMPONENT(wf::store::SubscriptionHandler, "SubscriptionHandler");
