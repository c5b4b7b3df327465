/*
 * Turns clicks of the bound button into purchase attempts against the save. Init sets the price
 * and fills the views, OnEnable hooks the click and OnDisable unhooks it, and OnButtonClick
 * compares balance and cost and raises the matching event.
 */
#include "ui/buttons/CurrencyButtonModule.h"

#include <exception>

#include "app/save/NimboGameSaveData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "ui/hud/HudManager.h"

namespace wf::ui {

void CurrencyButtonModule::Init(int currencyIdx, int cost, const std::string& placement) {
    _cost = cost;
    _boundCurrency = currencyIdx;
    _bought = false;
    if (!placement.empty()) _placement = placement;

    if (Image* icon = _icon.Get(); icon && !icon->GetSprite()) {
        // A scene without a HUD, or a currency the HUD does not define, is a design fault: the icon stays
        // empty and the price is still shown.
        try {
            icon->SetSprite(Sprite::Named(HudManager::Instance().GetCurrencyDefinition(currencyIdx).Icon()));
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }

    // The formatted view wins; the plain text is written only when there is none.
    if (UIIntTextValue* formatted = _costFormattedValue.Get())
        formatted->SetValue(cost);
    else if (wf::Text* text = _costText.Get())
        text->SetText(std::to_string(cost));
}

void CurrencyButtonModule::SetViews(Image* icon, UIIntTextValue* costFormattedValue, wf::Text* costText) {
    _icon.Reset(icon);
    _costFormattedValue.Reset(costFormattedValue);
    _costText.Reset(costText);
}

void CurrencyButtonModule::OnEnable() {
    NimboButtonModule::OnEnable();
    if (NimboButton* button = Button()) {
        _clickSubscription = button->AddOnClick([this] { OnButtonClick(); });
        // Remembered beside the id, so that OnDisable unsubscribes from this same button even if
        // Button() returns another by then.
        _subscribedButton.Reset(button);
    }
}

void CurrencyButtonModule::OnDisable() {
    if (NimboButton* button = _subscribedButton.Get()) button->RemoveOnClick(_clickSubscription);
    _subscribedButton.Reset();
    _clickSubscription = 0;
}

void CurrencyButtonModule::OnButtonClick() {
    if (_isOneTimePurchase && _bought) return;

    std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance();
    // Without a save the balance counts as 0, so a positive cost ends in NotEnough.
    const int balance = save ? save->GetCurrency(_boundCurrency) : 0;
    // With a cost of 50, a balance of 30 raises NotEnough with 20, while a balance of exactly 50
    // buys.
    if (balance < _cost) {
        NotEnough.Invoke(_cost - balance);
        return;
    }
    if (_isAutoCharge && save) save->SetCurrency(_boundCurrency, balance - _cost, _placement);
    // Set before the event, so that a handler calling Init for the next offer does not have its
    // reset overwritten.
    _bought = true;
    SuccessPurchase.Invoke();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::CurrencyButtonModule, "CurrencyButtonModule");
