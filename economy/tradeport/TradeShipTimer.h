#pragma once
// The text timer of a ship's delivery, on the ship-waiting button and the waiting screen. Main thread only.

#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "storage/save/TradePortRecords.h"

namespace wf::economy {

// A ship's delivery time left, in the timer format; cleared once the delivery is over.
class TradeShipTimer : public Component {
public:
    storage::TradePortShipContainer* Container() const { return _container; }
    void SetContainer(storage::TradePortShipContainer* container) { _container = container; }
    const std::string& Owner() const { return _owner; }
    void SetOwner(const std::string& owner) { _owner = owner; }
    std::string TimerText() const { return _text ? _text->GetText() : std::string(); }
    // For scenes set up in code; designers set the fields.
    void SetText(Text* text) { _text.Reset(text); }
    // Draws the time left of the bound record (the frame step).
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    Ref<Text> _text;
    // The record lives in the save, which outlives every screen.
    storage::TradePortShipContainer* _container = nullptr;
    std::string _owner;

public:
    WF_SERIALIZABLE(TradeShipTimer, WF_FIELD(_text))
};

}  // namespace wf::economy
