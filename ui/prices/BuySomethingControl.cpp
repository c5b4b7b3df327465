/*
 * Runs a shop slot from set-up through purchase to cooldown. Each initialiser shows one button,
 * hides the other, routes the button's result towards Purchased and ends in SetupCooldown. While a
 * cooldown is in use, UpdateState works out what the slot shows from the purchase time the caller
 * stores; it runs at set-up, after a purchase and when the countdown ends. TimerRoutine refreshes
 * the text in between and then hands back to UpdateState.
 */
#include "ui/prices/BuySomethingControl.h"

#include "app/lark/TimeSpanExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"

namespace wf::ui {

void BuySomethingControl::SetViews(CanvasGroup* group, wf::Text* quantity,
                                   ResourceButtonModule* resourceButton,
                                   ITicketRewardedVideoButton* rewardedVideoButton,
                                   std::vector<Ref<GameObject>> availableRoots, GameObject* unavailableRoot,
                                   wf::Text* timerText, GameObject* blocker) {
    _canvasGroup.Reset(group);
    _quantity.Reset(quantity);
    _resourceButton.Reset(resourceButton);
    _rewardedVideoButton.Reset(rewardedVideoButton);
    _rewardedVideoAvailableRoot = std::move(availableRoots);
    _rewardedVideoUnavailableRoot.Reset(unavailableRoot);
    _timerText.Reset(timerText);
    _rewardedButtonBlocker.Reset(blocker);
}

// The amount is kept even when there is no text to show it, because Purchased reports it. A later
// call therefore changes what the next Bought carries as well as the label.
void BuySomethingControl::SetQuantity(int quantity) {
    _goodsAmount = quantity;
    if (wf::Text* text = _quantity.Get()) text->SetText("x" + std::to_string(quantity));
}

void BuySomethingControl::InitAsRewardedVideo(int quantity, float rewardCooldown, GetTime getRewardedTime,
                                              SetTime setRewardedTime, const std::string& adsPlacement,
                                              const std::string& ticketPlacement,
                                              const std::string& slotName) {
    _slotName = slotName;
    SetQuantity(quantity);
    if (ResourceButtonModule* resource = _resourceButton.Get()) resource->GetGameObject().SetActive(false);
    if (ITicketRewardedVideoButton* video = _rewardedVideoButton.Get()) {
        video->GetGameObject().SetActive(true);
        video->Initialize(adsPlacement, ticketPlacement);
        video->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    SetupCooldown(rewardCooldown, std::move(getRewardedTime), std::move(setRewardedTime));
}

void BuySomethingControl::InitAsResourcePrice(int quantity, settings::ResourceType resource,
                                              int resourceAmount, const std::string& placement,
                                              const std::string& slotName, float rewardCooldown,
                                              GetTime getRewardedTime, SetTime setRewardedTime) {
    _slotName = slotName;
    SetQuantity(quantity);
    _resource = resource;
    _resourceAmount = resourceAmount;
    if (ITicketRewardedVideoButton* video = _rewardedVideoButton.Get())
        video->GetGameObject().SetActive(false);
    if (ResourceButtonModule* button = _resourceButton.Get()) {
        button->GetGameObject().SetActive(true);
        button->Initialize(resource, resourceAmount, placement);
        button->SuccessPurchase.Subscribe([this] { OnResourcePaid(); });
        button->NotEnough.Subscribe(
            [this](settings::ResourceType type, int missing) { NotEnoughResources.Invoke(type, missing); });
    }
    SetupCooldown(rewardCooldown, std::move(getRewardedTime), std::move(setRewardedTime));
}

void BuySomethingControl::SetupCooldown(float rewardCooldown, GetTime getRewardedTime,
                                        SetTime setRewardedTime) {
    _rewardCooldown = rewardCooldown;
    _getRewardedTime = std::move(getRewardedTime);
    _setRewardedTime = std::move(setRewardedTime);
    // Without a cooldown the state is left alone, as UpdateState calls the getter and an empty
    // std::function would throw. The available and unavailable roots then stay as the scene has
    // them.
    if (HasCooldown()) UpdateState();
}

void BuySomethingControl::UpdateState() {
    // Reads the time from the caller on each call, so the end follows the latest purchase: one
    // stored at 12:00:00 with a cooldown of 60 ends at 12:01:00.
    _timerEnd = _getRewardedTime() + TimeSpan::FromSeconds(_rewardCooldown);
    const bool available = DeviceClock::UtcNow() > _timerEnd;
    for (const Ref<GameObject>& root : _rewardedVideoAvailableRoot)
        if (root) root->SetActive(available);
    if (GameObject* root = _rewardedVideoUnavailableRoot.Get()) root->SetActive(!available);
    if (GameObject* blocker = _rewardedButtonBlocker.Get()) blocker->SetActive(!available);
    if (available) return;
    // Stops a countdown still in progress, so that two routines never write to the same text.
    if (_timerRoutine.IsRunning()) StopRoutine(_timerRoutine);
    _timerRoutine = StartRoutine(TimerRoutine());
}

Routine BuySomethingControl::TimerRoutine() {
    while (DeviceClock::UtcNow() < _timerEnd) {
        // Written before the wait, so the remaining time shows as soon as the routine starts, not
        // a second later. It is computed from the clock each time, so uneven waits do not add up
        // to drift.
        if (wf::Text* text = _timerText.Get()) text->SetText(lark::ToMMSS(_timerEnd - DeviceClock::UtcNow()));
        co_await WaitForSeconds{1};
    }
    // Cleared before the call below, because UpdateState stops a routine that is still running
    // under this handle, and that would be this one.
    _timerRoutine = {};
    UpdateState();
}

// A result of (false, false) buys nothing. With (false, true) or (true, true) the goods are bought
// and the cooldown starts; with (true, false) they are bought without one.
void BuySomethingControl::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    if (!isTicket && !isWatched) return;
    // A spent ticket reports itself watched: only a watched reward starts the cooldown.
    Purchased(isWatched);
}

void BuySomethingControl::OnResourcePaid() {
    Purchased(true);
}

void BuySomethingControl::Purchased(bool startCooldown) {
    // Listeners run first, while the slot still shows its state from before the purchase and the
    // caller's stored time is the old one.
    Bought.Invoke(_goodsAmount, _slotName);
    if (!startCooldown || !HasCooldown()) return;
    // Must come before UpdateState, which reads this time back through the getter; in the other
    // order the slot would still look available.
    _setRewardedTime(DeviceClock::UtcNow());
    UpdateState();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::BuySomethingControl, "BuySomethingControl");
