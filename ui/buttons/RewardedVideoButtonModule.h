#pragma once
// A button that shows a rewarded video ad. While enabled and active it asks the ads service every 0.5 s
// of real time (the first time at once) whether a video is available for its placement, and makes the
// button interactable and shows the ready view only while one is; a click shows the video, pausing the
// checks until the ads service reports the impression's result.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "services/ads/AdsTypes.h"
#include "services/text/ComponentModule.h"
#include "ui/buttons/NimboButton.h"

namespace wf::ui {

class RewardedVideoButtonModule : public services::ComponentModule<NimboButton> {
public:
    // Seconds of real time between two availability checks.
    static constexpr float StatusUpdaterInterval = 0.5f;

    RewardedVideoButtonModule() : RewardedVideoButtonModule("wf::ui::RewardedVideoButtonModule") {}

    NimboButton* Button() const { return MainComponent(); }
    // The result of the last availability check.
    bool IsAdsAvailable() const { return _isAdsAvailable; }
    // From the click that shows its video until the ads service answers: the video covers the game.
    bool IsVideoPlaying() const { return _videoPlaying; }
    const std::string& AdsPlacement() const { return _adsPlacement; }
    // A new placement restarts the checks when they are running (a stopped updater stays stopped).
    void SetAdsPlacement(const std::string& placement);
    // Whether the availability routine runs.
    bool IsStatusUpdaterRunning() const { return _adsStatusUpdaterRoutine.IsRunning(); }

    // Designer data for a module built in code.
    void SetViews(GameObject* adsLoadingView, GameObject* adsReadyView);

    // Button interactable, ready view shown and loading view hidden exactly while an ad is available.
    virtual void UpdateView();

    Event<RewardedVideoButtonModule&> AdsImpressionStarting;
    Event<RewardedVideoButtonModule&, const services::IAdsImpressionResult&> AdImpressionCompleted;
    // The second argument: the reward was earned.
    Event<RewardedVideoButtonModule&, bool> AdImpressionComplete;

protected:
    explicit RewardedVideoButtonModule(std::string moduleTypeName);

    // Binds the button, handles its clicks, starts the checks and updates the view.
    void OnEnable() override;
    // Stops handling clicks and stops the checks.
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    virtual void OnButtonClicked();
    virtual void OnAdsImpressionStarting();
    virtual void OnAdImpressionComplete(const services::IAdsImpressionResult& result);

    void StartAdsStatusUpdater();
    void StopAdsStatusUpdater();

private:
    Routine AdsStatusUpdater();

    Ref<GameObject> _adsLoadingView;
    Ref<GameObject> _adsReadyView;
    bool _isAdsAvailable = false;
    bool _videoPlaying = false;
    std::string _adsPlacement;
    RoutineHandle _adsStatusUpdaterRoutine;
    Ref<NimboButton> _subscribedButton;
    SubscriptionId _clickSubscription = 0;

    WF_SERIALIZABLE(RewardedVideoButtonModule, WF_FIELD(_adsLoadingView), WF_FIELD(_adsReadyView),
                    WF_FIELD(_adsPlacement))
};

// An old name of RewardedVideoButtonModule, kept so that documents naming it still load.
class RewardedVideoNimboButtonModule : public RewardedVideoButtonModule {
public:
    RewardedVideoNimboButtonModule() : RewardedVideoButtonModule("wf::ui::RewardedVideoNimboButtonModule") {}

private:
    WF_SERIALIZABLE_DERIVED(RewardedVideoNimboButtonModule, RewardedVideoButtonModule)
};

}  // namespace wf::ui
