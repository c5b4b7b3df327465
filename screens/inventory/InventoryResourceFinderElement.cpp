/*
 * Shows one resource as a tile and turns a tap into a question to the not-enough flow.
 * UpdateElement sets the type and the host's callback, and OnClick asks. OnHintAnswered then
 * either reports true at once or reports false and waits for the flow's focus to end, when
 * OnFocusFinished reports true.
 */
#include "screens/inventory/InventoryResourceFinderElement.h"

#include "economy/resources/ResourceExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/NotEnough.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::screens {

using RT = settings::ResourceType;

void InventoryResourceFinderElement::UpdateElement(settings::ResourceType resourceType, int count,
                                                   InventoryElementHandler* handler,
                                                   std::function<void(bool)> onFocusChange) {
    (void)count;
    (void)handler;
    OnFocusStateChange = std::move(onFocusChange);
    _resourceType = resourceType;
    const bool real = resourceType != RT::None;
    if (_button) {
        _button->SetInteractable(real);
        _button->gameObject()->SetActive(real);
    }
    if (_lock) _lock->SetActive(!real);
    RefreshName();
    // Without a type the icon is left as it was.
    if (real) ShowResourceIcon(_icon.Get(), resourceType);
}

void InventoryResourceFinderElement::RefreshName() {
    if (!_localizedName) return;
    _localizedName->SetText(
        _resourceType == RT::None
            ? std::string()
            : itemops::Localized(economy::ResourceExtensions::ToLocalizationKey(_resourceType)));
}

void InventoryResourceFinderElement::OnClick() {
    if (_resourceType == RT::None) return;
    // The answer may come after the tile is gone, so the callback holds a Ref and tests it instead
    // of using this.
    Ref<InventoryResourceFinderElement> self(this);
    settings::NotEnough::Something(_resourceType, 0, kSource, [self](bool found) {
        if (self) self->OnHintAnswered(found);
    });
}

void InventoryResourceFinderElement::OnHintAnswered(bool found) {
    if (!found) {
        // Drops the wait for an earlier flight, so its end cannot report true a second time.
        _focusFinished.Disconnect();
        if (OnFocusStateChange) OnFocusStateChange(true);
        return;
    }
    // The camera flies to the source now; the tile hears its return from the flow that moves it.
    _focusFinished.Disconnect();
    worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow();
    if (!flow) {
        // Nobody would tell the end of a flight: the host must not step aside for good.
        if (OnFocusStateChange) OnFocusStateChange(true);
        return;
    }
    Ref<InventoryResourceFinderElement> self(this);
    _focusFinished = flow->OnFocusFinished.Connect([self] {
        if (self) self->OnFocusFinished();
    });
    // Sent only once the connection that will bring the matching true exists.
    if (OnFocusStateChange) OnFocusStateChange(false);
}

void InventoryResourceFinderElement::OnFocusFinished() {
    // Dropped before the host is told, so IsWaitingForFocus is already false in its callback and
    // later focus ends are ignored.
    _focusFinished.Disconnect();
    if (OnFocusStateChange) OnFocusStateChange(true);
}

void InventoryResourceFinderElement::OnEnable() {
    // An id of 0 means not subscribed, which prevents a second handler on the button.
    if (_button && _click == 0) _click = _button->AddOnClick([this] { OnClick(); });
}

// Only the click is dropped here. The wait for the flight stays, so a host that disables the tile
// while stepping aside still hears the end.
void InventoryResourceFinderElement::OnDisable() {
    if (_button && _click != 0) _button->RemoveOnClick(_click);
    _click = 0;
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventoryResourceFinderElement, "InventoryResourceFinderElement");
