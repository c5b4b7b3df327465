#include "travel/TicketRewardedVideoButtonModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/TravelUi.h"

namespace wf::session::travel {

void TicketRewardedVideoButtonModule::Initialize(const std::string& adsPlacement,
                                                 const std::string& ticketPlacement) {
    if (!IsBlank(adsPlacement)) {
        _adsPlacement = adsPlacement;
        if (_rewardedVideoButton) _rewardedVideoButton->SetAdsPlacement(adsPlacement);
    }
    if (!IsBlank(ticketPlacement)) _ticketPlacement = ticketPlacement;
    Refresh();
}

void TicketRewardedVideoButtonModule::Refresh() {
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    const bool tickets = save && save->GetTickets() > 0;
    if (_ticketButton) _ticketButton->GetGameObject().SetActive(tickets);
    if (_rewardedVideoButton) _rewardedVideoButton->GetGameObject().SetActive(!tickets);
}

void TicketRewardedVideoButtonModule::UseTicket() {
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save || !storages || save->GetTickets() <= 0) {
        Refresh();
        return;
    }
    TicketAdUseCompleted.Invoke(true, true);
    storages->ChangeTickets(-1, _ticketPlacement);
    Refresh();
}

void TicketRewardedVideoButtonModule::OnEnable() {
    if (_ticketButton && _ticketClick == 0) _ticketClick = _ticketButton->AddOnClick([this] { UseTicket(); });
    if (_rewardedVideoButton && _adComplete == 0)
        _adComplete = _rewardedVideoButton->AdImpressionComplete.Subscribe(
            [this](ui::RewardedVideoButtonModule&, bool watched) {
                TicketAdUseCompleted.Invoke(false, watched);
            });
    Refresh();
}

void TicketRewardedVideoButtonModule::OnDisable() {
    if (_ticketButton) _ticketButton->RemoveOnClick(_ticketClick);
    if (_rewardedVideoButton) _rewardedVideoButton->AdImpressionComplete.Unsubscribe(_adComplete);
    _ticketClick = 0;
    _adComplete = 0;
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::TicketRewardedVideoButtonModule, "TicketRewardedVideoButtonModule");
