#pragma once
// The cloud-save sign-in button the settings and the login screens embed. A click signs in (the platform's
// social sign-in, then the game server) or out, as the save's cloud flag says, behind the loading
// overlay; a failed sign-in shows "Failed to authenticate." for a second and changes nothing. The caption
// follows the signed-in state and the language, and a small info button pops a hint about signing in
// (0.3 s in, 3 s shown, 0.2 s out on game time; a tap while it is shown keeps it 3 s longer). The owner
// hears the outcome: CloudSavesStatusChanged after a sign-in or sign-out, OverlayClosed once the overlay
// has gone after either (also after a failure). Main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButton.h"
#include "ui/controls/LoadingIndicators.h"

namespace wf::screens {

// The game's switch of cloud saves (sign-in and game-server login, or sign-out); the composition root
// hands it over.
class ICloudSavesSwitch {
public:
    virtual ~ICloudSavesSwitch() = default;
    // done(true) once signed in, done(false) when any step failed.
    virtual void EnableCloudSaves(std::function<void(bool)> done) = 0;
    virtual void DisableCloudSaves(std::function<void()> done) = 0;
    // The player's id as the settings show it (the game-server account's or the platform's), untrimmed;
    // empty without one.
    virtual std::string UserId() const = 0;
};

// A one-second hint through the registered alerts; logged when there is none.
void ShowHint(const std::string& message, const std::string& key);

class CloudSavesSocialButtonController : public Component {
public:
    static constexpr const char* PlayServicesInKey = "play_services_in_key";
    static constexpr const char* PlayServicesOutKey = "play_services_out_key";
    static constexpr const char* GameCenterInKey = "game_center_in_key";
    static constexpr const char* GameCenterOutKey = "game_center_out_key";
    static constexpr const char* kAuthFailedMessage = "Failed to authenticate.";
    static constexpr const char* kAuthFailedKey = "auth_failed_key";
    static constexpr float kHintGrowTime = 0.3f;
    static constexpr float kHintWaitTime = 3.0f;
    static constexpr float kHintShrinkTime = 0.2f;

    Event<bool> CloudSavesStatusChanged;
    Event<> OverlayClosed;

    // Binds the buttons and applies the look of the save's cloud flag. Without a switch a click only logs.
    void Init(std::shared_ptr<ICloudSavesSwitch> cloudSaves);
    void SetAuthenticated();
    void SetNotAuthenticated();
    void OnSocialButtonClick();
    void OnLoginInfoButtonClick();

    // ---- what the button shows ----
    std::string Caption() const { return _socialButtonText ? _socialButtonText->GetText() : std::string(); }
    bool IsInfoButtonShown() const;
    bool IsHintShown() const;
    bool IsHintWaiting() const { return _isHintWaiting; }

    // Designer data for a button built in code.
    void Setup(ui::NimboButton* button, Text* caption, ui::NimboButton* infoButton, Transform* infoPopup,
               ui::OverlayLoadingController* overlay);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ApplyLook();
    void HideOverlay();
    void StartHideStep();

    Ref<ui::NimboButton> _button;
    Ref<Image> _gameCenterIcon;
    Ref<Image> _playServicesIcon;
    Ref<Text> _socialButtonText;
    bool _changeText = true;
    Ref<ui::NimboButton> _loginInfoButton;
    Ref<Transform> _loginInfoPopup;
    bool _showLoginInfoButton = true;
    Ref<ui::OverlayLoadingController> _loadingOverlay;
    bool _isHintActive = false;
    bool _isHintWaiting = false;

    std::shared_ptr<ICloudSavesSwitch> _cloudSaves;
    bool _initialized = false;
    SubscriptionId _click = 0;
    SubscriptionId _infoClick = 0;
    SubscriptionId _cultureChanged = 0;
    bool _cultureSubscribed = false;

public:
    WF_SERIALIZABLE(CloudSavesSocialButtonController, WF_FIELD(_button), WF_FIELD(_gameCenterIcon),
                    WF_FIELD(_playServicesIcon), WF_FIELD(_socialButtonText), WF_FIELD(_changeText),
                    WF_FIELD(_loginInfoButton), WF_FIELD(_loginInfoPopup), WF_FIELD(_showLoginInfoButton),
                    WF_FIELD(_loadingOverlay))
};

}  // namespace wf::screens
