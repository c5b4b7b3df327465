/*
 * A routine polls the ads service and stores the answer, which decides the button's and views'
 * state and whether a click counts. A click stops the polling, raises the starting event and asks
 * for the video; the result callback restarts the polling and then raises the completion events.
 * Enabling and disabling pair the click subscription with the routine.
 */
#include "ui/buttons/RewardedVideoButtonModule.h"

#include "engine/scene/ComponentRegistration.h"
#include "services/ads/AdsService.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::ui {

namespace {

std::shared_ptr<services::IAdsService> Ads() {
    return detail::ServiceOrNull<services::AdsService, services::IAdsService>();
}

}  // namespace

RewardedVideoButtonModule::RewardedVideoButtonModule(std::string moduleTypeName)
    : ComponentModule<NimboButton>(std::move(moduleTypeName), "wf::ui::NimboButton") {}

void RewardedVideoButtonModule::SetAdsPlacement(const std::string& placement) {
    if (placement == _adsPlacement) return;
    _adsPlacement = placement;
    // Restarting checks the new placement at once instead of after the rest of the 0.5 s wait.
    if (_adsStatusUpdaterRoutine.IsRunning()) {
        StopAdsStatusUpdater();
        StartAdsStatusUpdater();
    }
}

void RewardedVideoButtonModule::SetViews(GameObject* adsLoadingView, GameObject* adsReadyView) {
    _adsLoadingView.Reset(adsLoadingView);
    _adsReadyView.Reset(adsReadyView);
}

void RewardedVideoButtonModule::UpdateView() {
    if (NimboButton* button = Button()) button->SetInteractable(_isAdsAvailable);
    if (GameObject* ready = _adsReadyView.Get()) ready->SetActive(_isAdsAvailable);
    if (GameObject* loading = _adsLoadingView.Get()) loading->SetActive(!_isAdsAvailable);
}

void RewardedVideoButtonModule::OnEnable() {
    ComponentModule<NimboButton>::OnEnable();
    if (NimboButton* button = Button()) {
        _clickSubscription = button->AddOnClick([this] { OnButtonClicked(); });
        // The button is remembered apart from Button(), so that OnDisable unsubscribes from the
        // very one subscribed to, even if the binding has changed since.
        _subscribedButton.Reset(button);
    }
    StartAdsStatusUpdater();
    // The routine updates the view only on a change. If the first check finds no ad, false stays
    // false, and without this call the button would keep its designer state.
    UpdateView();
}

void RewardedVideoButtonModule::OnDisable() {
    if (NimboButton* button = _subscribedButton.Get()) button->RemoveOnClick(_clickSubscription);
    _subscribedButton.Reset();
    _clickSubscription = 0;
    StopAdsStatusUpdater();
}

void RewardedVideoButtonModule::StartAdsStatusUpdater() {
    // At most one routine runs, and none starts on an object that is inactive or being destroyed;
    // the result callback can arrive in either state.
    if (IsDestroyRequested() || _adsStatusUpdaterRoutine.IsRunning()) return;
    if (!gameObject() || !GetGameObject().ActiveInHierarchy()) return;
    _adsStatusUpdaterRoutine = StartRoutine(AdsStatusUpdater());
}

void RewardedVideoButtonModule::StopAdsStatusUpdater() {
    if (_adsStatusUpdaterRoutine.IsRunning()) StopRoutine(_adsStatusUpdaterRoutine);
    _adsStatusUpdaterRoutine = RoutineHandle();
}

Routine RewardedVideoButtonModule::AdsStatusUpdater() {
    while (true) {
        const bool previous = _isAdsAvailable;
        auto ads = Ads();
        _isAdsAvailable = ads && ads->IsRewardedVideoAvailable(_adsPlacement);
        if (_isAdsAvailable != previous) UpdateView();
        co_await WaitForSecondsRealtime{StatusUpdaterInterval};
    }
}

void RewardedVideoButtonModule::OnButtonClicked() {
    if (!_isAdsAvailable) return;
    // Stopped before the event, so no check can alter the view while the video is shown.
    StopAdsStatusUpdater();
    OnAdsImpressionStarting();

    // The ads service may answer after this module is gone; then nobody is left to tell.
    Ref<RewardedVideoButtonModule> self(this);
    auto onResult = [self](const services::IAdsImpressionResult& result) {
        RewardedVideoButtonModule* module = self.Get();
        if (!module) return;
        // State is settled before subscribers hear of the result: a handler already sees the video
        // as over.
        module->_videoPlaying = false;
        module->StartAdsStatusUpdater();
        module->OnAdImpressionComplete(result);
    };
    // Set before the request, because a result delivered within the call would otherwise be
    // overwritten and leave the flag true.
    _videoPlaying = true;
    if (auto ads = Ads())
        ads->ShowRewardedVideo(_adsPlacement, onResult);
    else
        onResult(services::AdsImpressionResult(services::AdsImpressionResultCode::AdsNotAvailable));
}

void RewardedVideoButtonModule::OnAdsImpressionStarting() {
    AdsImpressionStarting.Invoke(*this);
}

void RewardedVideoButtonModule::OnAdImpressionComplete(const services::IAdsImpressionResult& result) {
    // The full result goes out first, then the plain earned-or-not event.
    AdImpressionCompleted.Invoke(*this, result);
    AdImpressionComplete.Invoke(*this, result.IsWatched());
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::RewardedVideoButtonModule, "RewardedVideoButtonModule");

WF_COMPONENT(wf::ui::RewardedVideoNimboButtonModule, "RewardedVideoNimboButtonModule");
