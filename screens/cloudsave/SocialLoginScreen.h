#pragma once
// The pop-up that offers the cloud-save sign-in after a save's first purchase. It closes once a sign-in
// attempt has finished (whatever its outcome: the button's overlay has gone) or on its close button; the
// back button does nothing. Tweens run on real time. Main thread.

#include <memory>
#include <string_view>

#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "screens/cloudsave/CloudSavesSocialButtonController.h"
#include "store/fulfilment/PurchaseFulfilment.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct SocialLoginParameters {
    std::shared_ptr<ICloudSavesSwitch> CloudSaves;
};

class SocialLoginScreen : public ui::UIScreen<SocialLoginScreen, SocialLoginParameters> {
public:
    static constexpr std::string_view kTypeName = "CloudSave.SocialLoginScreen";
    static constexpr float kAnimationTime = 0.3f;

    void Close(ui::NoValue result = {}) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    CloudSavesSocialButtonController* SocialButton() const { return _socialButton.Get(); }
    bool IsClosing() const { return _closing; }
    // The button is set up (once the scene has loaded).
    bool IsSetUp() const { return _setUp; }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<Transform> _back;
    Ref<CloudSavesSocialButtonController> _socialButton;
    Ref<Button> _closeButton;

    bool _closing = false;
    bool _setUp = false;
    SubscriptionId _overlayClosed = 0;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(SocialLoginScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_back),
                            WF_FIELD(_socialButton), WF_FIELD(_closeButton))
};

// The first purchase's sign-in offer: the pop-up after the delay, over the game's cloud saves.
class SocialLoginScreenOpener final : public store::IFirstPurchaseLogin {
public:
    explicit SocialLoginScreenOpener(std::shared_ptr<ICloudSavesSwitch> cloudSaves)
        : _cloudSaves(std::move(cloudSaves)) {}
    void ShowAfter(float delaySeconds) override;

private:
    std::shared_ptr<ICloudSavesSwitch> _cloudSaves;
};

}  // namespace wf::screens
