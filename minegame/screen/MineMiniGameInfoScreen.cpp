/*
 * Keeps one help page visible by deriving the alphas of the pages from a single step number. Next
 * goes through SetStep to RefreshPages, which either sets the alphas at once or starts fades. A
 * step equal to the page count means the reader has gone past the last page, and CloseRoutine then
 * takes the screen away.
 */
#include "minegame/screen/MineMiniGameInfoScreen.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "minegame/screen/MineMiniGameModal.h"

namespace wf::minegame {

namespace {
// Both the length of a fade and the new page's delay, so a full turn takes 0.2 s.
constexpr float kPageFade = 0.1f;
}  // namespace

void MineMiniGameInfoScreen::Awake() {
    if (_closeButton)
        _closeButton->AddOnClick([this] {
            if (!_closing) StartRoutine(CloseRoutine());
        });
    if (_nextButton) _nextButton->AddOnClick([this] { Next(); });
}

void MineMiniGameInfoScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    RefreshPages(false);
    PrepareModal(_canvasGroup.Get(), _shade.Get());
    Routine open = OpenModal(_canvasGroup.Get(), _shade.Get());
    StartRoutine(std::move(open));
}

void MineMiniGameInfoScreen::SetPages(std::vector<CanvasGroup*> pages) {
    _pages.clear();
    for (CanvasGroup* page : pages) _pages.emplace_back(page);
    RefreshPages(false);
}

void MineMiniGameInfoScreen::SetStep(int step) {
    if (step == _step) return;
    _step = step;
    RefreshPages(true);
}

void MineMiniGameInfoScreen::Next() {
    if (_closing) return;
    SetStep(_step + 1);
    if (_step == PageCount()) StartRoutine(CloseRoutine());
}

void MineMiniGameInfoScreen::RefreshPages(bool animate) {
    // Running fades are stopped first, or an old one would go on writing alphas against the new
    // ones.
    for (RoutineHandle& fade : _fades)
        if (fade.IsRunning()) StopRoutine(fade);
    _fades.clear();
    if (!animate || _step == 0) {
        for (int i = 0; i < PageCount(); ++i)
            if (_pages[i]) _pages[i]->SetAlpha(i == _step ? 1.0f : 0.0f);
        return;
    }
    if (_step - 1 < PageCount() && _pages[_step - 1])
        _fades.push_back(StartRoutine(FadePage(_pages[_step - 1].Get(), 0, 0)));
    if (_step < PageCount() && _pages[_step])
        _fades.push_back(StartRoutine(FadePage(_pages[_step].Get(), kPageFade, 1)));
}

Routine MineMiniGameInfoScreen::FadePage(CanvasGroup* page, float delay, float to) {
    if (delay > 0) co_await WaitForSecondsRealtime{delay};
    // Read after the delay, so the fade starts from the alpha the page has at that moment.
    const float from = page->Alpha();
    Routine fade =
        AnimateRealtime(kPageFade, [page, from, to](float t) { page->SetAlpha(from + (to - from) * t); });
    co_await std::move(fade);
}

Routine MineMiniGameInfoScreen::CloseRoutine() {
    // Set before the first await, so further clicks on either button are ignored while the closing
    // animation runs.
    _closing = true;
    Routine close = CloseModal(_canvasGroup.Get(), _shade.Get());
    co_await std::move(close);
    if (ScreenHandle()) Close();
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameInfoScreen, "MineMiniGameInfoScreen");
