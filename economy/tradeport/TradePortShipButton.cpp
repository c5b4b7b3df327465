/*
 * Clones the level's button templates for berths, keeps each clone over its berth's anchor and
 * passes its presses on. Create finds the template by kind, clones it beside the original, binds
 * the berth and then shows it. While the button lives, LateUpdate moves it after the anchor, and a
 * press goes to the berth's waiting or reward step according to the kind. HideAndDestroy undoes
 * the binding before the object goes.
 */
#include "economy/tradeport/TradePortShipButton.h"

#include <string>

#include "economy/tradeport/TradePort.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"

WF_COMPONENT(wf::economy::TradePortShipButton, "TradePortShipButton");
WF_COMPONENT(wf::economy::TradePortShipButtons, "TradePortShipButtons");

namespace wf::economy {

TradePortShipButton* TradePortShipButtons::Template(TradePortShipButton::Kind kind) const {
    // The first match wins when two templates share a kind; empty entries are skipped.
    for (const Ref<TradePortShipButton>& button : _templates)
        if (button && button->GetKind() == kind) return button.Get();
    return nullptr;
}

TradePortShipButton* TradePortShipButton::Create(Kind kind, TradePortOrderContainer& berth) {
    TradePortShipButtons* buttons = TradePortShipButtons::Instance();
    const TradePortShipButton* original = buttons ? buttons->Template(kind) : nullptr;
    if (!original) {
        Debug::LogError("No trade port " + std::string(ser::NameOrNumber(kind)) +
                        " button in the level: the berth \"" + berth.GetGameObject().Name() +
                        "\" shows none.");
        return nullptr;
    }
    TradePortShipButton* button = Instantiate(original, original->GetTransform().Parent());
    // The template's name is the button's, so that it is found as the one on screen.
    button->GetGameObject().SetName(original->GetGameObject().Name());
    // Binding comes before showing, so the button is already at the anchor when it first appears.
    button->Initialize(berth);
    button->GetGameObject().SetActive(true);
    return button;
}

void TradePortShipButton::Initialize(TradePortOrderContainer& berth) {
    _berth.Reset(&berth);
    if (_button) _click = _button->onClick.Connect([this] { OnClicked(); });
    Place();
}

void TradePortShipButton::OnClicked() {
    TradePortOrderContainer* berth = _berth.Get();
    if (!berth) return;
    if (_kind == Kind::Waiting)
        berth->OnTimerButtonClicked();
    else
        berth->OnRewardButtonClicked();
}

void TradePortShipButton::HideAndDestroy() {
    // With the connection and the berth gone first, a late press finds no berth and does nothing.
    _click = {};
    _berth.Reset(nullptr);
    GetGameObject().SetActive(false);
    Object::Destroy(&GetGameObject());
}

void TradePortShipButton::LateUpdate() {
    Place();
}

void TradePortShipButton::Place() {
    TradePortOrderContainer* berth = _berth.Get();
    Transform* anchor = berth ? berth->Anchor() : nullptr;
    if (anchor) scene::Helpers::PlaceWorldToRectPoint(GetTransform(), anchor->Position());
}

}  // namespace wf::economy
