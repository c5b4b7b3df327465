#pragma once
// Asks whether the player really wants to leave the raid: the exit button answers yes, the stay button
// no. The back button is never taken as an answer. The panel pops in (fade and OutBack scale) and takes
// input once it has; either answer fades and shrinks it away before the result. Main thread only.

#include <string_view>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

struct RaidExitWarningResult {
    bool IsExited = false;
    friend bool operator==(const RaidExitWarningResult&, const RaidExitWarningResult&) = default;
};

class RaidExitWarningScreen : public ui::UIScreen<RaidExitWarningScreen, ui::NoValue, RaidExitWarningResult> {
public:
    using Result = RaidExitWarningResult;
    static constexpr std::string_view kTypeName = "Arena.RaidExitWarningScreen";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;

    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnStayButtonClicked() { Close(Result{false}); }
    void OnExitButtonClicked() { Close(Result{true}); }

    ui::NimboButton* ExitButton() const { return _exitButton.Get(); }
    ui::NimboButton* StayButton() const { return _stayButton.Get(); }
    bool PanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _exitButton;
    Ref<ui::NimboButton> _stayButton;
    SubscriptionId _exitClick = 0;
    SubscriptionId _stayClick = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(RaidExitWarningScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_exitButton), WF_FIELD(_stayButton))
};

}  // namespace wf::progression
