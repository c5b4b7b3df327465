#pragma once
// The single task card of the scripted intro levels: no reward view and no collapse. Each intro level's
// script fills it from its own data and pops it in once the play runs; its tip button runs the script's
// focus on the level's target. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/progress/UIProgressBar.h"

namespace wf::missions {

// What an intro level's card shows, filled in the level's scene; the tip action is set by the script.
struct TaskCardIntroData {
    bool _active = false;
    std::shared_ptr<Sprite> _targetIcon;
    std::string _descriptionKey;
    int _targetValue = 1;
    bool _npcTaskIcon = false;
    std::function<void()> TipAction;

    bool Active() const { return _active; }

    WF_SERIALIZABLE(TaskCardIntroData, WF_FIELD(_active), WF_FIELD(_targetIcon), WF_FIELD(_descriptionKey),
                    WF_FIELD(_targetValue), WF_FIELD(_npcTaskIcon))
};

class TaskCardIntro : public app::Singleton<TaskCardIntro> {
public:
    static constexpr float ShowMaxScale = 1.15f;
    static constexpr float ShowMinScale = 0.95f;
    static constexpr float ShowTime = 0.1f;
    static constexpr float HideDelay = 0.15f;
    static constexpr float HideTime = 0.2f;

    // Fills the card, hidden (scale and alpha 0) until ShowCard; the progress starts at 0 of the target.
    void Initialize(const TaskCardIntroData& data);
    // Pops the card in after the delay, as the task cards do.
    void ShowCard(float delay);
    void UpdateValue(int value);
    void HideCard();
    // The tip button: the script's action, when there is one.
    void ShowTarget();
    // Once a run of the game (the game manager's flag), for a performed card: the other hints go and the
    // tapping hand shows on the card.
    void ShowCardTutorial();

    bool IsInitialized() const { return _isInitialized; }
    bool IsPerformed() const { return _isPerformed; }
    void SetPerformed(bool value) { _isPerformed = value; }
    int CurrentValue() const { return _currentValue; }
    int TargetValue() const { return _targetValue; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvas;
    Ref<Button> _tipButton;
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _description;
    Ref<ui::UIProgressBar> _progressBar;
    int _targetValue = 0;
    int _currentValue = 0;
    std::function<void()> _tipAction;
    bool _isInitialized = false;
    bool _isPerformed = false;

public:
    WF_SERIALIZABLE(TaskCardIntro, WF_FIELD(_canvas), WF_FIELD(_tipButton), WF_FIELD(_icon),
                    WF_FIELD(_description), WF_FIELD(_progressBar))
};

}  // namespace wf::missions
