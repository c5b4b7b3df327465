/*
 * Shows one resource as a tile and turns a press into a choice, a hint or nothing, depending on
 * _clickAction. The host configures it with UpdateElement and may pass a handler, which then
 * decides about choices; without one the tile toggles itself. Hint screens answer through a
 * callback that raises HintRequested on the tile.
 */
#include "screens/inventory/InventoryElement.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "screens/inventory/GlyphScreen.h"
#include "screens/mysterymap/MysteryMapInfoScreen.h"
#include "settings/GameSettings.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "worldui/lack/HubHintScreens.h"

namespace wf::screens {

using RT = settings::ResourceType;

void ShowResourceIcon(Image* icon, settings::ResourceType type) {
    const auto* settings = settings::GameSettings::Instance();
    if (!icon || !settings) return;
    if (const std::string* name = settings->GetResourceIcon(type)) icon->SetSprite(Sprite::Named(*name));
}

void InventoryElement::UpdateElement(bool isLocked, ClickAction clickAction,
                                     settings::ResourceType resourceType, int count,
                                     InventoryElementHandler* handler) {
    // The handler is not owned: it must stay alive until another UpdateElement replaces it.
    _handler = handler;
    _resourceType = resourceType;
    _clickAction = clickAction;
    if (_selection) _selection->SetActive(false);
    if (_button) {
        _button->SetInteractable(clickAction != ClickAction::None);
        _button->gameObject()->SetActive(!isLocked);
    }
    if (_counter) _counter->gameObject()->SetActive(!isLocked);
    if (_lock) _lock->SetActive(isLocked);
    // A locked tile keeps its previous icon and count text, with the counter itself hidden.
    if (!isLocked) {
        ShowResourceIcon(_icon.Get(), resourceType);
        // A negative count means no number: -1 leaves the text empty, while 0 is shown as 0.
        if (_counter) _counter->SetText(count < 0 ? std::string() : Format("{0}", count));
    }
    // Clears the choice silently; the handler is not told.
    if (_isChosen) SetIsChosen(false);
}

void InventoryElement::SetIsChosen(bool value) {
    if (_isChosen == value) return;
    _isChosen = value;
    if (_selection) _selection->SetActive(value);
}

void InventoryElement::OnClick() {
    switch (_clickAction) {
        case ClickAction::ShowHint:
            ShowHint();
            return;
        case ClickAction::None:
            return;
        case ClickAction::Select:
            break;
    }
    // With no host to ask, the tile flips its own state.
    if (!_handler) {
        SetIsChosen(!_isChosen);
        return;
    }
    // With a handler the tile only reports the wish and leaves _isChosen alone; the host calls
    // SetIsChosen to make it show. Giving up a choice needs no permission, taking one does.
    if (_isChosen) {
        _handler->ElementWasChosen(_resourceType, false);
    } else if (!_handler->ElementCanBeChosen(_resourceType)) {
        ui::IAlertsService* alerts = _alerts;
        // Holds the registered service alive until the message call is done. A service set on the
        // tile takes precedence over it.
        std::shared_ptr<ui::IAlertsService> registered;
        if (!alerts) {
            registered = ui::AlertsService::Instance();
            alerts = registered.get();
        }
        if (alerts) {
            ui::AlertsServiceExtensions::ShowMessage(*alerts, "", kNotEnoughStorageKey,
                                                     kNotEnoughMessageDuration);
        }
    } else {
        _handler->ElementWasChosen(_resourceType, true);
    }
}

void InventoryElement::ShowHint() {
    // The answer can come after the tile is gone, so the callback holds a Ref and tests it before
    // raising the event.
    Ref<InventoryElement> self(this);
    // A hint's answer naming something to show goes on to whoever listens to this element (the carried
    // resources screen); a hint closed without one is the end of it.
    auto passOn = [self](ResourceHintResult result) {
        if (self && result != ResourceHintResult::None) self->HintRequested.Invoke(result);
    };
    switch (_resourceType) {
        case RT::GlyphCommon:
        case RT::GlyphSpecial:
            GlyphScreen::Show(GlyphScreen::Parameters{}, {}, false, {}, [passOn](GlyphScreen& screen) {
                // For glyphs the hint opens only when the glyph screen asks for it; the orb types
                // go straight to theirs.
                screen.HintRequested.Subscribe([passOn] { worldui::GlyphsHintScreen::Show(passOn); });
            });
            return;
        case RT::OrbUncommon:
        case RT::OrbRare:
        case RT::OrbEpic:
        case RT::OrbLegend:
            worldui::AscensionSpheresHintScreen::Show(passOn);
            return;
        case RT::SpecialMapPart:
        case RT::SpecialMap:
            // The second value tells a whole map from a map part. No callback is passed, so this
            // branch raises no HintRequested.
            MysteryMapInfoScreen::Show(MysteryMapInfoInput{false, _resourceType == RT::SpecialMap});
            return;
        default:
            return;
    }
}

void InventoryElement::OnEnable() {
    // Zero stands for not subscribed, which keeps a repeated enable from adding a second click
    // handler.
    if (_button && _click == 0) _click = _button->AddOnClick([this] { OnClick(); });
}

void InventoryElement::OnDisable() {
    if (_button && _click != 0) _button->RemoveOnClick(_click);
    _click = 0;
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::InventoryElement, "InventoryElement");
