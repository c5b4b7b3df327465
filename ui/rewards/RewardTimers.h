#pragma once
// Widgets that deal with waiting:
// - TimerRewardedButton, the free-money button of the upgrade screens: a rewarded video (or a ticket)
//   gives money into "PlayerStorage", then the button shows a countdown until the next reward. The last
//   reward's time is in the save, so the cooldown survives closing the screen and restarting; it is
//   measured on the device clock, and a last reward in the clock's future makes the reward available.
// - TimeReduceRewardedButton: a rewarded-video button whose two captions tell how many whole minutes it
//   cuts from a timer, widened to fit its information box.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::ui {

enum class TimerRewardedButtonState : std::int32_t { None = -1, RewardButton = 0, Timer = 1 };

// The upgrade screens and popups that give a progressive reward.
class IUpgradeRewardButtonHandler {
public:
    virtual ~IUpgradeRewardButtonHandler() = default;
    virtual int GetRewardButtonValue() = 0;
};

class TimerRewardedButton : public Component {
public:
    static constexpr const char* kWaitMessageKey = "wait_please_key";
    static constexpr float kWaitMessageDuration = 0.8f;
    static constexpr int kDefaultMoneyAmount = 100;

    // The placements go to the reward button (blank ones are ignored there); the source placement goes
    // with the money. Then the reward and the state are brought up to date.
    void Initialize(IUpgradeRewardButtonHandler* handler, const std::string& adsPlacement,
                    const std::string& ticketPlacement, const std::string& sourcePlacement);

    TimerRewardedButtonState State() const { return _state; }
    void SetState(TimerRewardedButtonState state);
    void StartTimer();
    void StopTimer();
    // Timer while the cooldown since the last reward runs, else RewardButton.
    void CheckState();
    // The handler's value with progression on and a handler set, else the designer's fixed amount.
    void UpdateMoneyAmount();
    void UpdateText();

    int MoneyAmount() const { return _moneyAmount; }
    float TimeLeft() const { return _time; }
    bool IsTimerRunning() const { return _timerRoutine.IsRunning(); }

    // Designer data for a button built in code (before it wakes).
    void SetViews(ITicketRewardedVideoButton* module, wf::Text* rewardText, NimboButton* timerButton,
                  wf::Text* timerText);

    // The reward button reported: a reward earned adds the money and starts the cooldown.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TimerRoutine();
    void TimerWasPressed();

    Ref<ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<wf::Text> _rewardText;
    Ref<NimboButton> _timerButton;
    Ref<wf::Text> _timerText;
    float _time = 0;
    RoutineHandle _timerRoutine;
    TimerRewardedButtonState _state = TimerRewardedButtonState::None;
    std::string _sourcePlacement;
    int _moneyAmount = kDefaultMoneyAmount;
    IUpgradeRewardButtonHandler* _handler = nullptr;
    Ref<ITicketRewardedVideoButton> _subscribedModule;
    SubscriptionId _completed = 0;
    Ref<NimboButton> _subscribedTimer;
    SubscriptionId _timerClick = 0;

public:
    WF_SERIALIZABLE(TimerRewardedButton, WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_rewardText),
                    WF_FIELD(_timerButton), WF_FIELD(_timerText))
};

class TimeReduceRewardedButton : public Component {
public:
    static constexpr float kWidthPadding = 100;

    ITicketRewardedVideoButton* TicketRewardedVideoButtonModule() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    // Both captions format their text with the whole minutes of the seconds; then the width is fitted.
    void SetReduceTime(int seconds);

    void SetViews(services::LocalizedTextModule* rewardCaption, services::LocalizedTextModule* ticketCaption,
                  RectTransform* buttonInfo) {
        _rewardButtonTextModule.Reset(rewardCaption);
        _ticketButtonTextModule.Reset(ticketCaption);
        _buttonInfo.Reset(buttonInfo);
    }

protected:
    void OnEnable() override { AdjustWidth(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void AdjustWidth();

    Ref<ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<services::LocalizedTextModule> _rewardButtonTextModule;
    Ref<services::LocalizedTextModule> _ticketButtonTextModule;
    Ref<RectTransform> _buttonInfo;
    bool controlButtonWidth = true;

public:
    WF_SERIALIZABLE(TimeReduceRewardedButton, WF_FIELD(_ticketRewardedVideoButtonModule),
                    WF_FIELD(_rewardButtonTextModule), WF_FIELD(_ticketButtonTextModule),
                    WF_FIELD(_buttonInfo), WF_FIELD(controlButtonWidth))
};

}  // namespace wf::ui
