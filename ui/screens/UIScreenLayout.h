#pragma once
// The registry of the screens that are open and enabled, stacked in the order they were added: each new
// screen gets the sorting order one above the highest present and a plane distance one step nearer the
// UI camera per order above the start, and is registered as a back-button handler. The layout also holds
// the screen manager that loads and unloads screen scenes, and the settings the framework module copies
// from its configuration. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/core/IUIScreenManager.h"
#include "ui/screens/IUIScreen.h"
#include "ui/screens/ScreenTypeName.h"
#include "ui/screens/UIScreenConfig.h"

namespace wf::ui {

namespace detail {
// The screen manager Show and Close go through; InvalidOperationException when none is set.
app::IUIScreenManager& RequiredScreenManager(const std::string& sceneName);
}  // namespace detail

class UIScreenLayout {
public:
    UIScreenLayout() = delete;

    // Stacks the screen (order and plane distance) and registers it for the back button when the
    // user-input service exists. Called by a screen's enable step.
    static void AddScreen(IUIScreen& screen);
    // Takes the screen out of the stack (its first occurrence) and the back-button stack.
    static void RemoveScreen(IUIScreen& screen);

    // The first registered screen, in the order of adding, that is a T; null when there is none.
    template <class T>
    static T* FindScreen() {
        for (IUIScreen* screen : _screenList)
            if (auto* found = dynamic_cast<T*>(screen)) return found;
        return nullptr;
    }

    // The default scene name of a screen class: its name without the namespace.
    template <class T>
    static std::string GetSceneName() {
        return ScreenBareTypeName<T>();
    }

    // The registered screens, oldest first.
    static const std::vector<IUIScreen*>& Screens() { return _screenList; }

    // ---- settings (the setters are for the framework module) ----
    // The highest order assumed while no screen is registered.
    static int Order() { return _order; }
    static void SetOrder(int value) { _order = value; }
    // The plane distance of a screen stacked right above the start order.
    static float PlaneDistance() { return _planeDistance; }
    static void SetPlaneDistance(float value) { _planeDistance = value; }
    // The change of plane distance per order step above the start.
    static float PlaneDistanceStep() { return _planeDistanceStep; }
    static void SetPlaneDistanceStep(float value) { _planeDistanceStep = value; }
    // The default each new screen copies.
    static bool UnloadUnusedAssetsAfterClose() { return _unloadUnusedAssetsAfterClose; }
    static void SetUnloadUnusedAssetsAfterClose(bool value) { _unloadUnusedAssetsAfterClose = value; }
    // The older names of the same settings.
    static int OrderStart() { return _order; }
    static void SetOrderStart(int value) { _order = value; }
    static float UiPlaneStart() { return _planeDistance; }
    static void SetUiPlaneStart(float value) { _planeDistance = value; }
    static float UiPlaneDistance() { return _planeDistanceStep; }
    static void SetUiPlaneDistance(float value) { _planeDistanceStep = value; }
    // Copies the four settings from the configuration (the framework module's configure step).
    static void Configure(const UIScreenConfig& config);

    // The manager that Show and Close load and unload screen scenes through; null until the framework
    // module's run step sets it.
    static const std::shared_ptr<app::IUIScreenManager>& ScreenManager() { return _screenManager; }
    static void SetScreenManager(std::shared_ptr<app::IUIScreenManager> manager) {
        _screenManager = std::move(manager);
    }

    // Tests only: an empty layout with the default settings and no screen manager.
    static void ResetForTests();

private:
    static int GetMaxOrder();

    static inline std::vector<IUIScreen*> _screenList;
    static inline int _order = UIScreenConfig::DefaultOrder;
    static inline float _planeDistance = UIScreenConfig::DefaultPlaneDistance;
    static inline float _planeDistanceStep = UIScreenConfig::DefaultPlaneDistanceStep;
    static inline bool _unloadUnusedAssetsAfterClose = UIScreenConfig::DefaultUnloadUnusedAssetsAfterClose;
    static inline std::shared_ptr<app::IUIScreenManager> _screenManager;
};

}  // namespace wf::ui
