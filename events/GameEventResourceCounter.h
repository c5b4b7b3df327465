#pragma once
// One counter of an event resource: its icon and an amount (a price, or what the player holds).

#include <string>

#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"

namespace wf::events {

class GameEventResourceCounter : public Component {
public:
    // The icon by sprite name (none when empty) and the amount in decimal.
    void Configure(const std::string& sprite, int amount);
    int Amount() const { return _shownAmount; }
    std::string AmountText() const { return _amount ? _amount->GetText() : std::string(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<Text> _amount;
    int _shownAmount = 0;

public:
    WF_SERIALIZABLE(GameEventResourceCounter, WF_FIELD(_icon), WF_FIELD(_amount))
};

}  // namespace wf::events
