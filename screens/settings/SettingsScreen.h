#pragma once
// The settings pop-up the HUD's settings and pause buttons open. In the mode Pause it shows the same
// panel under the title "pause_key" and holds the game's time while open (the time scale it found comes
// back on close). It switches music, sound effects and haptics (stored in the save and passed to the
// services at once), steps through the supported languages both ways (wrapping round), and shows the
// version. Tweens run on real time. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "screens/cloudsave/CloudSavesSocialButtonController.h"
#include "screens/shell/PausedGameScreen.h"
#include "services/localization/ILocalizationProvider.h"
#include "services/text/LocalizedTextModule.h"
#include "session/hud/SettingsScreenMode.h"
#include "ui/buttons/NimboButton.h"
#include "ui/controls/NimboToggle.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct SettingsScreenParameters {
    session::SettingsScreenMode Mode = session::SettingsScreenMode::Settings;
    // What the sign-in button switches; none leaves its clicks logged only.
    std::shared_ptr<ICloudSavesSwitch> CloudSaves;
};

class SettingsScreen : public ui::UIScreen<SettingsScreen, SettingsScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "Settings.SettingsScreen";
    static constexpr const char* kSettingsTitleKey = "settings_key";
    static constexpr const char* kPauseTitleKey = "pause_key";
    static constexpr float kAnimationTime = 0.3f;

    // The index the language buttons go to from `current` (-1 when it is not in the list) by `direction`:
    // below 0 wraps to the last, past the end to the first.
    static int NextLanguageIndex(int current, int direction, int count);
    // The ISO 639-2 name the flag sprites are named by ("eng"); the two-letter name where none is known.
    static std::string ThreeLetterLanguageName(const CultureInfo& culture);
    static constexpr const char* kSocialIdKey = "social_id_key";
    static constexpr const char* kIdCopiedMessage = "Your ID was copied to the clipboard!";
    static constexpr const char* kIdCopiedKey = "social_id_copied_key";
    // The player's id for display: without "T:_", and at most 10 characters when short.
    static std::string TrimUserId(const std::string& id, bool shortId);
    // The player's id as the switch gives it, trimmed; empty without one.
    std::string GetUserId(bool shortId) const;
    void CopyUserId();
    // Only http and https addresses with a host are opened; anything else from the (remotely
    // configurable) settings is refused.
    static bool IsWebLink(const std::string& url);
    // Opens a web link, or logs why it does not.
    static bool OpenLink(const std::string& url);

    void ChangeLanguage(int direction);
    // Any change of the culture while the screen is open: the flag and the id's text follow it.
    void OnLanguageChanged();
    // Whether a privacy-consent rule applies to the player, as the publisher kit answers (no answer:
    // false).
    static bool IsGdprApplicable();
    static bool IsIapEnabled();
    // Lays the panel out again: the canvases updated, every layout group rebuilt.
    void UpdateLayout();
    void OpenPrivacyPolicy();
    void Close(ui::NoValue result = {}) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // ---- what the screen shows ----
    session::SettingsScreenMode Mode() const { return _params.Mode; }
    std::string TitleKey() const { return _title ? _title->Key() : std::string(); }
    std::string VersionText() const { return _version ? _version->GetText() : std::string(); }
    // The still picture of the world behind the pause (pause mode only).
    PausedGameScreen* PausedGame() const { return _pausedGame.Get(); }
    const Sprite* LanguageIcon() const { return _languageIcon ? _languageIcon->GetSprite().get() : nullptr; }
    bool IsClosing() const { return _closing; }
    std::string IdText() const { return _idText ? _idText->GetText() : std::string(); }
    CloudSavesSocialButtonController* SocialButton() const { return _socialButton.Get(); }
    bool IsCopyIdShown() const { return _copyIdButton && _copyIdButton->GetGameObject().ActiveSelf(); }
    Button* CopyIdButton() const { return _copyIdButton.Get(); }
    bool IsSignInShown() const { return _socialButton && _socialButton->GetGameObject().ActiveSelf(); }
    bool IsSeparatorShown() const { return _socialButtonSeparator && _socialButtonSeparator->ActiveSelf(); }
    bool IsGdprShown() const { return _gdprButton && _gdprButton->GetGameObject().ActiveSelf(); }
    ui::NimboButton* GdprButton() const { return _gdprButton.Get(); }
    ui::NimboButton* PrivacyPolicyButton() const { return _privacyPolicyButton.Get(); }
    // The panel is filled (once the scene has loaded).
    bool IsSetUp() const { return _setUp; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateLanguageIcon();
    void OnMusicToggle(bool on);
    void OnSfxToggle(bool on);
    void OnHapticToggle(bool on);
    void UnsubscribeLanguage();
    void SetAuthenticated();
    void SetNotAuthenticated();
    void OnCloudSavesStatusChanged(bool signedIn);
    void ShowUserId();

    Ref<Image> _shade;
    Ref<Transform> _back;
    Ref<services::LocalizedTextModule> _title;
    Ref<ui::NimboButton> _closeButton;
    Ref<Button> _touchBlocker;
    std::vector<Ref<HorizontalOrVerticalLayoutGroup>> _layouts;
    Ref<ui::NimboToggle> _bgmToggle;
    Ref<ui::NimboToggle> _sfxToggle;
    Ref<ui::NimboToggle> _hapticToggle;
    Ref<ui::NimboButton> _nextLanguageButton;
    Ref<ui::NimboButton> _previousLanguageButton;
    Ref<Image> _languageIcon;
    std::vector<std::shared_ptr<Sprite>> _flagSprites;
    Ref<GameObject> _socialZone;
    Ref<ui::NimboButton> _facebookButton;
    Ref<ui::NimboButton> _discordButton;
    Ref<ui::NimboButton> _restorePurchasesButton;
    Ref<Button> _copyIdButton;
    Ref<Text> _idText;
    Ref<GameObject> _socialButtonSeparator;
    Ref<CloudSavesSocialButtonController> _socialButton;
    Ref<ui::NimboButton> _gdprButton;
    Ref<ui::NimboButton> _privacyPolicyButton;
    Ref<Text> _version;
    Ref<PausedGameScreen> _pausedGame;

    SettingsScreenParameters _params;
    float _cachedTimeScale = 1;
    bool _cachedTutorialVisible = false;
    bool _hadTutorial = false;
    std::vector<services::CultureRef> _supportedLanguages;
    bool _closing = false;
    bool _setUp = false;
    bool _languageSubscribed = false;
    SubscriptionId _languageChanged = 0;
    std::vector<std::pair<ui::NimboButton*, SubscriptionId>> _clicks;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _copyClick = 0;
    SubscriptionId _statusChanged = 0;

public:
    WF_SERIALIZABLE_DERIVED(SettingsScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_back),
                            WF_FIELD(_title), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_layouts), WF_FIELD(_bgmToggle), WF_FIELD(_sfxToggle),
                            WF_FIELD(_hapticToggle), WF_FIELD(_nextLanguageButton),
                            WF_FIELD(_previousLanguageButton), WF_FIELD(_languageIcon),
                            WF_FIELD(_flagSprites), WF_FIELD(_socialZone), WF_FIELD(_facebookButton),
                            WF_FIELD(_discordButton), WF_FIELD(_restorePurchasesButton),
                            WF_FIELD(_copyIdButton), WF_FIELD(_idText), WF_FIELD(_socialButtonSeparator),
                            WF_FIELD(_socialButton), WF_FIELD(_gdprButton), WF_FIELD(_privacyPolicyButton),
                            WF_FIELD(_version), WF_FIELD(_pausedGame))
};

}  // namespace wf::screens
