/*
 * Picks between a ticket button and a rewarded-video button from the save's ticket count, and
 * turns the use of either into a TicketAdUseCompleted report. Awake hooks both buttons and
 * OnEnable listens for currency changes; that listener and Initialize both go through UpdateState,
 * which hands the choice to SetState. A successful ticket press does not refresh the buttons
 * itself: the spending changes the save, and the currency listener reacts to that. _state
 * remembers the last choice so that an unchanged one is not applied or reported twice.
 */
#include "travel/TicketRewardedVideoButtonModule.h"

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/AnalyticsHelper.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/TravelUi.h"

namespace wf::session::travel {

namespace {
constexpr int kTicketCurrency = static_cast<int>(storage::Currency::Ticket);
}

bool TicketRewardedVideoButtonModule::IsTicketAvailable() {
    // A missing save counts as holding no ticket, which makes UpdateState fall back to the video.
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    return save && save->GetTickets() > 0;
}

void TicketRewardedVideoButtonModule::SetAdsPlacement(const std::string& placement) {
    _adsPlacement = placement;
    if (_rewardedVideoButton) _rewardedVideoButton->SetAdsPlacement(placement);
}

void TicketRewardedVideoButtonModule::Initialize(const std::string& adsPlacement,
                                                 const std::string& ticketPlacement) {
    if (!IsBlank(adsPlacement)) SetAdsPlacement(adsPlacement);
    if (!IsBlank(ticketPlacement)) _ticketPlacement = ticketPlacement;
    // Runs last because a switch to Ads reports the offer at once with whatever _adsPlacement then
    // holds.
    UpdateState();
}

void TicketRewardedVideoButtonModule::UpdateState() {
    // The whole || test is the condition: 2 tickets with _useTickets on give Ticket, while 0
    // tickets, or 2 with _useTickets off, give Ads.
    SetState(!_useTickets || !IsTicketAvailable() ? TicketAdState::Ads : TicketAdState::Ticket);
}

void TicketRewardedVideoButtonModule::SetState(TicketAdState state) {
    // Going from 3 tickets to 2 stays in Ticket and stops here, so neither the buttons nor
    // analytics are touched.
    if (state == _state) return;
    _state = state;
    if (state == TicketAdState::None) return;
    const bool ticket = state == TicketAdState::Ticket;
    if (_ticketButton) _ticketButton->GetGameObject().SetActive(ticket);
    if (_rewardedVideoButton) _rewardedVideoButton->GetGameObject().SetActive(!ticket);
    if (!ticket) services::AnalyticsHelper::TrackRewardedVideoOffer(_adsPlacement);
}

void TicketRewardedVideoButtonModule::UseTicket() {
    if (!_useTickets || _using) return;
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storages || !IsTicketAvailable()) {
        // A ticket button left showing (after Deinitialize, say) grants nothing without a ticket.
        UpdateState();
        return;
    }
    _using = true;
    // The ticket is taken first: the owner's handler may close the screen or press again, and the reward
    // it grants must already be paid for.
    storages->ChangeTickets(-1, _ticketPlacement);
    TicketAdUseCompleted.Invoke(true, true);
    _using = false;
}

void TicketRewardedVideoButtonModule::Awake() {
    if (_ticketButton) _ticketClick = _ticketButton->AddOnClick([this] { UseTicket(); });
    if (_rewardedVideoButton)
        _adComplete = _rewardedVideoButton->AdImpressionComplete.Subscribe(
            [this](ui::RewardedVideoButtonModule&, bool watched) {
                TicketAdUseCompleted.Invoke(false, watched);
            });
}

void TicketRewardedVideoButtonModule::OnEnable() {
    if (auto currencies = storage::SaveGroup<app::NimboGameSaveData>())
        _currency = currencies->CurrencyChanged.Connect(
            [this](int currency, std::int32_t, std::int32_t, const std::string&) {
                // The event carries other currencies too; only a ticket change can alter the
                // choice.
                if (currency == kTicketCurrency) UpdateState();
            });
}

void TicketRewardedVideoButtonModule::OnDisable() {
    _currency.Disconnect();
    // Ticket changes go unheard while disabled, so the remembered state may no longer fit the
    // save.
    _state = TicketAdState::None;
}

void TicketRewardedVideoButtonModule::OnDestroy() {
    // Both callbacks capture this, so they must be taken off buttons that still exist before the
    // module goes.
    if (ui::NimboButton* button = _ticketButton.Get()) button->RemoveOnClick(_ticketClick);
    if (ui::RewardedVideoButtonModule* video = _rewardedVideoButton.Get())
        video->AdImpressionComplete.Unsubscribe(_adComplete);
    _ticketClick = 0;
    _adComplete = 0;
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::TicketRewardedVideoButtonModule, "TicketRewardedVideoButtonModule");
