#pragma once
// The game's HUD manager: the framework HUD manager extended with the settings and pause buttons, the
// game group that fades out during fights and full-screen world UIs, the currency counters' animation
// and the transition splash that covers level changes.
//
// While it exists it is the HUD that content loads report to (AddressableHelper::SetGameHud): level
// loads show their progress on its loading splash and downloads can cover themselves with its
// transition splash. The registration goes with the manager, so a destroyed HUD is never called.

#include <functional>
#include <memory>
#include <optional>

#include "content/game/AddressableHelper.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "session/hud/IShellScreens.h"
#include "session/hud/SettingsScreenMode.h"
#include "storage/save/ResourceStorageContainer.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/Announcer.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/PopupMenu.h"
#include "ui/splash/SplashTransition.h"

namespace wf::session {

// The HUD header as the manager forwards to it; the header panel of the HUD's scene joins the manager
// when it wakes and leaves it when it goes.
class IHudHeader {
public:
    virtual ~IHudHeader() = default;
    // Raise requests stack: the header stays above screens until the last one is withdrawn.
    virtual void SetOnTop(bool onTop) = 0;
    // The sorting order of the header while raised.
    virtual int OnTopSorting() const = 0;
    virtual void SetShown(bool shown) = 0;
};

// The level progress bar as the manager forwards to it: the bar of the HUD's scene joins the manager when
// it is created and leaves it when it goes.
class IHudProgressBar {
public:
    virtual ~IHudProgressBar() = default;
    virtual void SetShown(bool shown) = 0;
    // Redraws from the save and binds to it again (after a cloud save replaced it).
    virtual void ReinitGameSave() = 0;
};

class GameHudManager : public ui::HudManager, public content::IGameHudSplashes {
public:
    using ViewStyle = ui::SplashTransition::ViewStyle;

    // Seconds a currency counter takes to count up after flying icons (passed by reward screens).
    static constexpr float CurrencyFxDuration = 1.5f;
    // The splash's post-delay when shown: it stays a moment after covering the screen.
    static constexpr float SplashShowPostDelay = 0.2f;

    GameHudManager();
    ~GameHudManager() override;

    // The framework HUD manager when it is a GameHudManager, else null.
    static GameHudManager* Instance();

    ui::SplashTransition* LoadingSplashTransition() const { return _loadingSplash.Get(); }
    CanvasGroup* GameGroup() const { return _gameGroup.Get(); }

    // ---- transition splash ----
    // Shows the splash in the style after delay; callback (may be none) runs once it covers the screen.
    void ShowTransitionSplash(ViewStyle style, std::function<void()> callback, float delay);
    // Hides the splash after delay; callback runs once it is gone.
    void HideTransitionSplash(std::function<void()> callback, float delay);
    // The same as tasks, complete when the splash's callback ran. Checked once per frame: cancelled
    // when the token (without one, the application-wide token) is cancelled; the splash itself finishes
    // its animation regardless. Without a splash they complete at once.
    Task<void> ShowTransitionSplashAsync(ViewStyle style, float delay = 0,
                                         std::optional<CancellationToken> token = std::nullopt);
    Task<void> HideTransitionSplashAsync(float delay = 0,
                                         std::optional<CancellationToken> token = std::nullopt);
    bool TransitionSplashVisible() const;

    // ---- content::IGameHudSplashes ----
    content::ProgressPtr LoadingSplash() override;
    bool IsTransitionSplashVisible() const override { return TransitionSplashVisible(); }
    Task<void> ShowTransitionSplashAsync(ViewStyle style, std::optional<CancellationToken> token) override;
    Task<void> HideTransitionSplashAsync(std::optional<CancellationToken> token) override;

    // ---- announcer ----
    // The large announcement across the screen (a boss falls); null when the HUD has none.
    ui::Announcer* GetAnnouncer() const { return _announcer.Get(); }
    void SetAnnouncer(ui::Announcer* announcer) { _announcer.Reset(announcer); }

    // ---- level ----
    // A level was loaded: the level progress bar shows unless hideProgressBar, the header panel unless
    // hideHeader (an intro scene hides both).
    void NewIslandWasLoaded(bool hideProgressBar, bool hideHeader);
    bool IsProgressBarHidden() const { return _progressBarHidden; }
    bool IsHeaderHidden() const { return _headerHidden; }

    // ---- header ----
    // The header's raised sorting order when the HUD has no header (screens still stack above it).
    static constexpr int kDefaultHeaderOnTopSorting = 50;
    void SetHeader(IHudHeader* header) { _header = header; }
    void RemoveHeader(const IHudHeader* header) {
        if (_header == header) _header = nullptr;
    }
    IHudHeader* Header() const { return _header; }
    // A bar that joins after the island was loaded takes the island's choice at once.
    void SetProgressBar(IHudProgressBar* bar) {
        _progressBar = bar;
        if (bar && _progressBarHidden) bar->SetShown(false);
    }
    void RemoveProgressBar(const IHudProgressBar* bar) {
        if (_progressBar == bar) _progressBar = nullptr;
    }
    IHudProgressBar* ProgressBar() const { return _progressBar; }
    int GetHeaderOnTopSorting() const {
        return _header ? _header->OnTopSorting() : kDefaultHeaderOnTopSorting;
    }
    // Brings the header above the screens (true) or withdraws one such request (false).
    void SetHeaderOnTop(bool onTop) {
        if (_header) _header->SetOnTop(onTop);
    }

    // ---- game group ----
    // Target alpha 1 or 0; faded over time seconds when time is above 0, else set at once.
    void ShowGameGroup(bool show, float time);
    void ShowGameGroup(float value, float time);

    // ---- currencies ----
    // The header panel, level progress bar and header counters join this manager once they exist.

    // Currency icons fly from the world position to the currency's counter (lifted above the other UI
    // meanwhile); the first arrival counts the counter to valueGetter() over counterIncreaseDuration and
    // each arrival bounces its root. Nothing when the HUD has no counter for the currency.
    void SetCurrencyWithFx(storage::Currency currency, int increaseAmount,
                           const std::function<int()>& valueGetter, Vector3 sourcePosition,
                           float counterIncreaseDuration);

    // Moves the HUD counter of the currency to value over duration (0 = at once); nothing when the HUD
    // has no counter for it.
    void SetCurrency(storage::Currency currency, int value, float duration);

    // ---- settings and pause buttons ----
    bool IsSettingsButtonVisible() const { return _isSettingsButtonVisible; }
    void SetIsSettingsButtonVisible(bool visible);
    SettingsScreenMode SettingsButtonMode() const { return _settingsButtonMode; }
    void SetSettingsButtonMode(SettingsScreenMode mode);
    // The settings button shows when visible in Settings mode, the pause button when visible in Pause
    // mode.
    void UpdateSettingsButton();

    // ---- shell screens ----
    // What the mail, settings and pause buttons open; without one their clicks are logged and do nothing.
    void SetShellScreens(std::shared_ptr<IShellScreens> screens) { _shellScreens = std::move(screens); }
    IShellScreens* ShellScreens() const { return _shellScreens.get(); }
    ui::PopupMenu* Menu() const { return _popupMenu.Get(); }

    // Designer data for a HUD built in code (before the object first wakes).
    void SetupGameHud(ui::SplashTransition* loadingSplash, CanvasGroup* gameGroup,
                      ui::NimboButton* settingButton, ui::NimboButton* pauseButton,
                      ui::NimboButton* menuPopupButton = nullptr, ui::NimboButton* mailButton = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class SplashesLink;
    class SplashProgressLink;

    Task<void> WaitForSplash(std::function<void(std::function<void()>)> start,
                             std::optional<CancellationToken> token);
    static void SetButtonShown(ui::NimboButton* button, bool shown);
    void OpenShellScreen(const char* button, const std::function<void(IShellScreens&)>& open);

    Ref<ui::NimboButton> _mailButton;
    Ref<ui::NimboButton> _menuPopupButton;
    Ref<ui::PopupMenu> _popupMenu;
    Ref<ui::NimboButton> _settingButton;
    Ref<ui::NimboButton> _pauseButton;
    Ref<CanvasGroup> _gameGroup;
    Ref<ui::SplashTransition> _loadingSplash;
    Ref<ui::Announcer> _announcer;
    IHudHeader* _header = nullptr;
    IHudProgressBar* _progressBar = nullptr;
    bool _progressBarHidden = false;
    bool _headerHidden = false;
    bool _isSettingsButtonVisible = true;
    SettingsScreenMode _settingsButtonMode = SettingsScreenMode::Settings;

    std::shared_ptr<IShellScreens> _shellScreens;
    SubscriptionId _mailClick = 0;
    SubscriptionId _menuClick = 0;
    SubscriptionId _settingsClick = 0;
    SubscriptionId _pauseClick = 0;
    std::shared_ptr<SplashesLink> _splashesLink;
    std::shared_ptr<SplashProgressLink> _progressLink;

public:
    WF_SERIALIZABLE_DERIVED(GameHudManager, ui::HudManager, WF_FIELD(_mailButton), WF_FIELD(_menuPopupButton),
                            WF_FIELD(_popupMenu), WF_FIELD(_settingButton), WF_FIELD(_pauseButton),
                            WF_FIELD(_announcer), WF_FIELD(_gameGroup), WF_FIELD(_loadingSplash),
                            WF_FIELD(_isSettingsButtonVisible), WF_FIELD(_settingsButtonMode))
};

}  // namespace wf::session
