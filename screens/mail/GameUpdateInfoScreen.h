#pragma once
// What is new after a major update, as pages turned by a next button; the screen closes after its last
// page. The mail list's update-info letter opens it. Tweens run on real time. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "session/manager/ShowGameUpdateInfoScreenAction.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct GameUpdateInfoResult {
    bool IsRead = false;
};

class GameUpdateInfoScreen : public ui::UIScreen<GameUpdateInfoScreen, ui::NoValue, GameUpdateInfoResult>,
                             public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "UpdateInfo.GameUpdateInfoScreen";
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kShowTime = 0.2f;
    static constexpr float kPageFadeTime = 0.1f;

    int Step() const { return _step; }
    // A new step shows its page (animated) and colours the points; the same step does nothing.
    void SetStep(int step);
    int MaxStepCount() const { return _maxStepCount; }
    void OnNextButtonClicked();
    void Close(Result result) override;
    void CloseWithoutResult() override { Close(Result{false}); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    std::string TitleKey() const { return _titleText ? _titleText->Key() : std::string(); }
    // The title as it reads on screen.
    std::string TitleShown() const;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdatePages(bool animated);
    void UpdatePoints();

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _nextButton;
    Ref<services::LocalizedTextModule> _titleText;
    Ref<services::LocalizedTextModule> _buttonText;
    std::vector<Ref<CanvasGroup>> _pages;
    std::vector<Ref<Image>> _points;
    std::vector<Ref<Transform>> _icons;
    std::vector<std::string> _titleKeys;
    Color _inactivePointColor;
    Color _activePointColor;
    std::vector<Ref<CanvasGroup>> _titles;
    bool _isHasTitles = false;
    int _maxStepCount = 1;

    int _step = 0;
    bool _closing = false;
    SubscriptionId _nextClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(GameUpdateInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_nextButton), WF_FIELD(_titleText), WF_FIELD(_buttonText),
                            WF_FIELD(_pages), WF_FIELD(_points), WF_FIELD(_icons), WF_FIELD(_titleKeys),
                            WF_FIELD(_inactivePointColor), WF_FIELD(_activePointColor), WF_FIELD(_titles),
                            WF_FIELD(_isHasTitles), WF_FIELD(_maxStepCount))
};

// The screen as the level-start action opens it.
class GameUpdateInfoScreenOpener final : public session::IGameUpdateInfoScreen {
public:
    void Show(std::function<void(bool shown)> closed) override;
};

}  // namespace wf::screens
