/*
 * Gives two info screens one shared life cycle: taps are blocked while the panel fades in, and a
 * close request fades it out before the result is handed to the framework. Each OnLoaded calls the
 * framework's step and then AnimateIn, which starts the routine that later turns taps on. Button
 * clicks end in Close, whose _closing flag also stops that routine from enabling a screen that is
 * leaving. An empty optional is the answer for leaving without a search.
 */
#include "worldui/lack/InfoScreens.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::worldui {

template <class TScreen, class TParameters, class TResultValue>
void InfoScreenBase<TScreen, TParameters, TResultValue>::Awake() {
    auto closeEmpty = [this] { Close(std::nullopt); };
    if (_closeButton) _closeClick = _closeButton->AddOnClick(closeEmpty);
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick(closeEmpty);
    if (_searchButton) _searchClick = _searchButton->AddOnClick([this] { Close(SearchResult()); });
}

// The click handlers hold this screen's pointer, so they are taken off the buttons here. A zero id
// means the handler was never added.
template <class TScreen, class TParameters, class TResultValue>
void InfoScreenBase<TScreen, TParameters, TResultValue>::OnDestroy() {
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    if (_searchButton && _searchClick) _searchButton->RemoveOnClick(_searchClick);
    // Show and hide tweens act on the canvas group, so they are ended before the screen goes.
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    Base::OnDestroy();
}

template <class TScreen, class TParameters, class TResultValue>
void InfoScreenBase<TScreen, TParameters, TResultValue>::AnimateIn() {
    // Taps are shut off at the screen, the blocker and the panel; EnableTaps must switch the same
    // three back on.
    this->SetInteractable(false);
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0);
        // Alpha and scale are put at zero before the tween starts, so the panel is not seen at
        // full size first.
        group->GetTransform().SetLocalScale(Vector3::zero);
        ui::UIAnimationExtensions::ShowCanvasGroup(*group, 0, kFadeTime, true);
    }
    this->StartRoutine(EnableTaps());
}

template <class TScreen, class TParameters, class TResultValue>
Routine InfoScreenBase<TScreen, TParameters, TResultValue>::EnableTaps() {
    co_await WaitForSecondsRealtime{kFadeTime};
    // Close may have been called during the fade; enabling taps now would make a closing screen
    // respond again.
    if (_closing) co_return;
    if (_canvasGroup) _canvasGroup->SetInteractable(true);
    if (_touchBlocker) _touchBlocker->SetInteractable(true);
    this->SetInteractable(true);
}

template <class TScreen, class TParameters, class TResultValue>
void InfoScreenBase<TScreen, TParameters, TResultValue>::Close(std::optional<TResultValue> result) {
    // The first request wins: a search tap followed by the close button still answers with the
    // search. Without a screen handle the call is ignored, and the flag stays unset.
    if (_closing || !this->ScreenHandle()) return;
    _closing = true;
    this->ClosingStarted();
    if (_canvasGroup) ui::UIAnimationExtensions::HideCanvasGroup(*_canvasGroup, 0, kFadeTime, true);
    this->StartRoutine(CloseLater(std::move(result)));
}

// The result is taken by value because the routine outlives the Close call that started it.
template <class TScreen, class TParameters, class TResultValue>
Routine InfoScreenBase<TScreen, TParameters, TResultValue>::CloseLater(std::optional<TResultValue> result) {
    co_await WaitForSecondsRealtime{kCloseDelay};
    // The qualified call goes to the framework's Close; this class's own would return at once,
    // since _closing is already set.
    Base::Close(std::move(result));
}

// The template's bodies live in this source file, so they are instantiated here for the screens
// that use them.
template class InfoScreenBase<HarbourResourceInfoScreen, HarbourResourceInfoParameters,
                              HarbourResourceInfoResult>;
template class InfoScreenBase<QuestInfoScreen, QuestInfoParameters, QuestInfoResult>;

void HarbourResourceInfoScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(std::move(parameters));
    AnimateIn();
}

void QuestInfoScreen::OnLoaded(Parameters parameters) {
    // Texts and the button's visibility are set before the framework's step, and the parameters
    // must be read before they are moved into it.
    if (_title) _title->SetKey(parameters.TitleKey, true);
    if (_description) _description->SetKey(parameters.DescriptionKey, true);
    // Without a quest descriptor the search button is hidden, leaving the empty result as the way
    // out by tapping.
    if (_searchButton) _searchButton->GetGameObject().SetActive(parameters.QuestDescriptor.has_value());
    UIScreen::OnLoaded(std::move(parameters));
    AnimateIn();
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::HarbourResourceInfoScreen, "HarbourResourceInfoScreen");
WF_COMPONENT(wf::worldui::QuestInfoScreen, "QuestInfoScreen");
