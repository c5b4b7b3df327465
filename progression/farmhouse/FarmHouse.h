#pragma once
// The farm house: a building whose zone opens a screen listing the dedicated animal factories of the
// designer settings (the milk, honey and energy factories) as rows. A row sells its factory for a resource
// price (1000 Gold when the product has none) or a store product, offers the VIP store for a VIP factory
// while the player has no subscription, and once the factory is owned raises its capacity level for the
// next level's price, without an upper level. A store product unlocks the factory only when the purchase
// service has the platform's receipt for it. Main thread only.

#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/ResourceSet.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::storage {
class UpgradeLevelContainer;
}

namespace wf::settings {
class IUpgradeDescriptor;
}

namespace wf::progression {

// The unlock price of a factory: the first entry of its product's price, else 1000 Gold.
settings::ResourceSet FarmFactoryUnlockPrice(const std::vector<settings::ResourceSet>* productPrice);
// Whether a store purchase unlocks a factory: it succeeded and the purchase service processed its receipt.
bool IsVerifiedPurchase(const store::PurchaseProductResult& result);

class FarmHouseTabButton : public Component {
public:
    void ActiveState(bool active);
    Button* GetButton() const { return _button.Get(); }

    Event<FarmHouseTabButton&> TabWasPressed;

protected:
    void Awake() override;
    void OnDestroy() override { _click = {}; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::RoundedRectImage> _back;
    Ref<ui::RoundedRectImage> _lightBack;
    Ref<Button> _button;
    Color _backColor = Color::white;
    Color _lightBackColor = Color::white;
    Color _activeBackColor = Color::white;
    Color _activeLightBackColor = Color::white;
    Ref<GameObject> _parentActive;
    Ref<CanvasGroup> _canvasBadge;
    Ref<Transform> _startParent;
    float _startHeight = -12;
    EventConnection _click;

public:
    WF_SERIALIZABLE(FarmHouseTabButton, WF_FIELD(_back), WF_FIELD(_lightBack), WF_FIELD(_button),
                    WF_FIELD(_backColor), WF_FIELD(_lightBackColor), WF_FIELD(_activeBackColor),
                    WF_FIELD(_activeLightBackColor), WF_FIELD(_parentActive), WF_FIELD(_canvasBadge),
                    WF_FIELD(_startHeight))
};

class FarmHouseUpgradeView : public Component {
public:
    static constexpr const char* kPlacement = "farm_house";
    static constexpr const char* kNotEnoughSource = "Farm_house";
    enum class State { Buy = 0, Upgrade = 1, VIP = 2, BuyIAP = 3 };

    void Initialize(const settings::DedicatedFactoryDescriptor& descriptor, bool unlocked);
    void UpdateView();
    void SetState(State state);
    bool IsPurchased() const;
    // A store result: unlocks the factory only when verified.
    void OnStorePurchase(const store::PurchaseProductResult& result);

    State GetState() const { return _state; }
    const settings::DedicatedFactoryDescriptor& Descriptor() const { return _factoryDescriptor; }
    const settings::ResourceSet& UnlockPrice() const { return _price; }
    int LevelIndex() const;
    std::string LevelText() const { return _levelText ? _levelText->GetText() : std::string(); }
    std::string DescriptionText() const {
        return _upgradeDescriptionText ? _upgradeDescriptionText->GetText() : std::string();
    }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    ui::ResourceButtonModule* UpgradeButton() const { return _upgradeButtonModule.Get(); }

    Event<> CloseScreen;
    Event<FarmHouseUpgradeView&> OnSomethingPurchased;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnPaid();
    void OnNotEnough(settings::ResourceType type, int amount);

    Ref<Graphic> _rectGraphic;
    Ref<Graphic> _outlineGraphic;
    Ref<GameObject> _buyLayout;
    Ref<GameObject> _upgradeLayout;
    Ref<GameObject> _vipLayout;
    Ref<GameObject> _lockLayout;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<store::PurchaseProductButtonModule> _iapButtonModule;
    Ref<ui::ResourceButtonModule> _upgradeButtonModule;
    Ref<ui::NimboButton> _vipButton;
    Ref<services::LocalizedTextModule> _upgradeDescriptionText;
    Ref<services::LocalizedTextModule> _levelText;
    Ref<services::LocalizedTextModule> _nameText;
    Ref<Image> _icon;
    Color _defaultOutlineColor = Color::white;
    Color _activeRectColor = Color::white;
    Color _disabledRectColor = Color::white;
    Color _vipRectColor = Color::white;
    Color _vipOutlineColor = Color::white;

    settings::DedicatedFactoryDescriptor _factoryDescriptor;
    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
    settings::ResourceSet _price;
    State _state = State::Buy;
    bool _subscribed = false;
    std::vector<EventConnection> _connections;
    EventConnection _subscription;

public:
    WF_SERIALIZABLE(FarmHouseUpgradeView, WF_FIELD(_rectGraphic), WF_FIELD(_outlineGraphic),
                    WF_FIELD(_buyLayout), WF_FIELD(_upgradeLayout), WF_FIELD(_vipLayout),
                    WF_FIELD(_lockLayout), WF_FIELD(_priceButtonModule), WF_FIELD(_iapButtonModule),
                    WF_FIELD(_upgradeButtonModule), WF_FIELD(_vipButton), WF_FIELD(_upgradeDescriptionText),
                    WF_FIELD(_levelText), WF_FIELD(_nameText), WF_FIELD(_icon),
                    WF_FIELD(_defaultOutlineColor), WF_FIELD(_activeRectColor), WF_FIELD(_disabledRectColor),
                    WF_FIELD(_vipRectColor), WF_FIELD(_vipOutlineColor))
};

class FarmHouseScreen : public ui::UIScreen<FarmHouseScreen> {
public:
    static constexpr std::string_view kTypeName = "FarmHouse.FarmHouseScreen";

    void Close(ui::NoValue result) override;
    void Close() { Close(ui::NoValue{}); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void TabButton(FarmHouseTabButton& tab);
    const std::vector<Ref<FarmHouseUpgradeView>>& Views() const { return _views; }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CreateViews();
    void EnableInteraction(bool enable);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<Ref<FarmHouseTabButton>> _tabButtons;
    Ref<FarmHouseUpgradeView> _cowTemplate;
    Ref<FarmHouseUpgradeView> _fluffyTemplate;
    Ref<FarmHouseUpgradeView> _beeTemplate;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    std::vector<Ref<FarmHouseUpgradeView>> _views;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(FarmHouseScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_tabButtons), WF_FIELD(_cowTemplate), WF_FIELD(_fluffyTemplate),
                            WF_FIELD(_beeTemplate), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker))
};

// The farm house's volume: the hero walking in opens the screen, walking out closes it.
class FarmHouseScreenTrigger : public economy::ResourceCollectorTrigger {
public:
    static FarmHouseScreen* GetCurrentScreen();

protected:
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_DERIVED(FarmHouseScreenTrigger, economy::ResourceCollectorTrigger)
};

}  // namespace wf::progression
