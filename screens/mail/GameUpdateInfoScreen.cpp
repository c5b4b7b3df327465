/*
 * Shows the update notice page by page and closes it after the last page. OnLoaded sets up the
 * first page without animation and holds back input while the pop-up grows. A click on the next
 * button goes through SetStep, which moves pages, title, icons and points together, and the click
 * that reaches _maxStepCount closes the screen. The _closing flag lets closing start only once and
 * turns away later clicks.
 */
#include "screens/mail/GameUpdateInfoScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

}  // namespace

void GameUpdateInfoScreen::Awake() {
    if (_nextButton) _nextClick = _nextButton->AddOnClick([this] { OnNextButtonClicked(); });
}

void GameUpdateInfoScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    for (const Ref<CanvasGroup>& title : _titles)
        if (title) title->GetGameObject().SetActive(_isHasTitles);
    UpdatePages(false);
    UpdatePoints();
    const TweenId id(this);
    if (_shade) {
        _shade->SetAlpha(0);
        DOFade(*_shade, kShadeAlpha, kShowTime).SetId(id).SetUpdate(true);
    }
    if (!_canvasGroup) {
        SetInteractable(true);
        return;
    }
    _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
    DOFade(*_canvasGroup, 1, kShowTime).SetId(id).SetUpdate(true);
    Ref<GameUpdateInfoScreen> self(this);
    // Input opens only when the pop-up has finished growing. The callback checks its Ref, so it
    // does nothing once the screen is gone, and it leaves input shut if closing has begun.
    DOScale(_canvasGroup->GetTransform(), 1.0f, kShowTime)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self && !self->_closing) self->SetInteractable(true);
        });
}

std::string GameUpdateInfoScreen::TitleShown() const {
    const Text* text = _titleText ? _titleText->GetGameObject().GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

void GameUpdateInfoScreen::SetStep(int step) {
    if (step == _step) return;
    _step = step;
    UpdatePages(true);
    UpdatePoints();
}

void GameUpdateInfoScreen::UpdatePages(bool animated) {
    const int count = static_cast<int>(_pages.size());
    if (animated && _step > 0) {
        for (const Ref<CanvasGroup>& page : _pages)
            if (page) Tweening::Kill(TweenId(page.Get()));
        // The old page fades out while the new one waits the same 0.1 s, so the change takes 0.2
        // s. Both indexes are checked because the last click steps past the final page: with three
        // pages, step 3 fades out page 2 and brings nothing in.
        if (_step - 1 < count && _pages[_step - 1])
            DOFade(*_pages[_step - 1], 0, kPageFadeTime)
                .SetId(TweenId(_pages[_step - 1].Get()))
                .SetUpdate(true);
        if (_step < count && _pages[_step])
            DOFade(*_pages[_step], 1, kPageFadeTime)
                .SetDelay(kPageFadeTime)
                .SetId(TweenId(_pages[_step].Get()))
                .SetUpdate(true);
    } else {
        for (int i = 0; i < count; ++i)
            if (_pages[i]) _pages[i]->SetAlpha(i == _step ? 1.0f : 0.0f);
    }
    if (_step < static_cast<int>(_titleKeys.size()) && _titleText)
        _titleText->SetKey(_titleKeys[_step], true);
    for (std::size_t i = 0; i < _icons.size(); ++i)
        if (_icons[i]) _icons[i]->gameObject()->SetActive(static_cast<int>(i) == _step);
}

void GameUpdateInfoScreen::UpdatePoints() {
    for (std::size_t i = 0; i < _points.size(); ++i)
        if (_points[i])
            _points[i]->SetColor(static_cast<int>(i) == _step ? _activePointColor : _inactivePointColor);
}

void GameUpdateInfoScreen::OnNextButtonClicked() {
    if (_closing) return;
    // With a _maxStepCount of 3 the steps shown are 0, 1 and 2; the third click makes the step 3
    // and closes.
    SetStep(_step + 1);
    if (_step == _maxStepCount) Close(Result{false});
}

void GameUpdateInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        Close(Result{false});
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void GameUpdateInfoScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    SetInteractable(false);
    const TweenId id(this);
    Tweening::Kill(id);
    Ref<GameUpdateInfoScreen> self(this);
    auto done = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (_canvasGroup) DOFade(*_canvasGroup, 0, kShowTime).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    // The appended tweens run in turn, the shade and then the scale, and the base Close comes
    // last, so the screen still exists while it animates. The group's own fade runs beside them,
    // outside the sequence.
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(id).SetUpdate(true);
    if (_shade) sequence.Append(DOFade(*_shade, 0, kShowTime));
    if (_canvasGroup) sequence.Append(DOScale(_canvasGroup->GetTransform(), 0.0f, kShowTime));
    sequence.AppendCallback(done);
}

void GameUpdateInfoScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // Page fades are filed under each page's own id, so killing the screen's id does not reach
    // them.
    for (const Ref<CanvasGroup>& page : _pages)
        if (page) Tweening::Kill(TweenId(page.Get()));
    if (_nextButton && _nextClick) _nextButton->RemoveOnClick(_nextClick);
    UIScreen::OnDestroy();
}

// Answers through closed in both outcomes: true once a shown screen closes, whatever its result,
// and false if opening throws, so a caller waiting on the answer can go on.
void GameUpdateInfoScreenOpener::Show(std::function<void(bool shown)> closed) {
    try {
        GameUpdateInfoScreen::Show([closed](GameUpdateInfoResult) {
            if (closed) closed(true);
        });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GameUpdateInfoScreen: ") + e.what() +
                        "; the update notice is not shown.");
        if (closed) closed(false);
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::GameUpdateInfoScreen, "GameUpdateInfoScreen");
