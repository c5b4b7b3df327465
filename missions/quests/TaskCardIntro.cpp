/*
 * Drives one task card through its canvas group, progress bar and tip button. Initialize copies
 * the level's data and leaves the card hidden, ShowCard and HideCard animate the canvas, and
 * UpdateValue moves the bar. The tutorial hand depends on the performed mark, which is set from
 * outside through SetPerformed.
 */
#include "missions/quests/TaskCardIntro.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "session/manager/GameManager.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::missions {

void TaskCardIntro::Awake() {
    if (Button* tip = _tipButton.Get()) tip->onClick.Subscribe([this] { ShowTarget(); });
}

void TaskCardIntro::Initialize(const TaskCardIntroData& data) {
    // A reused card starts over as not performed, so ShowCardTutorial does nothing until
    // SetPerformed(true).
    _isPerformed = false;
    if (CanvasGroup* canvas = _canvas.Get()) {
        canvas->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        canvas->SetAlpha(0);
    }
    _tipAction = data.TipAction;
    _targetValue = data._targetValue;
    _currentValue = 0;
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->Initialize(0, _targetValue);
    if (services::LocalizedTextModule* description = _description.Get())
        BaseTaskCard::SetDescription(*description, data._descriptionKey, _targetValue);
    if (Image* icon = _icon.Get()) icon->SetSprite(data._targetIcon);
    BaseTaskCard::SetIconNPCMode(_icon.Get(), data._npcTaskIcon);
    // A show or hide animation left from earlier use would go on changing the canvas that was just
    // hidden.
    if (_canvas) Tweening::Kill(_canvas.Get());
    _isInitialized = true;
}

void TaskCardIntro::ShowCard(float delay) {
    if (_canvas)
        ui::UIAnimationExtensions::ShowCanvasGroup(*_canvas, ShowMaxScale, ShowMinScale, delay, ShowTime,
                                                   true);
}

void TaskCardIntro::UpdateValue(int value) {
    // Kept apart from the bar, so CurrentValue answers even on a card without one.
    _currentValue = value;
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->UpdateValue(value, true);
}

void TaskCardIntro::HideCard() {
    if (_canvas) ui::UIAnimationExtensions::HideCanvasGroup(*_canvas, HideDelay, HideTime, true);
}

void TaskCardIntro::ShowTarget() {
    if (_tipAction) _tipAction();
}

void TaskCardIntro::ShowCardTutorial() {
    session::GameManager* manager = session::GameManager::Instance();
    if (!manager || manager->IsGetRewardTutorialWasShown || !_isPerformed) return;
    manager->IsGetRewardTutorialWasShown = true;
    TutorialController* tutorial = TutorialController::Current();
    if (!tutorial) return;
    // HideAll has to come first, since it also hides the hand that is shown next.
    tutorial->HideAll();
    if (ClickTutorial* hand = tutorial->GetClickTutorial())
        ClickTutorialExtensions::ShowBindedToUiObject(*hand, &GetTransform(), Vector3(0, -40, 0), 0.0f);
}

void TaskCardIntro::OnDestroy() {
    // Animations still running must not outlive the canvas and the bar they change.
    if (_canvas) Tweening::Kill(_canvas.Get());
    if (_progressBar) Tweening::Kill(_progressBar.Get());
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TaskCardIntro, "TaskCardIntro");
