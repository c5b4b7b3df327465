#pragma once
// The loading screen's sign-in offer: a play button and the cloud-save sign-in button. It closes on play,
// or once a sign-in attempt has finished (whatever its outcome: the button's overlay has gone), with a
// 0.3 s fade; the back button does nothing. Tweens run on real time. Main thread.

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "screens/cloudsave/CloudSavesSocialButtonController.h"
#include "screens/quests/QuestScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct LoadingLoginParameters {
    std::shared_ptr<ICloudSavesSwitch> CloudSaves;
};

class LoadingLoginScreen : public ui::UIScreen<LoadingLoginScreen, LoadingLoginParameters>,
                           public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "CloudSave.LoadingLoginScreen";
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;

    // The play button's close: the root fades out over 0.3 s, then the screen closes.
    void Close();
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    CloudSavesSocialButtonController* LoginButton() const { return _loginButton.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _playButton;
    Ref<CloudSavesSocialButtonController> _loginButton;
    bool _closing = false;
    bool _fading = false;
    SubscriptionId _playClick = 0;
    SubscriptionId _overlayClosed = 0;

public:
    WF_SERIALIZABLE_DERIVED(LoadingLoginScreen, ui::UIScreenBase, WF_FIELD(_playButton),
                            WF_FIELD(_loginButton))
};

}  // namespace wf::screens
