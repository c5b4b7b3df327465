#pragma once
// The title screen: an optional level caption ("Level 7") and a pulsing start button. The caption and the
// button's text pop in (0.4 s, the text 0.1 s after the caption when it shows), the text then pulses until
// the button is pressed; closing shrinks them away (0.5 s, or 0.6 s with the caption) before the screen
// closes. Nothing in the game opens it; a caller shows it with the level to announce. Main thread.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct StartScreenInput {
    int Level = 0;
};

class StartScreen : public ui::UIScreen<StartScreen, StartScreenInput> {
public:
    using Input = StartScreenInput;
    static constexpr std::string_view kTypeName = "Shell.StartScreen";
    static constexpr float kPopTime = 0.4f;

    // The close's wait before the base close: 0.6 s with the caption shown, else 0.5 s.
    static float CloseWait(bool captionShown) { return captionShown ? 0.6f : 0.5f; }
    void Close(ui::NoValue result = {}) override;
    bool CaptionShown() const { return _caption && _caption->GetGameObject().ActiveSelf(); }
    // The caption as shown.
    std::string LevelText() const;
    bool IsClosing() const { return _closing; }

protected:
    void OnLoaded(Input parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void KillTweens();

    Ref<CanvasGroup> _rootGroup;
    Ref<CanvasGroup> _caption;
    Ref<services::LocalizedTextModule> _level;
    Ref<ui::NimboButton> _startButton;
    Ref<Text> _startButtonText;
    Input _params;
    bool _closing = false;
    SubscriptionId _startClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(StartScreen, ui::UIScreenBase, WF_FIELD(_rootGroup), WF_FIELD(_caption),
                            WF_FIELD(_level), WF_FIELD(_startButton), WF_FIELD(_startButtonText))
};

}  // namespace wf::screens
