#pragma once
// The run-time holder of the VIP subscription state. Init reads the expiry (the publisher kit's, else the
// save's) and starts a poll every 3 s of game time, which raises SubscriptionStateChanged when the
// subscription starts or ends (an expiry during play is seen within 3 s). While a subscription runs the
// player gets a daily ticket gift: at most once per UTC calendar day of the game's trusted clock
// (ResourceMineContainer::GameClockNow: a device clock moved forward brings no gift), offered at the
// game's start, when it comes back from the background and when a subscription begins, through
// VipDailyRewardScreen; the tickets are granted when that screen closes. Main thread only.

#include <functional>
#include <memory>

#include "app/core/Singleton.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::store {

class SubscriptionHandler : public app::Singleton<SubscriptionHandler> {
public:
    static constexpr const char* kDailyRewardPlacement = "VipDailyReward";
    static constexpr float kPollSeconds = 3.0f;

    // Shows the daily gift's screen and calls closed once it has closed; the game's opens
    // VipDailyRewardScreen. A screen that cannot open calls closed at once.
    using DailyRewardScreen = std::function<void(std::function<void()> closed)>;
    void SetDailyRewardScreen(DailyRewardScreen screen) { _dailyRewardScreen = std::move(screen); }

    // Reads the subscription state and starts the poll (once); raises SubscriptionHandlerInitialized.
    void Init();
    // Offers the daily gift when a subscription runs and the gift is due, unless one is on screen.
    void CheckDailyReward();
    // Grants the gift at once (VipDailyTickets tickets under "VipDailyReward", dropped at the hero) and
    // stamps the day.
    void GetDailyVipRewards();
    // The gift is due when the last one was given on an earlier UTC calendar day than now.
    static bool IsDailyRewardDue(DateTime lastGift, DateTime now);

    bool IsInitialized() const { return _isInitialized; }
    bool HasAnySubscription() const { return _hasAnySubscription; }
    DateTime ExpirationDate() const { return _expirationDate; }
    bool IsDailyRewardProcessing() const { return _isDailyRewardProcessing; }
    bool IsPolling() const { return _poll.IsRunning(); }

    // (handler, isActive): the subscription started (true) or ended (false).
    Event<SubscriptionHandler&, bool> SubscriptionStateChanged;
    Event<> SubscriptionHandlerInitialized;

    // Back from the background: the day's gift, when one is due.
    void OnApplicationPause(bool paused) override;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Poll();
    void PollOnce();
    void ShowDailyRewardScreen(std::function<void()> closed);

    bool _isInitialized = false;
    bool _hasAnySubscription = false;
    DateTime _expirationDate;
    bool _isDailyRewardProcessing = false;
    RoutineHandle _poll;
    DailyRewardScreen _dailyRewardScreen;
    std::shared_ptr<char> _alive = std::make_shared<char>();

public:
    WF_SERIALIZABLE(SubscriptionHandler)
};

}  // namespace wf::store
