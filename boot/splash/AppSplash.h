#pragma once
// The game's splash: the default splash plus a support button that fades in once the start-up has
// reached its ordinary services, so a player stuck on the splash can still ask for help.

#include "boot/splash/NimboAppSplash.h"
#include "engine/scene/Routine.h"
#include "ui/buttons/NimboButton.h"

namespace wf::app {

class AppSplash : public DefaultAppSplash {
public:
    static constexpr float SupportButtonFadeDuration = 0.3f;

    // Lets every splash show its support button (the start-up calls it on the ordinary services' layer).
    static void ShowSupportButton();
    static bool IsSupportButtonRequested();
    // Tests: back to the state at process start.
    static void ResetSupportButtonFlag();

    ui::NimboButton* SupportButton() const { return _supportButton.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    Routine ShowSupportButtonWhenAllowed();

    Ref<ui::NimboButton> _supportButton;
    static bool _showSupportButton;

public:
    WF_SERIALIZABLE_DERIVED(AppSplash, DefaultAppSplash, WF_FIELD(_supportButton))
};

}  // namespace wf::app
