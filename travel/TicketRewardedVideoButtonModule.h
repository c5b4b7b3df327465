#pragma once
// The ticket-or-video button of a premium reward: while the player holds a ticket (and tickets may be
// used), its ticket button spends one ticket under the ticket placement; otherwise its rewarded-video
// button shows a video for the ad placement. Either way TicketAdUseCompleted reports (a ticket was used,
// the reward was earned); the owner grants the reward itself. A ticket is taken before the report, and a
// press without a ticket reports nothing, so no reward is ever had for a ticket that was not spent.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::session::travel {

enum class TicketAdState : std::int32_t { None = -1, Ticket = 0, Ads = 1 };

class TicketRewardedVideoButtonModule : public ui::ITicketRewardedVideoButton {
public:
    // Keeps the placements that are not blank, then updates which button shows.
    void Initialize(const std::string& adsPlacement, const std::string& ticketPlacement) override;
    // Ads when tickets may not be used or none is held, Ticket otherwise. A change to Ads reports the
    // rewarded-video offer for the ad placement.
    void UpdateState();
    // Forgets the state without touching the buttons: the next UpdateState applies the visibility again
    // and reports the video offer again.
    void Deinitialize() { _state = TicketAdState::None; }

    TicketAdState State() const { return _state; }
    bool UseTickets() const { return _useTickets; }
    void SetUseTickets(bool value) { _useTickets = value; }
    // The save holds at least one ticket.
    static bool IsTicketAvailable();

    const std::string& AdsPlacement() const { return _adsPlacement; }
    void SetAdsPlacement(const std::string& placement);
    const std::string& TicketPlacement() const { return _ticketPlacement; }
    void SetTicketPlacement(const std::string& placement) { _ticketPlacement = placement; }
    ui::NimboButton* TicketButton() const { return _ticketButton.Get(); }
    ui::RewardedVideoButtonModule* RewardedButton() const { return _rewardedVideoButton.Get(); }
    // Designer data for a module built in code, set before it awakes.
    void SetButtons(ui::NimboButton* ticketButton, ui::RewardedVideoButtonModule* rewardedButton) {
        _ticketButton.Reset(ticketButton);
        _rewardedVideoButton.Reset(rewardedButton);
    }
    // Whether its video is on screen now.
    bool IsVideoPlaying() const { return _rewardedVideoButton && _rewardedVideoButton->IsVideoPlaying(); }

    // The ticket button's press: takes one ticket, then raises (true, true). Without tickets allowed, or
    // without a ticket held (a button left showing from an earlier state), nothing is granted and the
    // buttons are brought up to date.
    void UseTicket();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetState(TicketAdState state);

    Ref<ui::NimboButton> _ticketButton;
    Ref<ui::RewardedVideoButtonModule> _rewardedVideoButton;
    bool _useTickets = true;
    std::string _adsPlacement;
    std::string _ticketPlacement;
    TicketAdState _state = TicketAdState::None;
    // A press is being handled: a second press from inside the owner's handler is refused.
    bool _using = false;
    SubscriptionId _ticketClick = 0;
    SubscriptionId _adComplete = 0;
    EventConnection _currency;

public:
    WF_SERIALIZABLE(TicketRewardedVideoButtonModule, WF_FIELD(_ticketButton), WF_FIELD(_rewardedVideoButton),
                    WF_FIELD(_useTickets), WF_FIELD(_adsPlacement), WF_FIELD(_ticketPlacement))
};

}  // namespace wf::session::travel
