#include "screens/inventory/GlyphScreen.h"

#include "engine/scene/ComponentRegistration.h"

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
}

void GlyphScreen::OnHintScreenRequested() {
    if (_closing) return;
    HintRequested.Invoke();
    CloseOnce();
}

void GlyphScreen::CloseOnce() {
    if (_closing) return;
    _closing = true;
    Close();
}

void GlyphScreen::OnDestroy() {
    _connections.clear();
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
