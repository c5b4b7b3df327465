#pragma once
// The level-failed screen: restart, or skip the level after a rewarded video; either may be followed by
// an interstitial. It always closes after a restart or a watched skip; a skip video left early leaves it
// open. Main thread; tweens on real time with the screen as id.

#include <cstdint>
#include <string_view>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "services/ads/AdsTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct FailScreenInput {
    bool ShowSkipButton = false;
    bool ShowInterstitial = true;
};

enum class FailResultCode : std::int32_t { Restart = 0, Skip = 1 };

struct FailScreenOutput {
    FailResultCode ResultCode = FailResultCode::Restart;
};

class FailScreen : public ui::UIScreen<FailScreen, FailScreenInput, FailScreenOutput> {
public:
    static constexpr std::string_view kTypeName = "Shell.FailScreen";
    static constexpr const char* kSkipPlacement = "ad_rewarded_skip_level";
    static constexpr const char* kInterstitialPlacement = "ad_interstitial_result";

    // The shade's fade on closing: longer when the skip button shrinks first.
    static float CloseShadeTime(bool skipShown) { return (skipShown ? 0.2f : 0.1f) + 0.5f; }

    void OnRestartButtonClicked();
    void OnAdImpressionCompleted(const services::IAdsImpressionResult& result);
    // The first close wins.
    void Close(Result result) override;

    const FailScreenInput& Input() const { return _params; }
    bool IsSkipShown() const;
    bool IsClosing() const { return _closing; }
    ui::NimboButton* RestartButton() const { return _restartButton.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void InternalClose(Result result, float delay);

    Ref<CanvasGroup> _rootGroup;
    Ref<CanvasGroup> _shade;
    Ref<Transform> _textHolder;
    Ref<Text> _text;
    Ref<ui::NimboButton> _restartButton;
    Ref<ui::RewardedVideoButtonModule> _skipButton;

    FailScreenInput _params;
    bool _closing = false;
    bool _leaving = false;
    SubscriptionId _restartClick = 0;
    SubscriptionId _skipWatched = 0;

public:
    WF_SERIALIZABLE_DERIVED(FailScreen, ui::UIScreenBase, WF_FIELD(_rootGroup), WF_FIELD(_shade),
                            WF_FIELD(_textHolder), WF_FIELD(_text), WF_FIELD(_restartButton),
                            WF_FIELD(_skipButton))
};

}  // namespace wf::screens
