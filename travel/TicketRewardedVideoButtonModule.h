#pragma once
// The ticket-or-video button of a premium reward: while the player holds a ticket, its ticket button
// spends one ticket under the ticket placement; otherwise its rewarded-video button shows a video for the
// ad placement. Either way TicketAdUseCompleted reports (a ticket was used, the reward was earned).

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::session::travel {

class TicketRewardedVideoButtonModule : public ui::ITicketRewardedVideoButton {
public:
    // Keeps the placements that are not blank, then refreshes which button shows.
    void Initialize(const std::string& adsPlacement, const std::string& ticketPlacement) override;
    // The ticket button shows while the player holds a ticket, the video button otherwise.
    void Refresh();

    const std::string& AdsPlacement() const { return _adsPlacement; }
    const std::string& TicketPlacement() const { return _ticketPlacement; }
    ui::NimboButton* TicketButton() const { return _ticketButton.Get(); }
    // Whether its video is on screen now.
    bool IsVideoPlaying() const { return _rewardedVideoButton && _rewardedVideoButton->IsVideoPlaying(); }

    // The ticket button's press: raises (true, true), then spends one ticket.
    void UseTicket();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _ticketButton;
    Ref<ui::RewardedVideoButtonModule> _rewardedVideoButton;
    std::string _adsPlacement;
    std::string _ticketPlacement;
    SubscriptionId _ticketClick = 0;
    SubscriptionId _adComplete = 0;

public:
    WF_SERIALIZABLE(TicketRewardedVideoButtonModule, WF_FIELD(_ticketButton), WF_FIELD(_rewardedVideoButton),
                    WF_FIELD(_adsPlacement), WF_FIELD(_ticketPlacement))
};

}  // namespace wf::session::travel
