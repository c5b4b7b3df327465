#pragma once
// A purchase paid in one of the save's currencies: a click that the balance covers charges the cost
// (unless auto charge is off) and raises SuccessPurchase; a click that it does not cover raises NotEnough
// with the missing amount. A one-time purchase ignores clicks once bought, until the next Init.

#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButtonModule.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {

class CurrencyButtonModule : public NimboButtonModule {
public:
    std::string ModuleTypeName() const override { return "wf::ui::CurrencyButtonModule"; }

    // Sets the price and the currency and forgets a purchase; keeps the placement when the given one is
    // empty; gives the icon the HUD's currency icon when it has no sprite; shows the cost.
    void Init(int currencyIdx, int cost, const std::string& placement);

    // Analytics placement of the currency change.
    const std::string& Placement() const { return _placement; }
    void SetPlacement(std::string placement) { _placement = std::move(placement); }

    // A click that the balance covered.
    Event<> SuccessPurchase;
    // A click that the balance did not cover: the missing amount (always positive).
    Event<int> NotEnough;

    bool IsAutoCharge() const { return _isAutoCharge; }
    void SetIsAutoCharge(bool value) { _isAutoCharge = value; }
    bool IsOneTimePurchase() const { return _isOneTimePurchase; }
    void SetIsOneTimePurchase(bool value) { _isOneTimePurchase = value; }
    int BoundCurrency() const { return _boundCurrency; }
    int Cost() const { return _cost; }
    // A purchase succeeded since the last Init.
    bool Bought() const { return _bought; }
    // Designer data for a module built in code.
    void SetViews(Image* icon, UIIntTextValue* costFormattedValue, wf::Text* costText);

protected:
    // The base binding, then the click handler on the bound button.
    void OnEnable() override;
    // Takes the click handler off the bound button.
    void OnDisable() override;

    // One click of the bound button.
    void OnButtonClick();

private:
    bool _isAutoCharge = true;
    bool _isOneTimePurchase = true;
    Ref<Image> _icon;
    Ref<UIIntTextValue> _costFormattedValue;
    Ref<wf::Text> _costText;
    std::string _placement;
    int _boundCurrency = 0;
    int _cost = 0;
    bool _bought = false;
    Ref<NimboButton> _subscribedButton;
    SubscriptionId _clickSubscription = 0;

    WF_SERIALIZABLE_DERIVED(CurrencyButtonModule, NimboButtonModule, WF_FIELD(_isAutoCharge),
                            WF_FIELD(_isOneTimePurchase), WF_FIELD(_icon), WF_FIELD(_costFormattedValue),
                            WF_FIELD(_costText), WF_FIELD(_placement))
};

}  // namespace wf::ui
