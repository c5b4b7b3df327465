/*
 * Fills the settings panel, wires its controls to the save and the services, and puts back what it
 * changed in the game when it goes. Awake connects the buttons that need no parameters; OnLoaded
 * fills in what depends on the mode, the settings and the services, then plays the show animation.
 * Close plays the hide animation and restores the time scale and the tutorial only at its end,
 * before the base screen closes. OnDestroy cuts the remaining subscriptions. Input stays off
 * during both animations, and _closing keeps the show animation's end from turning it back on once
 * closing has begun.
 */
#include "screens/settings/SettingsScreen.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <string_view>
#include <utility>

#include "app/core/BuildInfo.h"
#include "app/core/ServiceSingleton.h"
#include "app/save/NimboGameSaveData.h"
#include "devconsole/shell/InternalResources.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Browser.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "missions/tutorial/TutorialController.h"
#include "online/time/TimeUtils.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/CorvKitPrivacy.h"
#include "services/audio/IAudioService.h"
#include "services/haptics/IHapticService.h"
#include "services/localization/LocalizationService.h"
#include "settings/CloudSaveSettings.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/SocialSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

// Takes null, so an optional object such as _socialZone.Get() can be passed as it is. For a
// button, callers test the button first, because they must go through it to reach its object.
void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Turns a failed service lookup into null, so the panel works without audio: OnLoaded then shows
// the toggles as on, and the toggle handlers still write the save. The pointer owns nothing;
// callers fetch it for each use and do not keep it.
services::IAudioService* Audio() {
    try {
        return app::ServiceSingleton<services::IAudioService>::Instance().get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Works like Audio(): null when the lookup throws, and the haptics toggle then starts as on.
services::IHapticService* Haptics() {
    try {
        return app::ServiceSingleton<services::IHapticService>::Instance().get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// With 3 languages, 2 going forward gives 3 and wraps to 0, and 0 going back gives -1 and wraps to
// 2. An unlisted current one enters at the first going forward, at the last going back. A longer
// step is not carried over the end: with 4 languages, 3 plus 2 gives 0, not 1. The result is -1
// only for an empty list.
int SettingsScreen::NextLanguageIndex(int current, int direction, int count) {
    if (count <= 0) return -1;
    int index = current + direction;
    if (current < 0) index = direction > 0 ? 0 : count - 1;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

// UpdateLanguageIcon compares the result with the sprite names exactly. A language outside the
// table keeps its two letters, so "sv" stays "sv" and its flag would have to bear that name.
std::string SettingsScreen::ThreeLetterLanguageName(const CultureInfo& culture) {
    static const std::map<std::string, std::string> names = {
        {"en", "eng"}, {"ru", "rus"}, {"de", "deu"}, {"fr", "fra"}, {"es", "spa"}, {"pt", "por"},
        {"it", "ita"}, {"tr", "tur"}, {"ja", "jpn"}, {"ko", "kor"}, {"zh", "zho"}, {"pl", "pol"},
        {"uk", "ukr"}, {"nl", "nld"}, {"ar", "ara"}, {"id", "ind"}, {"th", "tha"}, {"vi", "vie"}};
    const std::string two = culture.TwoLetterISOLanguageName();
    auto it = names.find(two);
    return it == names.end() ? two : it->second;
}

void SettingsScreen::Awake() {
    // Skips a button the panel lacks and records each subscription in _clicks, from which
    // OnDestroy removes it.
    auto bind = [this](ui::NimboButton* button, std::function<void()> handler) {
        if (button) _clicks.emplace_back(button, button->AddOnClick(std::move(handler)));
    };
    bind(_closeButton.Get(), [this] { Close(); });
    bind(_nextLanguageButton.Get(), [this] { ChangeLanguage(1); });
    bind(_previousLanguageButton.Get(), [this] { ChangeLanguage(-1); });
    bind(_privacyPolicyButton.Get(), [this] { OpenPrivacyPolicy(); });
    bind(_gdprButton.Get(), [this] {
        // Hidden before the consent is revoked, so it cannot be pressed twice; nothing shows it
        // again while this panel is open.
        if (_gdprButton) SetShown(&_gdprButton->GetGameObject(), false);
        platform::CorvKit::RevokePrivacyConsent();
    });
    // A failure is logged here, so the exception does not travel out into the button's click
    // event.
    bind(_restorePurchasesButton.Get(), [] {
        try {
            store::IapServiceHelper::RestorePurchases(store::IapService::Instance(), {});
        } catch (const std::exception& e) {
            Debug::LogError(std::string("SettingsScreen: purchases cannot be restored: ") + e.what());
        }
    });
    if (_touchBlocker)
        _blockerClick = _touchBlocker->onClick.Subscribe([this] {
            // Switched off first, so further taps on the blocker during the hide animation do
            // nothing.
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        });
}

void SettingsScreen::OnLoaded(Parameters parameters) {
    _params = parameters;
    if (_version) _version->SetText(app::BuildInfo::FormatedVersion());

    services::LocalizationService& localization = services::LocalizationService::Instance();
    // The handler holds `this` inside an event of the shared localization service, so it must be
    // removed before the screen is gone; UnsubscribeLanguage does that.
    _languageChanged = localization.ChangedCurrentCulture.Subscribe([this] { OnLanguageChanged(); });
    _languageSubscribed = true;
    // If the service is not ready, the list stays empty for this opening and the language buttons
    // do nothing.
    if (localization.IsReady()) _supportedLanguages = localization.GetSupportedCultures();
    UpdateLanguageIcon();

    services::IAudioService* audio = Audio();
    services::IHapticService* haptics = Haptics();
    if (_bgmToggle) {
        // The service stores "muted" while the toggle shows "on", hence the negation. The handler
        // is subscribed only after InitWith, so setting the first value cannot write to the save.
        _bgmToggle->InitWith(audio ? !audio->MuteMusic() : true);
        _bgmToggle->onValueChanged.Subscribe([this](bool on) { OnMusicToggle(on); });
    }
    if (_sfxToggle) {
        _sfxToggle->InitWith(audio ? !audio->MuteSfx() : true);
        _sfxToggle->onValueChanged.Subscribe([this](bool on) { OnSfxToggle(on); });
    }
    if (_hapticToggle) {
        _hapticToggle->InitWith(haptics ? haptics->IsEnabled() : true);
        _hapticToggle->onValueChanged.Subscribe([this](bool on) { OnHapticToggle(on); });
    }

    const bool pause = _params.Mode == session::SettingsScreenMode::Pause;
    if (_title) _title->SetKey(pause ? kPauseTitleKey : kSettingsTitleKey, true);
    if (pause) {
        // Must be read before the scale is set to 0; read afterwards, it would be 0 and Close
        // would leave the game standing still.
        _cachedTimeScale = Time::TimeScale();
        if (_pausedGame) _pausedGame->Enable(true);
        Time::SetTimeScale(0);
        if (_restorePurchasesButton) SetShown(&_restorePurchasesButton->GetGameObject(), false);
        if (_gdprButton) SetShown(&_gdprButton->GetGameObject(), false);
    } else {
        if (_restorePurchasesButton) SetShown(&_restorePurchasesButton->GetGameObject(), IsIapEnabled());
        if (_gdprButton) SetShown(&_gdprButton->GetGameObject(), IsGdprApplicable());
    }

    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Missing settings count as social links switched off, and the same goes for cloud saves
    // below.
    const bool social = gameSettings && gameSettings->Social().IsSocialEnabled();
    SetShown(_socialZone.Get(), social);
    if (social) {
        // Each link is read once here and captured by value. It is checked by OpenLink only on the
        // click, so a bad link still shows its button.
        for (auto [button, link] : {std::pair{_facebookButton.Get(), gameSettings->Social().FacebookLink()},
                                    std::pair{_discordButton.Get(), gameSettings->Social().DiscordLink()}})
            if (button) _clicks.emplace_back(button, button->AddOnClick([link] { OpenLink(link); }));
    }
    const bool cloudSaves = gameSettings && gameSettings->CloudSaveSettings().IsEnabled();
    if (cloudSaves) {
        if (_socialButton) {
            _socialButton->Init(_params.CloudSaves);
            _statusChanged = _socialButton->CloudSavesStatusChanged.Subscribe(
                [this](bool signedIn) { OnCloudSavesStatusChanged(signedIn); });
        }
        auto core = storage::SaveGroup<storage::SaveCoreMembers>();
        // The starting state comes from the save; after that the status event drives the same two
        // methods. A missing save group counts as not signed in.
        if (core && core->IsCloudSaveActivated())
            SetAuthenticated();
        else
            SetNotAuthenticated();
        if (_copyIdButton) _copyClick = _copyIdButton->onClick.Subscribe([this] { CopyUserId(); });
    } else {
        if (_socialButton) SetShown(&_socialButton->GetGameObject(), false);
        if (_copyIdButton) SetShown(&_copyIdButton->GetGameObject(), false);
        SetShown(_socialButtonSeparator.Get(), false);
    }

    // Remembers whether the tutorial was visible before hiding it, so that Close does not reveal
    // one that was hidden already. _hadTutorial stays false without a tutorial, and Close then
    // leaves alone one that appears later.
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) {
        _hadTutorial = true;
        _cachedTutorialVisible = tutorial->Visible();
        tutorial->SetVisible(false);
    }

    _setUp = true;
    UIScreen::OnLoaded(parameters);
    // Input stays off until the show animation has ended.
    SetInteractable(false);
    UpdateLayout();
    Ref<SettingsScreen> self(this);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), RootCanvasGroup(), _back.Get(),
                                         kAnimationTime, [self] {
                                             // The animation may end after the screen is gone or
                                             // after Close has begun. Without the _closing check,
                                             // it could turn input back on in the middle of
                                             // hiding.
                                             if (self && !self->_closing) self->SetInteractable(true);
                                         });
}

// Finds the current culture in the supported list and steps from there: with 5 languages and the
// last one current, going forward gives index 5, which wraps to 0. A culture that is not listed
// passes -1 on to NextLanguageIndex.
void SettingsScreen::ChangeLanguage(int direction) {
    if (_supportedLanguages.empty()) return;
    services::LocalizationService& localization = services::LocalizationService::Instance();
    const services::CultureRef current = localization.CurrentCulture();
    auto it = std::find(_supportedLanguages.begin(), _supportedLanguages.end(), current);
    const int index =
        it == _supportedLanguages.end() ? -1 : static_cast<int>(it - _supportedLanguages.begin());
    const int next = NextLanguageIndex(index, direction, static_cast<int>(_supportedLanguages.size()));
    if (next < 0) return;
    localization.SetCurrentCulture(_supportedLanguages[next]);
    UpdateLanguageIcon();
}

// The id's text comes from a localized pattern, so it has to be built again along with the flag.
void SettingsScreen::OnLanguageChanged() {
    UpdateLanguageIcon();
    ShowUserId();
}

bool SettingsScreen::IsGdprApplicable() {
    return platform::CorvKit::IsPrivacyConsentApplicable().value_or(false);
}

bool SettingsScreen::IsIapEnabled() {
    return settings::CorvKitApp::purchasesEnabled;
}

void SettingsScreen::OpenPrivacyPolicy() {
    OpenLink(platform::CorvKitPrivacyPolicyUrl());
}

void SettingsScreen::UpdateLayout() {
    Canvas::ForceUpdateCanvases();
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    for (const Ref<HorizontalOrVerticalLayoutGroup>& layout : _layouts) {
        if (!layout) continue;
        // Switching a group off and on sets its layout going again. Each listed group ends up
        // enabled, whatever its state was before.
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
}

// Empty sprite entries are skipped and the first one with a matching name wins.
void SettingsScreen::UpdateLanguageIcon() {
    if (!_languageIcon) return;
    const services::CultureRef current = services::LocalizationService::Instance().CurrentCulture();
    std::shared_ptr<Sprite> flag;
    if (current) {
        const std::string name = ThreeLetterLanguageName(*current);
        for (const std::shared_ptr<Sprite>& sprite : _flagSprites)
            if (sprite && sprite->Name() == name) {
                flag = sprite;
                break;
            }
    }
    // Set even when no flag was found: the null sprite then replaces the previous language's flag,
    // which would otherwise stay and be wrong.
    _languageIcon->SetSprite(flag);
}

// The lower-case copy serves only to match the scheme; the host is cut from the original, where
// the offsets are the same. The host ends at the first slash, question mark or hash, or at the end
// of the text. A slash right after the scheme gives hostEnd 0, an empty host and a refusal.
bool SettingsScreen::IsWebLink(const std::string& url) {
    std::string lower = url;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (!lower.starts_with(scheme)) continue;
        const std::string rest = url.substr(scheme.size());
        const std::size_t hostEnd = rest.find_first_of("/?#");
        const std::string host = rest.substr(0, hostEnd);
        if (host.empty()) return false;
        // Checks the whole address, not just the host, for spaces, control characters and
        // backslashes. The unsigned type matters: as negative signed chars, bytes from 0x80 up
        // would pass for control characters and be refused.
        return std::none_of(url.begin(), url.end(),
                            [](unsigned char c) { return c <= 0x20 || c == 0x7F || c == '\\'; });
    }
    return false;
}

// The social buttons and the privacy policy all open their pages through this check.
bool SettingsScreen::OpenLink(const std::string& url) {
    if (!IsWebLink(url)) {
        Debug::LogError("SettingsScreen: the link '" + url + "' is not a web address; it is not opened.");
        return false;
    }
    Browser::OpenURL(url);
    return true;
}

std::string SettingsScreen::TrimUserId(const std::string& id, bool shortId) {
    return shortId ? online::SocialUtilities::TrimShortSocialID(id)
                   : online::SocialUtilities::TrimSocialID(id);
}

// Without a switch, or with an empty id, the result is empty and nothing is passed on to be
// trimmed.
std::string SettingsScreen::GetUserId(bool shortId) const {
    const std::string id = _params.CloudSaves ? _params.CloudSaves->UserId() : std::string();
    return id.empty() ? std::string() : TrimUserId(id, shortId);
}

// Puts the short id into the localized pattern. When the service is not ready, lacks the key or
// throws, the bare id is shown instead, so a text problem never hides the id.
void SettingsScreen::ShowUserId() {
    if (!_idText) return;
    const std::string id = GetUserId(true);
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.IsReady() && localization.HasLocalizedString(kSocialIdKey)) {
            _idText->SetText(localization.GetLocalizedString(kSocialIdKey, FormatArg(id)));
            return;
        }
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("SettingsScreen: the id's text: ") + e.what());
    }
    _idText->SetText(id);
}

void SettingsScreen::SetAuthenticated() {
    ShowUserId();
    if (_copyIdButton) SetShown(&_copyIdButton->GetGameObject(), true);
}

void SettingsScreen::SetNotAuthenticated() {
    if (_copyIdButton) SetShown(&_copyIdButton->GetGameObject(), false);
}

void SettingsScreen::OnCloudSavesStatusChanged(bool signedIn) {
    if (signedIn)
        SetAuthenticated();
    else
        SetNotAuthenticated();
    // Showing or hiding the copy button changes what the panel holds, so it is laid out again.
    // OnLoaded sets the same state before its own UpdateLayout call and needs no extra one.
    UpdateLayout();
}

// Copies the id in its long form, while the panel shows the short one.
void SettingsScreen::CopyUserId() {
    devconsole::ConsoleUtils::SetClipboard(GetUserId(false));
    ShowHint(kIdCopiedMessage, kIdCopiedKey);
}

// On means not muted, so both targets get the negated value. Save and service are independent: the
// choice is stored even without an audio service, and still applied without a save group.
void SettingsScreen::OnMusicToggle(bool on) {
    if (auto save = storage::SaveGroup<app::NimboGameSaveData>()) save->SetMuteMusic(!on);
    if (services::IAudioService* audio = Audio()) audio->SetMuteMusic(!on);
}

void SettingsScreen::OnSfxToggle(bool on) {
    if (auto save = storage::SaveGroup<app::NimboGameSaveData>()) save->SetMuteSfx(!on);
    if (services::IAudioService* audio = Audio()) audio->SetMuteSfx(!on);
}

// No negation here, since both the save and the service hold "enabled".
void SettingsScreen::OnHapticToggle(bool on) {
    if (auto save = storage::SaveGroup<app::NimboGameSaveData>()) save->SetIsHapticEnabled(on);
    if (services::IHapticService* haptics = Haptics()) haptics->SetIsEnabled(on);
}

// Closes only while both the screen and its root group accept input; a missing root group does not
// stand in the way. Otherwise, as during the animations, the press is suppressed.
void SettingsScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    CanvasGroup* root = RootCanvasGroup();
    if (Interactable() && (!root || root->Interactable()))
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Close and OnDestroy both call this, so the flag makes the second call do nothing. It also keeps
// a screen that was never loaded from touching the localization service.
void SettingsScreen::UnsubscribeLanguage() {
    if (!_languageSubscribed) return;
    services::LocalizationService::Instance().ChangedCurrentCulture.Unsubscribe(_languageChanged);
    _languageSubscribed = false;
}

void SettingsScreen::Close(ui::NoValue) {
    // A second call during the hide animation, or one on a screen without a handle, is ignored, so
    // the animation and the restoring below are started only once.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    UnsubscribeLanguage();
    SetInteractable(false);
    Ref<SettingsScreen> self(this);
    // Runs when the hide animation ends, so a paused game stays still until the panel has gone. It
    // does nothing if the screen no longer exists by then.
    auto done = [self] {
        if (!self) return;
        if (self->_params.Mode == session::SettingsScreenMode::Pause) {
            if (self->_pausedGame) self->_pausedGame->Enable(false);
            // Brings back the scale found on opening, not simply 1: a game running at 0.5 goes on
            // at 0.5.
            Time::SetTimeScale(self->_cachedTimeScale);
        }
        if (self->_hadTutorial)
            if (missions::TutorialController* tutorial = missions::TutorialController::Current())
                tutorial->SetVisible(self->_cachedTutorialVisible);
        // The base version is named on purpose: a plain Close() would come back to this override
        // and return at once, as _closing is set.
        self->UIScreen::Close();
    };
    ui::UIAnimationExtensions::HidePopup(TweenId(this), _shade.Get(), RootCanvasGroup(), _back.Get(),
                                         kAnimationTime, std::move(done));
}

void SettingsScreen::OnDestroy() {
    // Show and hide animations run under this same id, so this stops whichever is still playing.
    Tweening::Kill(TweenId(this));
    UnsubscribeLanguage();
    for (auto& [button, click] : _clicks) button->RemoveOnClick(click);
    _clicks.clear();
    // An id of 0 means that the subscription was never made, for instance when cloud saves are off
    // and the copy button was not wired.
    if (_touchBlocker && _blockerClick) _touchBlocker->onClick.Unsubscribe(_blockerClick);
    if (_copyIdButton && _copyClick) _copyIdButton->onClick.Unsubscribe(_copyClick);
    if (_socialButton && _statusChanged) _socialButton->CloudSavesStatusChanged.Unsubscribe(_statusChanged);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::SettingsScreen, "SettingsScreen");
