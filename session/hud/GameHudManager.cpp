/*
 * Runs the shared parts of the level HUD: the transition splash, the fade of the game group, the
 * currency counters and the menu, mail, settings and pause buttons. Awake registers the clicks and
 * gives content loading a link to this manager, and OnDestroy takes both back. Loads can outlast
 * the HUD, so they get link objects that forward only while their target lives. The awaitable
 * splash calls are built on the callback ones, which report completion even when there is no
 * splash.
 */
#include "session/hud/GameHudManager.h"

#include <algorithm>

#include "app/host/AppCancellationTokenSource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/hud/CanvasGroupFade.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/UIShadow.h"
#include "ui/rewards/FlyingCurrencyFx.h"

namespace wf::session {

// What content loads hold on to: it forwards to the manager while it lives, so a download that outlives
// the HUD never reaches a destroyed one.
class GameHudManager::SplashesLink final : public content::IGameHudSplashes {
public:
    explicit SplashesLink(GameHudManager* manager) : _manager(manager) {}

    // Null tells the load that there is no progress sink.
    content::ProgressPtr LoadingSplash() override {
        GameHudManager* manager = _manager.Get();
        return manager ? manager->LoadingSplash() : nullptr;
    }
    bool IsTransitionSplashVisible() const override {
        GameHudManager* manager = _manager.Get();
        return manager && manager->TransitionSplashVisible();
    }
    // Without a manager the task is already complete, so a load that awaits the splash goes on
    // instead of waiting for ever.
    Task<void> ShowTransitionSplashAsync(ViewStyle style, std::optional<CancellationToken> token) override {
        GameHudManager* manager = _manager.Get();
        return manager ? manager->ShowTransitionSplashAsync(style, 0.0f, std::move(token)) : CompletedTask();
    }
    Task<void> HideTransitionSplashAsync(std::optional<CancellationToken> token) override {
        GameHudManager* manager = _manager.Get();
        return manager ? manager->HideTransitionSplashAsync(0.0f, std::move(token)) : CompletedTask();
    }

private:
    Ref<GameHudManager> _manager;
};

// The loading splash as the progress sink of level loads, reporting into nothing once the splash is gone.
class GameHudManager::SplashProgressLink final : public content::IOperationProgress {
public:
    explicit SplashProgressLink(ui::SplashTransition* splash) : _splash(splash) {}

    content::OperationStage Stage() const override {
        auto* s = _splash.Get();
        return s ? s->Stage() : content::OperationStage::None;
    }
    void SetStage(content::OperationStage stage) override {
        if (auto* s = _splash.Get()) s->SetStage(stage);
    }
    content::OperationStatus Status() const override {
        auto* s = _splash.Get();
        return s ? s->Status() : content::OperationStatus::None;
    }
    void SetStatus(content::OperationStatus status) override {
        if (auto* s = _splash.Get()) s->SetStatus(status);
    }
    std::exception_ptr Exception() const override {
        auto* s = _splash.Get();
        return s ? s->Exception() : nullptr;
    }
    // Dropped when the splash is gone, as with the other setters; an exception set then cannot be
    // read back through this link.
    void SetException(std::exception_ptr exception) override {
        if (auto* s = _splash.Get()) s->SetException(std::move(exception));
    }
    float Progress() const override {
        auto* s = _splash.Get();
        // Falls back to -1, which can be told apart from the 0 of a load that has made no
        // progress.
        return s ? s->Progress() : -1.0f;
    }
    void SetProgress(float progress) override {
        if (auto* s = _splash.Get()) s->SetProgress(progress);
    }
    std::int64_t TotalSize() const override {
        auto* s = _splash.Get();
        return s ? s->TotalSize() : 0;
    }
    void SetTotalSize(std::int64_t size) override {
        if (auto* s = _splash.Get()) s->SetTotalSize(size);
    }
    std::int64_t DownloadedSize() const override {
        auto* s = _splash.Get();
        return s ? s->DownloadedSize() : 0;
    }
    void SetDownloadedSize(std::int64_t size) override {
        if (auto* s = _splash.Get()) s->SetDownloadedSize(size);
    }

    // Lets the manager see whether the link still belongs to its current splash; null once that
    // one is gone.
    ui::SplashTransition* Splash() const { return _splash.Get(); }

private:
    Ref<ui::SplashTransition> _splash;
};

GameHudManager::GameHudManager() = default;
GameHudManager::~GameHudManager() = default;

GameHudManager* GameHudManager::Instance() {
    // The lookup is for the base type, so a scene with another kind of HUD manager gives null
    // through the cast, as does a scene with none. Callers have to check.
    return dynamic_cast<GameHudManager*>(GetInstanceOnScene<ui::HudManager>(true));
}

// For HUDs built in code. It has to run before Awake, which registers clicks only on the buttons
// it finds then; any part may be null.
void GameHudManager::SetupGameHud(ui::SplashTransition* loadingSplash, CanvasGroup* gameGroup,
                                  ui::NimboButton* settingButton, ui::NimboButton* pauseButton,
                                  ui::NimboButton* menuPopupButton, ui::NimboButton* mailButton) {
    _loadingSplash.Reset(loadingSplash);
    _gameGroup.Reset(gameGroup);
    _settingButton.Reset(settingButton);
    _pauseButton.Reset(pauseButton);
    _menuPopupButton.Reset(menuPopupButton);
    _mailButton.Reset(mailButton);
}

void GameHudManager::Awake() {
    HudManager::Awake();
    // The settings, pause and mail buttons open the settings screen (in settings or pause mode) and the
    // mail list through the shell's opener, asked at the click (it is handed over once the scene has
    // loaded).
    // The menu button opens the HUD's pop-up menu.
    if (ui::NimboButton* menu = _menuPopupButton.Get())
        _menuClick = menu->AddOnClick([this] {
            // The pop-up is looked up at the click, so it may be set after Awake.
            if (ui::PopupMenu* popup = _popupMenu.Get()) popup->Show();
        });
    if (ui::NimboButton* mail = _mailButton.Get())
        _mailClick = mail->AddOnClick(
            [this] { OpenShellScreen("mail", [](IShellScreens& screens) { screens.ShowMailList(); }); });
    if (ui::NimboButton* settings = _settingButton.Get())
        _settingsClick = settings->AddOnClick([this] {
            OpenShellScreen("settings", [](IShellScreens& screens) {
                screens.ShowSettings(SettingsScreenMode::Settings);
            });
        });
    if (ui::NimboButton* pause = _pauseButton.Get())
        _pauseClick = pause->AddOnClick([this] {
            OpenShellScreen("pause",
                            [](IShellScreens& screens) { screens.ShowSettings(SettingsScreenMode::Pause); });
        });
    // Brings the two buttons in line with the current flag and mode, whatever state the scene left
    // them in.
    UpdateSettingsButton();
    // The helper and this manager share the link. The copy kept here lets OnDestroy recognise its
    // own registration.
    _splashesLink = std::make_shared<SplashesLink>(this);
    content::AddressableHelper::SetGameHud(_splashesLink);
}

// The button name is used only in the error text. As long as no opener has been handed over, a
// click is logged and has no other effect.
void GameHudManager::OpenShellScreen(const char* button, const std::function<void(IShellScreens&)>& open) {
    if (!_shellScreens) {
        Debug::LogError(std::string("GameHudManager: the ") + button + " button has no screen to open.");
        return;
    }
    open(*_shellScreens);
}

void GameHudManager::OnDestroy() {
    if (ui::NimboButton* mail = _mailButton.Get(); mail && _mailClick) mail->RemoveOnClick(_mailClick);
    if (ui::NimboButton* menu = _menuPopupButton.Get(); menu && _menuClick) menu->RemoveOnClick(_menuClick);
    if (ui::NimboButton* settings = _settingButton.Get(); settings && _settingsClick)
        settings->RemoveOnClick(_settingsClick);
    if (ui::NimboButton* pause = _pauseButton.Get(); pause && _pauseClick) pause->RemoveOnClick(_pauseClick);
    // Ends the tweens that have this manager as their target. Fades of the game group are not
    // among them: they are targeted at the group and linked to it.
    Tweening::Kill(static_cast<const void*>(this));
    // Only this manager's own link is withdrawn. If the next HUD has already registered, clearing
    // without the check would cut content loads off from it.
    if (_splashesLink && content::AddressableHelper::GameHud() == _splashesLink)
        content::AddressableHelper::SetGameHud(nullptr);
    HudManager::OnDestroy();
}

// ---- transition splash ----

void GameHudManager::ShowTransitionSplash(ViewStyle style, std::function<void()> callback, float delay) {
    if (ui::SplashTransition* splash = _loadingSplash.Get()) {
        // Showing passes on an extra delay for after the animation; hiding passes 0.
        splash->Show(style, std::move(callback), delay, SplashShowPostDelay);
        return;
    }
    // Nothing to show: the caller still learns that the step is over.
    if (callback) callback();
}

void GameHudManager::HideTransitionSplash(std::function<void()> callback, float delay) {
    if (ui::SplashTransition* splash = _loadingSplash.Get()) {
        splash->Hide(std::move(callback), delay, 0);
        return;
    }
    // As with showing, the callback must run without a splash too, or WaitForSplash would never
    // see its flag set.
    if (callback) callback();
}

bool GameHudManager::TransitionSplashVisible() const {
    ui::SplashTransition* splash = _loadingSplash.Get();
    return splash && splash->Visible();
}

// The lambda uses the manager only to start the splash; the waiting itself needs nothing of it.
Task<void> GameHudManager::ShowTransitionSplashAsync(ViewStyle style, float delay,
                                                     std::optional<CancellationToken> token) {
    return WaitForSplash(
        [this, style, delay](std::function<void()> done) {
            ShowTransitionSplash(style, std::move(done), delay);
        },
        std::move(token));
}

Task<void> GameHudManager::HideTransitionSplashAsync(float delay, std::optional<CancellationToken> token) {
    return WaitForSplash(
        [this, delay](std::function<void()> done) { HideTransitionSplash(std::move(done), delay); },
        std::move(token));
}

Task<void> GameHudManager::ShowTransitionSplashAsync(ViewStyle style,
                                                     std::optional<CancellationToken> token) {
    return ShowTransitionSplashAsync(style, 0.0f, std::move(token));
}

Task<void> GameHudManager::HideTransitionSplashAsync(std::optional<CancellationToken> token) {
    return HideTransitionSplashAsync(0.0f, std::move(token));
}

// Turns a call that takes a callback into a task by polling a flag once per turn. The parameters
// are taken by value because a coroutine goes on after its caller's arguments are gone; references
// could dangle after the first suspension.
Task<void> GameHudManager::WaitForSplash(std::function<void(std::function<void()>)> start,
                                         std::optional<CancellationToken> token) {
    // Without a token of the caller's the app-wide one applies, so the wait can still be
    // cancelled.
    const CancellationToken cancellation = token ? *token : app::AppCancellationTokenSource::GlobalToken();
    // Shared with the callback. A cancelled wait destroys the coroutine's locals while the splash
    // still runs, and its callback must then have a flag to write to.
    auto done = std::make_shared<bool>(false);
    // Without a splash the callback runs inside this call. The loop is then skipped, and the task
    // ends without yielding or looking at the token.
    start([done] { *done = true; });
    // Nothing of the manager is touched from here on: the splash runs its animation to the end by
    // itself, also when the wait is cancelled or the HUD goes.
    while (!*done) {
        // Checked before each yield, so a token that is already cancelled ends the wait at its
        // first turn by throwing.
        cancellation.ThrowIfCancellationRequested();
        co_await Yield();
    }
}

content::ProgressPtr GameHudManager::LoadingSplash() {
    ui::SplashTransition* splash = _loadingSplash.Get();
    if (!splash) return nullptr;
    // One link serves all loads as long as the splash stays the same. A replaced splash gets a new
    // link, while holders of the old one keep reporting to the old splash.
    if (!_progressLink || _progressLink->Splash() != splash)
        _progressLink = std::make_shared<SplashProgressLink>(splash);
    return _progressLink;
}

// ---- game group ----

void GameHudManager::NewIslandWasLoaded(bool hideProgressBar, bool hideHeader) {
    // The arguments say hidden and the controls take shown, hence the negations below. The flags
    // are kept even when the header or the progress bar is missing.
    _progressBarHidden = hideProgressBar;
    _headerHidden = hideHeader;
    if (_header) _header->SetShown(!hideHeader);
    if (_progressBar) _progressBar->SetShown(!hideProgressBar);
}

void GameHudManager::ShowGameGroup(bool show, float time) {
    ShowGameGroup(show ? 1.0f : 0.0f, time);
}

void GameHudManager::ShowGameGroup(float value, float time) {
    // A time of zero or less sets the alpha at once, and a new call replaces a fade still running.
    if (CanvasGroup* group = _gameGroup.Get()) FadeCanvasGroup(*group, value, time);
}

// ---- currencies ----

void GameHudManager::SetCurrency(storage::Currency currency, int value, float duration) {
    const int index = static_cast<int>(currency);
    // The currency's number is the index of its counter. A currency without a counter on this HUD
    // is ignored, so callers need not know which ones it shows.
    if (index < 0 || index >= CurrencyCount()) return;
    if (ui::CurrencyControl* control = GetCurrencyControl(index)) control->SetValueTo(value, duration);
}

// Flies the currency from a source position to its counter and changes the number only when the
// first piece arrives. The increase is passed to the effect alone; the counter's new value comes
// from the getter. Without a counter or its image nothing flies and the getter is never asked.
void GameHudManager::SetCurrencyWithFx(storage::Currency currency, int increaseAmount,
                                       const std::function<int()>& valueGetter, Vector3 sourcePosition,
                                       float counterIncreaseDuration) {
    const int index = static_cast<int>(currency);
    if (index < 0 || index >= CurrencyCount()) return;
    ui::CurrencyControl* control = GetCurrencyControl(index);
    if (!control || !control->Image()) return;
    const Vector3 target = control->Image()->GetTransform().Position();
    ui::FlyingCurrencyFx::ShowOptions options;
    options.SetCurrency(currency);
    options.SetCurrencyAmount(increaseAmount);
    // Takes the depth of the target, so the flight stays in the counter's plane: a source of (3,
    // 5, 9) and a target depth of 2 start at (3, 5, 2).
    options.SourcePosition = Vector3(sourcePosition.x, sourcePosition.y, target.z);
    options.SetTargetPosition(target);
    options.SetCurrencyControlOnTop = true;
    // The effect may still be flying when the HUD goes, so its callbacks hold Refs and test them
    // instead of capturing this.
    Ref<GameHudManager> self(this);
    options.FirstHitCallback = [self, currency, valueGetter, counterIncreaseDuration] {
        // The getter was copied into the callback, as the caller's own may be gone by now. Asking
        // it at the hit gives the amount of that moment: if the balance went from 100 to 150
        // during the flight, the counter goes to 150. An empty getter counts as 0.
        if (self) self->SetCurrency(currency, valueGetter ? valueGetter() : 0, counterIncreaseDuration);
    };
    Ref<ui::CurrencyControl> counter(control);
    options.FlyEndRepeatFx = [counter] {
        // The counter may be gone or have no root by the time a piece lands; the bounce is then
        // left out.
        if (counter && counter->Root())
            ui::TweenPresetExtensions::DOBounceSimple(counter->Root()->GetTransform(), 0.9f, 0.15f);
    };
    ui::FlyingCurrencyFx::Show(std::move(options));
}

// ---- settings and pause buttons ----

void GameHudManager::SetIsSettingsButtonVisible(bool visible) {
    _isSettingsButtonVisible = visible;
    UpdateSettingsButton();
}

void GameHudManager::SetSettingsButtonMode(SettingsScreenMode mode) {
    _settingsButtonMode = mode;
    UpdateSettingsButton();
}

// At most one of the two buttons shows. When visible, the mode picks the settings or the pause
// button; when not, both are hidden and the mode is kept for later.
void GameHudManager::UpdateSettingsButton() {
    SetButtonShown(_settingButton.Get(),
                   _isSettingsButtonVisible && _settingsButtonMode == SettingsScreenMode::Settings);
    SetButtonShown(_pauseButton.Get(),
                   _isSettingsButtonVisible && _settingsButtonMode == SettingsScreenMode::Pause);
}

void GameHudManager::SetButtonShown(ui::NimboButton* button, bool shown) {
    // A HUD may lack either button, so null is skipped.
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::GameHudManager, "GameHudManager");
