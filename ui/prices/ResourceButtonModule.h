#pragma once
// A price of one resource type next to a NimboButton: it shows the amount and the type's icon, and a click
// pays it out of "PlayerStorage" and raises SuccessPurchase, or raises NotEnough with the shortfall and
// pays nothing. The module never opens a store or a hint: the owning screen decides what a shortfall
// leads to. Without a price in force (never initialised, type None or an amount of 0) a click is free.
// Every click checks again and, when it succeeds, pays again.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PriceButtonBinding.h"

namespace wf::ui {

class ResourceButtonModule : public Component {
public:
    static constexpr const char* kTypeName = "wf::ui::ResourceButtonModule";

    // Binds the price and refreshes the view; the placement goes with the payment to analytics.
    void Initialize(settings::ResourceType resourceType, int amount, const std::string& placement);
    // Colours the price by what the storage holds (with the flag) and raises PriceUpdated.
    void UpdateView();
    // A new amount for the bound price (below 0 counts as 0); the price stays in force or free as it was.
    void UpdateAmount(int newAmount);

    NimboButton* Button() const { return _button.Get(); }
    int Amount() const { return _amount; }
    settings::ResourceType ResourceType() const { return _resourceType; }
    bool IsPriceEnable() const { return _isPriceEnable; }
    const std::string& Placement() const { return _placement; }

    // Raised by every view refresh: whether the player can pay.
    Event<bool> PriceUpdated;
    // The price was paid, or there was none.
    Event<> SuccessPurchase;
    // A click the storage did not cover: the type and the amount missing.
    Event<settings::ResourceType, int> NotEnough;

    // Designer data for a module built in code.
    void SetViews(wf::Text* priceText, Image* priceIcon, GameObject* delta);
    void SetButton(NimboButton* button) { _button.Reset(button); }
    void SetPriceColors(bool useNotEnoughPriceColor, Color defaultColor, Color notEnoughColor);

    // The click of the bound button.
    void OnClick();

protected:
    // Editor reset: binds the NimboButton of the same object.
    void Reset() { TryAssignButton(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool TryAssignButton();
    void OnResourceUpdated(settings::ResourceType type);

    Ref<NimboButton> _button;
    Ref<wf::Text> _priceText;
    Ref<Image> _priceIcon;
    Ref<GameObject> _delta;
    bool _useNotEnoughPriceColor = false;
    Color _defaultPriceColor = Color::white;
    Color _notEnoughPriceColor = Color::white;
    bool _isPriceEnable = false;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    int _amount = 0;
    std::string _placement;

    PriceButtonBinding _binding;

public:
    WF_SERIALIZABLE(ResourceButtonModule, WF_MEMBER("button", _button), WF_FIELD(_priceText),
                    WF_FIELD(_priceIcon), WF_FIELD(_delta), WF_FIELD(_useNotEnoughPriceColor),
                    WF_FIELD(_defaultPriceColor), WF_FIELD(_notEnoughPriceColor))
};

}  // namespace wf::ui
