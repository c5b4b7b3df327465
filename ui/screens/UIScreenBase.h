#pragma once
// The non-generic root of every screen (the game's documents call it UIScreen; C++ cannot give a class and
// a class template one name): what a screen is while its scene is loaded, whatever its parameters and
// result. It is stacked by the screen layout and registered for the back button while enabled, owns the
// canvas and root canvas group the designer set, plays the opening sound and haptic, and remembers the
// handle of its scene. The generic UIScreen<TScreen, TParameters, TResult> (UIScreen.h) adds Show, Close
// and the callbacks.

#include <memory>
#include <string>

#include "app/core/IUIScreenManager.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "services/haptics/IHapticService.h"
#include "ui/screens/IUIScreen.h"

// The canvas types are complete here: registering a screen class reads its references to them.

namespace wf::ui {

class UIScreenBase : public Component, public IUIScreen {
public:
    ~UIScreenBase() override;

    // ---- IUIScreen: the canvas's sorting order and plane distance ----
    // 0 without a canvas.
    int Order() const override;
    // Ignored while the sorting order is locked (and without a canvas).
    void SetOrder(int order) override;
    float PlaneDistance() const override;
    // Ignored while the plane distance is locked (and without a canvas).
    void SetPlaneDistance(float planeDistance) override;

    // The back-button answer; the base leaves the result None (the press is taken and held).
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override;

    // The last value set. Setting it also sets the root canvas group's interactable flag; without a root
    // canvas group a warning is logged and the flag is still stored.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    // Rebuilds the layout of the canvas's rectangle and everything under it at once; logs an error when
    // the screen has no canvas.
    void ForceRebuildLayoutImmediate();

    // After the close, ask the engine to release every asset that nothing references any more. Copied
    // from UIScreenLayout::UnloadUnusedAssetsAfterClose() when the screen is made.
    bool UnloadUnusedAssetsAfterClose() const { return _closeSettings->unloadUnusedAssetsAfterClose; }
    void SetUnloadUnusedAssetsAfterClose(bool value) { _closeSettings->unloadUnusedAssetsAfterClose = value; }

    // The handle of the screen's loaded scene: set when the load completes, cleared by Close.
    const std::shared_ptr<app::IUIScreenHandle>& ScreenHandle() const { return _screenHandle; }

    // ---- designer data ----
    wf::Canvas* Canvas() const;
    void SetCanvas(wf::Canvas* canvas);
    CanvasGroup* RootCanvasGroup() const;
    void SetRootCanvasGroup(CanvasGroup* group);
    bool ExcludeFromLayout() const { return _excludeFromLayout; }
    void SetExcludeFromLayout(bool exclude) { _excludeFromLayout = exclude; }
    // The resource path of the opening sound ("" for none: the library's default opening sound).
    const std::string& OpenedSfx() const { return _openedSfx; }
    void SetOpenedSfx(std::string path) { _openedSfx = std::move(path); }
    bool MuteOpenSfx() const { return _muteOpenSfx; }
    void SetMuteOpenSfx(bool mute) { _muteOpenSfx = mute; }
    services::HapticFeedbackType OpenedHaptic() const { return _openedHaptic; }
    void SetOpenedHaptic(services::HapticFeedbackType type) { _openedHaptic = type; }
    bool LockSortingOrder() const { return _lockSortingOrder; }
    void SetLockSortingOrder(bool lock) { _lockSortingOrder = lock; }
    bool LockPlaneDistance() const { return _lockPlaneDistance; }
    void SetLockPlaneDistance(bool lock) { _lockPlaneDistance = lock; }

    // "Namespace.Class" of the concrete screen, and the bare class name.
    virtual std::string ScreenFullTypeName() const = 0;
    std::string ScreenTypeName() const;

protected:
    UIScreenBase();

    // Enable step: takes the canvas and root canvas group from the own object when unset, draws the
    // canvas in screen space through the UI camera, and (unless excluded) joins the layout.
    void OnEnable() override;
    // Disable step: leaves the layout (unless excluded).
    void OnDisable() override;
    // Destroy step: kills every tween whose target is the screen, without completing it.
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    void SetInputActive(bool active) { SetInteractable(active); }

    // The opening sound (when a sound manager is on the loaded scenes and the sound is not muted) and,
    // always, the opening haptic.
    void PlayOpenedFeedback();

    // Shared with the unload completion, which runs after the screen is destroyed.
    struct CloseSettings {
        bool unloadUnusedAssetsAfterClose = true;
    };

    std::shared_ptr<app::IUIScreenHandle> _screenHandle;
    std::shared_ptr<CloseSettings> _closeSettings;
    bool _isClosingInvoked = false;

private:
    bool _excludeFromLayout = false;
    Ref<wf::Canvas> _canvas;
    Ref<CanvasGroup> _rootCanvasGroup;
    std::string _openedSfx;
    bool _muteOpenSfx = false;
    services::HapticFeedbackType _openedHaptic = services::HapticFeedbackType::RigidImpact;
    bool _lockSortingOrder = false;
    bool _lockPlaneDistance = false;
    bool _interactable = false;

public:
    WF_SERIALIZABLE(UIScreenBase, WF_FIELD(_excludeFromLayout), WF_FIELD(_canvas), WF_FIELD(_rootCanvasGroup),
                    WF_FIELD(_openedSfx), WF_FIELD(_muteOpenSfx), WF_FIELD(_openedHaptic),
                    WF_FIELD(_lockSortingOrder), WF_FIELD(_lockPlaneDistance))
};

}  // namespace wf::ui
