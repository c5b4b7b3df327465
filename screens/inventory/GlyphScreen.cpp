#include "screens/inventory/GlyphScreen.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"

namespace wf::screens {

std::string GlyphInfoControl::RangeText(const lark::MinMaxInt& range) {
    if (range.Min == 0 && range.Max == 0) return {};
    if (range.Min == range.Max) return Format("{0}{1}", kPrefix, range.Min);
    return Format("{0}{1}-{2}", kPrefix, range.Min, range.Max);
}

void GlyphInfoControl::Initialize(settings::ResourceType glyph, bool hintsAvailable) {
    _glyph = glyph;
    const auto* settings = settings::GameSettings::Instance();
    if (settings) {
        const settings::ArenaRewardSetup& reward = glyph == settings::ResourceType::GlyphSpecial
                                                       ? settings->SpecialGlyphArenaReward()
                                                       : settings->BaseGlyphArenaReward();
        for (auto [label, range] : {std::pair{_sphereCount.Get(), reward.SphereCount()},
                                    std::pair{_runeCount.Get(), reward.RuneCount()}}) {
            if (!label) continue;
            const std::string text = RangeText(range);
            label->SetText(text);
            label->gameObject()->SetActive(!text.empty());
        }
    }
    if (_findButton) {
        _findButton->gameObject()->SetActive(hintsAvailable);
        if (_click == 0) _click = _findButton->AddOnClick([this] { HintScreenRequested.Invoke(); });
    }
}

void GlyphInfoControl::OnDestroy() {
    if (_findButton && _click != 0) _findButton->RemoveOnClick(_click);
    _click = 0;
}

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
        control->Initialize(glyph, _hintsAvailable);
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

WF_COMPONENT(wf::screens::GlyphInfoControl, "GlyphInfoControl");
WF_COMPONENT(wf::screens::GlyphScreen, "GlyphScreen");
WF_COMPONENT(wf::screens::GlyphScreenOpener, "GlyphScreenOpener");
