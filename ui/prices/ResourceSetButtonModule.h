#pragma once
// A price made of several resource sets next to a NimboButton, each set shown by its own indicator. A
// click pays every set out of "PlayerStorage" and raises SuccessPurchase, or raises NotEnough once, for the
// first set the storage cannot cover, with that set's whole count. Sets beyond the indicators are not
// shown but are still checked and charged. Sets of the same type are checked together: the storage must
// hold their sum, so a list naming a type twice is never paid short.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/ResourceSet.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PriceButtonBinding.h"

namespace wf::ui {

class ResourceSetButtonModule : public Component {
public:
    static constexpr const char* kTypeName = "wf::ui::ResourceSetButtonModule";

    // One price slot: the count, the icon and an optional decoration shown with them.
    struct Indicator {
        Ref<wf::Text> _priceText;
        Ref<Image> _priceIcon;
        Ref<GameObject> _delta;

        wf::Text* Counter() const { return _priceText.Get(); }
        void SetParameters(const settings::ResourceSet& set);
        void SetActive(bool active);

        WF_SERIALIZABLE(Indicator, WF_FIELD(_priceText), WF_FIELD(_priceIcon), WF_FIELD(_delta))
    };

    using ShortfallHandler = std::function<void(settings::ResourceType, int)>;

    void Initialize(std::vector<settings::ResourceSet> price, const std::string& placement);
    // Whether the storage covers the whole price; at the first set it does not, tells the handler (when
    // given) the set's type and whole count.
    bool IsEnough(const ShortfallHandler& handler = {}) const;
    void UpdateView();

    NimboButton* Button() const { return _button.Get(); }
    const std::vector<settings::ResourceSet>& Price() const { return _price; }

    Event<bool> PriceUpdated;
    Event<> SuccessPurchase;
    Event<settings::ResourceType, int> NotEnough;

    // Designer data for a module built in code.
    void SetButton(NimboButton* button) { _button.Reset(button); }
    void SetIndicators(std::vector<Indicator> indicators) { _priceView = std::move(indicators); }
    void SetPriceColors(bool useNotEnoughPriceColor, Color defaultColor, Color notEnoughColor);

    void OnClick();

protected:
    void Reset() { TryAssignButton(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool TryAssignButton();
    void OnResourceUpdated(settings::ResourceType type);

    Ref<NimboButton> _button;
    std::vector<Indicator> _priceView;
    bool _useNotEnoughPriceColor = false;
    Color _defaultPriceColor = Color::white;
    Color _notEnoughPriceColor = Color::white;
    std::vector<settings::ResourceSet> _price;
    std::string _placement;

    PriceButtonBinding _binding;

public:
    WF_SERIALIZABLE(ResourceSetButtonModule, WF_MEMBER("button", _button), WF_FIELD(_priceView),
                    WF_FIELD(_useNotEnoughPriceColor), WF_FIELD(_defaultPriceColor),
                    WF_FIELD(_notEnoughPriceColor))
};

}  // namespace wf::ui
