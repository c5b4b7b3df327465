#pragma once
// The generic screen base. Every screen of the game is a scene of its own, loaded additively when the
// screen is shown and unloaded when it closes; one root object of the scene carries the screen component,
// a class derived from UIScreen<TScreen, TParameters, TResult> with itself as TScreen:
//
//   class SettingsScreen : public UIScreen<SettingsScreen, SettingsParameters, bool> {
//   public:
//       static constexpr std::string_view kTypeName = "Settings.SettingsScreen";  // see ScreenTypeName.h
//   protected:
//       void OnLoaded(SettingsParameters parameters) override { ...; UIScreen::OnLoaded(parameters); }
//   };
//   SettingsScreen::Show(parameters, [](bool changed) { ... });
//
// Show loads the scene named after the class (without its namespace) through UIScreenLayout's screen
// manager, finds the screen on a root object, hands it the parameters through OnLoaded, and later hands
// the result given to Close to the caller's callback once the scene has been unloaded. Screens without
// parameters or result use the shorter forms UIScreen<TScreen> and UIScreen<TScreen, TParameters>, whose
// missing parameters and result are NoValue (an empty type). A screen whose TParameters is a string calls
// the forms with a scene name, since the two forms would read alike.
//
// The shown, result and transit callbacks run on the main thread from the screen manager's completions.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Exceptions.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "ui/hud/HudManager.h"
#include "ui/screens/ScreenTypeName.h"
#include "ui/screens/UIScreenBase.h"
#include "ui/screens/UIScreenErrors.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::ui {

// The parameters or result of a screen that takes or gives none.
struct NoValue {
    friend bool operator==(const NoValue&, const NoValue&) = default;
};

template <class TScreen, class TParameters = NoValue, class TResult = NoValue>
class UIScreen : public UIScreenBase {
    // First: ScreenClosed below refers into it, and it outlives the screen until the unload completes.
    std::shared_ptr<Event<TResult>> _screenClosed = std::make_shared<Event<TResult>>();

public:
    using Parameters = TParameters;
    using Result = TResult;
    using ResultCallback = std::function<void(TResult)>;
    using ShownCallback = std::function<void(TScreen&)>;
    using TransitCallback = std::function<void()>;

    // Raised once, when closing starts (ClosingStarted).
    Event<TScreen&> ScreenClosing;
    // Raised once, with the result, after the scene has been unloaded; emptied then.
    Event<TResult>& ScreenClosed = *_screenClosed;

    // ---- showing ----

    // Loads the scene `sceneName` (empty: the class name without namespace) and opens the screen in it
    // with the parameters. With the transit shadow, the load starts once the HUD's shadow has covered the
    // screen, and the shadow is hidden again once the screen has loaded. `transitCallback` runs just
    // before the load starts, `shownCallback` once the screen has opened (after it became interactable,
    // before its opening sound), `callback` with the result after the screen's scene has been unloaded.
    // A scene that fails to load (the manager logs why) ends the screen at once: `callback` gets the
    // default result, the shadow is hidden again, and `shownCallback` never runs.
    static void Show(const std::string& sceneName, TParameters parameters, ResultCallback callback = {},
                     bool showTransitShadow = false, TransitCallback transitCallback = {},
                     ShownCallback shownCallback = {}) {
        std::string name = sceneName.empty() ? UIScreenLayout::GetSceneName<TScreen>() : sceneName;
        auto load = [name, parameters = std::move(parameters), callback = std::move(callback),
                     showTransitShadow, transitCallback = std::move(transitCallback),
                     shownCallback = std::move(shownCallback)]() {
            if (transitCallback) transitCallback();
            detail::RequiredScreenManager(name).Load(
                name, [name, parameters, callback, showTransitShadow,
                       shownCallback](std::shared_ptr<app::IUIScreenHandle> handle) {
                    OnScreenLoaded(name, std::move(handle), parameters, callback, showTransitShadow,
                                   shownCallback);
                });
        };
        if (showTransitShadow)
            HudManager::Instance().ShowTransitShadow(std::move(load), 0);
        else
            load();
    }
    static void Show(const std::string& sceneName, ResultCallback callback = {},
                     bool showTransitShadow = false, TransitCallback transitCallback = {},
                     ShownCallback shownCallback = {}) {
        Show(sceneName, TParameters{}, std::move(callback), showTransitShadow, std::move(transitCallback),
             std::move(shownCallback));
    }
    static void Show(TParameters parameters, ResultCallback callback = {}, bool showTransitShadow = false,
                     TransitCallback transitCallback = {}, ShownCallback shownCallback = {}) {
        Show(std::string(), std::move(parameters), std::move(callback), showTransitShadow,
             std::move(transitCallback), std::move(shownCallback));
    }
    static void Show(ResultCallback callback = {}, bool showTransitShadow = false,
                     TransitCallback transitCallback = {}, ShownCallback shownCallback = {}) {
        Show(std::string(), TParameters{}, std::move(callback), showTransitShadow, std::move(transitCallback),
             std::move(shownCallback));
    }

    // Closes the open screen of this class, if there is one (its result callback gets the default
    // result), and shows a new copy from the same scene once the old scene has been unloaded; without an
    // open screen, the same as Show with the class name.
    static void ReloadAndShow(TParameters parameters, ResultCallback callback = {},
                              bool showTransitShadow = false, TransitCallback transitCallback = {},
                              ShownCallback shownCallback = {}) {
        TScreen* open = UIScreenLayout::FindScreen<TScreen>();
        if (!open) {
            Show(std::string(), std::move(parameters), std::move(callback), showTransitShadow,
                 std::move(transitCallback), std::move(shownCallback));
            return;
        }
        Scene* scene = open->GetGameObject().GetScene();
        std::string sceneName = scene ? scene->Name() : std::string();
        UIScreen& screen = *open;
        screen.ScreenClosed.Subscribe([sceneName, parameters = std::move(parameters),
                                       callback = std::move(callback), showTransitShadow,
                                       transitCallback = std::move(transitCallback),
                                       shownCallback = std::move(shownCallback)](TResult) {
            Show(sceneName, parameters, callback, showTransitShadow, transitCallback, shownCallback);
        });
        screen.Close(TResult{});
    }
    static void ReloadAndShow(ResultCallback callback = {}, bool showTransitShadow = false,
                              TransitCallback transitCallback = {}, ShownCallback shownCallback = {}) {
        ReloadAndShow(TParameters{}, std::move(callback), showTransitShadow, std::move(transitCallback),
                      std::move(shownCallback));
    }

    std::string ScreenFullTypeName() const override { return ::wf::ui::ScreenFullTypeName<TScreen>(); }

protected:
    UIScreen() = default;

    // Called once when the screen's scene has loaded. Derived screens read the parameters and call this
    // base part, which makes the screen interactable, runs the shown callbacks and plays the opening
    // sound and haptic.
    virtual void OnLoaded(TParameters parameters) {
        (void)parameters;
        SetInteractable(true);
        if (!_screenShown.empty()) {
            auto shown = std::move(_screenShown);
            _screenShown.clear();
            for (auto& callback : shown) callback(Self());
        }
        PlayOpenedFeedback();
    }

    // Closes the screen: raises ScreenClosing (once) and unloads its scene; once unloaded, ScreenClosed
    // gets the result. InvalidOperationException "Screen '<Namespace.Class>' is already closed." when the
    // screen has no scene handle (closed or closing already, still loading, or not opened by Show).
    virtual void Close(TResult result = TResult{}) {
        if (!_screenHandle)
            throw app::InvalidOperationException(ScreenAlreadyClosedMessage(ScreenFullTypeName()));
        std::shared_ptr<app::IUIScreenHandle> handle = std::move(_screenHandle);
        _screenHandle.reset();
        ClosingStarted();
        std::string sceneName = handle->GetScene() ? handle->GetScene()->Name() : std::string();
        detail::RequiredScreenManager(sceneName).Unload(
            std::move(handle),
            [closed = _screenClosed, settings = _closeSettings, result = std::move(result)]() {
                closed->Invoke(result);
                closed->Clear();
                if (settings->unloadUnusedAssetsAfterClose) Resources::UnloadUnusedAssets();
            });
    }

    // Marks the start of closing: the first call makes the screen not interactable and raises
    // ScreenClosing; later calls do nothing. A close animation calls it when it begins.
    void ClosingStarted() {
        if (_isClosingInvoked) return;
        _isClosingInvoked = true;
        SetInteractable(false);
        ScreenClosing.Invoke(Self());
    }

    void OnDestroy() override {
        _screenShown.clear();
        ScreenClosing.Clear();
        UIScreenBase::OnDestroy();
    }

private:
    TScreen& Self() { return static_cast<TScreen&>(*this); }

    // The load completion: the first root object of the scene that carries a TScreen holds the screen.
    static void OnScreenLoaded(const std::string& requestedName, std::shared_ptr<app::IUIScreenHandle> handle,
                               const TParameters& parameters, const ResultCallback& callback,
                               bool showTransitShadow, const ShownCallback& shownCallback) {
        if (!handle) {
            // The opener switched things off for the screen (a button's binding, the joystick): its result
            // callback turns them on again.
            if (showTransitShadow) HudManager::Instance().HideTransitShadow({}, 0);
            if (callback) callback(TResult{});
            return;
        }
        Scene* scene = handle->GetScene();
        TScreen* screen = nullptr;
        if (scene) {
            for (const auto& root : scene->Roots()) {
                if ((screen = root->GetComponent<TScreen>())) break;
            }
        }
        if (!screen)
            throw MissingComponentException(
                MissingScreenComponentMessage(scene ? scene->Name() : requestedName));
        UIScreen& base = *screen;
        base._screenHandle = std::move(handle);
        if (shownCallback) base._screenShown.push_back(shownCallback);
        if (callback) base.ScreenClosed.Subscribe(callback);
        base.SetInteractable(false);
        base.OnLoaded(parameters);
        if (showTransitShadow) HudManager::Instance().HideTransitShadow({}, 0);
    }

    std::vector<ShownCallback> _screenShown;
};

// The same bases under their second name.
template <class TScreen, class TParameters = NoValue, class TResult = NoValue>
using UiScreen = UIScreen<TScreen, TParameters, TResult>;

}  // namespace wf::ui
