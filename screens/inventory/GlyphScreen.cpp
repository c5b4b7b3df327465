/*
 * Pops the glyph panel in on load and sends the close button, the touch blocker and a find-glyph
 * press through one guarded close, which shrinks the panel before the screen itself closes. Once
 * the closing flag is set, later taps and requests do nothing. The opener shows the screen with
 * default parameters, so hints are on, and ties the caller's callback to the hint event.
 */
#include "screens/inventory/GlyphScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::screens {

void GlyphScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { CloseOnce(); });
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { CloseOnce(); });
}

void GlyphScreen::OnLoaded(Parameters parameters) {
    _hintsAvailable = parameters.IsHintsAvailable;
    for (auto [control, glyph] :
         {std::pair{_commonGlyphControl.Get(), settings::ResourceType::GlyphCommon},
          std::pair{_specialGlyphControl.Get(), settings::ResourceType::GlyphSpecial}}) {
        if (!control) continue;
        control->Init(glyph, _hintsAvailable);
        _connections.push_back(control->HintScreenRequested.Connect([this] { OnHintScreenRequested(); }));
    }
    UIScreen::OnLoaded(parameters);
    if (CanvasGroup* panel = _canvasGroup.Get()) {
        // The panel takes no taps until the pop-in ends. The callback rechecks the closing flag,
        // since a close begun in the meantime must not have its panel enabled again.
        panel->SetInteractable(false);
        Ref<GlyphScreen> self(this);
        ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), panel, &panel->GetTransform(),
                                             kAnimationTime, [self] {
                                                 if (self && !self->_closing && self->_canvasGroup)
                                                     self->_canvasGroup->SetInteractable(true);
                                             });
    }
}

void GlyphScreen::OnHintScreenRequested() {
    if (_closing) return;
    // Subscribers must hear the request first: without a panel, CloseOnce calls Close straight
    // away.
    HintRequested.Invoke();
    CloseOnce();
}

void GlyphScreen::CloseOnce() {
    if (_closing) return;
    _closing = true;
    CanvasGroup* panel = _canvasGroup.Get();
    // With no panel there is no tween whose end could call Close, so it is called here.
    if (!panel) {
        Close();
        return;
    }
    panel->SetInteractable(false);
    // The panel fades and shrinks away; the shade goes with the screen.
    Ref<GlyphScreen> self(this);
    ui::UIAnimationExtensions::HidePopup(TweenId(this), nullptr, panel, &panel->GetTransform(),
                                         kAnimationTime, [self] {
                                             if (self) self->Close();
                                         });
}

void GlyphScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _connections.clear();
    // An id of 0 means Awake made no subscription, so there is nothing to remove.
    if (_closeButton && _closeClick != 0) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _blockerClick != 0) _touchBlocker->RemoveOnClick(_blockerClick);
    UIScreen::OnDestroy();
}

void GlyphScreenOpener::Show(std::function<void()> hintRequested) {
    GlyphScreen::Show(GlyphScreen::Parameters{}, {}, false, {}, [hintRequested](GlyphScreen& screen) {
        if (hintRequested) screen.HintRequested.Subscribe(hintRequested);
    });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::GlyphScreen, "GlyphScreen");
WF_COMPONENT(wf::screens::GlyphScreenOpener, "GlyphScreenOpener");
