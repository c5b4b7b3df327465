#pragma once
// The offer of the port's next ship: a price button that asks the next ship's price of the trade-port
// settings and, once paid out of the bag, counts the ship as bought (the port's production level goes up
// by one, which sails the new berth's ship in) and closes; shown again, it offers the ship after. It
// stays hidden once every ship is bought.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::economy {

class TradePortShipBuyButton : public Component {
public:
    static constexpr const char* kPlacement = "trade_port";

    // The index of the ship offered: the number of ships bought so far.
    int OfferedShip() const;
    void OnSuccessPurchase();

    // For scenes set up in code; designers set the fields.
    void SetPriceButton(ui::ResourceButtonModule* button) { _priceButton.Reset(button); }

protected:
    void OnEnable() override;
    void OnDisable() override { _success = {}; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Binds the next ship's price, or hides the offer when there is none.
    void UpdateView();

    Ref<ui::ResourceButtonModule> _priceButton;
    EventConnection _success;

public:
    WF_SERIALIZABLE(TradePortShipBuyButton, WF_FIELD(_priceButton))
};

}  // namespace wf::economy
