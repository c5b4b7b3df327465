/*
 * Turns the highlight's state into a canvas alpha and a pair of colours, skipping any view that is
 * not set.
 */
#include "minegame/field/MineMiniGameCellView.h"

#include "engine/scene/ComponentRegistration.h"

namespace wf::minegame {

void MineMiniGameCellView::Awake() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    _state = State::Hiden;
}

void MineMiniGameCellView::SetState(State state) {
    _state = state;
    if (state == State::Hiden) {
        // The colours can stay as they are, because either visible state sets both again when the
        // highlight next appears.
        if (_canvasGroup) _canvasGroup->SetAlpha(0);
        return;
    }
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    const bool active = state == State::Active;
    if (_outline) _outline->SetColor(active ? _activeCellColor : _wrongCellColor);
    if (_light) _light->SetColor(active ? _activeCellLightColor : _wrongCellLightColor);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameCellView, "MineMiniGameCellView");
