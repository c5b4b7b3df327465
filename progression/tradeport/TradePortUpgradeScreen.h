#pragma once
// The trade port's upgrade screen: one card per ship of the settings, in their order. The card of the
// next ship to buy offers it for its price, the cards after it are locked, and every bought ship's card
// raises the ship's capacity level by level along a segmented bar, up to the last level of the shared
// table. Buying a ship closes the screen, so that the world shows the new ship arriving; a capacity level
// keeps it open and refreshes the other cards' prices. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "progression/tradeport/TradePortRules.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

// One segment of a capacity bar: exactly one of its two looks is shown.
class UpgradeDivisionView : public Component {
public:
    void SetActive(bool active);
    bool IsActive() const { return _activeState && _activeState->ActiveSelf(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _activeState;
    Ref<GameObject> _defaultState;

public:
    WF_SERIALIZABLE(UpgradeDivisionView, WF_FIELD(_activeState), WF_FIELD(_defaultState))
};

// A bought ship's capacity row.
class TradePortUpgradeView : public Component {
public:
    static constexpr const char* kPlacement = "trade_port";
    static constexpr const char* kNotEnoughSource = "Trade_ship_upgrade";

    void Initialize(const std::string& id, std::vector<settings::SpecialMineUpgradeSettings> upgradeSettings,
                    settings::UpgradeMineType upgradeType);
    void UpdateView();
    void SetProgress(float fraction);
    void UpdateButtonState();

    int LevelIndex() const { return _idx; }
    int Levels() const { return static_cast<int>(_upgradeSettings.size()); }
    bool AtLastLevel() const { return _idx + 1 >= Levels(); }
    int LitSegments() const;
    std::string DescriptionText() const { return _description ? _description->GetText() : std::string(); }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    bool ShowsDisabledButton() const {
        return _disabledButton && _disabledButton->gameObject()->ActiveSelf();
    }

    Event<TradePortUpgradeView&> Purchased;
    Event<> CloseScreen;

protected:
    void Awake() override;
    void OnDestroy() override { _connections.clear(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string OnDescriptionTextUpdate(services::CultureRef culture, const std::string& localizedText) const;
    void OnSuccessPurchase();
    void OnNotEnough(settings::ResourceType type, int amount);

    settings::UpgradeMineType _upgradeType = settings::UpgradeMineType::None;
    Ref<services::LocalizedTextModule> _description;
    std::vector<Ref<UpgradeDivisionView>> _upgradeDivisions;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<ui::NimboButton> _disabledButton;
    std::vector<settings::SpecialMineUpgradeSettings> _upgradeSettings;
    std::string _id;
    int _idx = 0;
    float _currentValue = 0;
    float _nextValue = 0;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(TradePortUpgradeView, WF_FIELD(_description), WF_FIELD(_upgradeDivisions),
                    WF_FIELD(_priceButtonModule), WF_FIELD(_disabledButton))
};

// One ship's card.
class TradePortShipView : public Component {
public:
    static constexpr const char* kPlacement = "trade_port";
    static constexpr const char* kNotEnoughSource = "Trade_ship";
    static constexpr const char* kShipKey = "ship_key";

    void Initialize(const std::string& shipId, int index);
    void UpdateView();
    void SetState(ShipCardState state);

    const std::string& ShipId() const { return _shipId; }
    int Index() const { return _index; }
    ShipCardState State() const { return _state; }
    std::string NameText() const {
        return _shipNameTextModule ? _shipNameTextModule->GetText() : std::string();
    }
    std::string UnlockText() const {
        return _shipUnlockTextModule ? _shipUnlockTextModule->GetText() : std::string();
    }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    TradePortUpgradeView* CapacityRow() const { return _tradePortUpgradeCapacityView.Get(); }

    Event<> CloseScreen;
    // A purchase on this card: the card, and whether it was the ship itself.
    Event<TradePortShipView&, bool> OnSomethingPurchased;

protected:
    void Awake() override;
    void OnDestroy() override { _connections.clear(); }
    bool WantsFrameCallbacks() const override { return false; }

    // The price button's answers: the ship is paid for, or the player lacks its price.
    void PriceButtonSuccessPurchase();
    void PriceButtonNotEnough(settings::ResourceType type, int amount);
    // The not-enough flow's answer: it led the player away, so the screen closes.
    void OnScrollsHintInvoked(bool needToClose);
    // The capacity row bought a level.
    void OnUpgradePurchased(TradePortUpgradeView& row);

private:
    Ref<Transform> _rectTransform;
    Ref<Graphic> _rectGraphic;
    Ref<GameObject> _shipBuyLayout;
    Ref<GameObject> _shipUpgradeLayout;
    Ref<GameObject> _shipLockedLayout;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<TradePortUpgradeView> _tradePortUpgradeCapacityView;
    Ref<services::LocalizedTextModule> _shipNameTextModule;
    Ref<services::LocalizedTextModule> _shipUnlockTextModule;
    Ref<Image> _shipImage;
    Color _activeRectColor = Color::white;
    Color _disabledRectColor = Color::white;
    std::string _shipId;
    int _index = 0;
    ShipCardState _state = ShipCardState::Locked;
    std::vector<EventConnection> _connections;
    std::vector<EventConnection> _rowConnections;

public:
    WF_SERIALIZABLE(TradePortShipView, WF_FIELD(_rectTransform), WF_FIELD(_rectGraphic),
                    WF_FIELD(_shipBuyLayout), WF_FIELD(_shipUpgradeLayout), WF_FIELD(_shipLockedLayout),
                    WF_FIELD(_priceButtonModule), WF_FIELD(_tradePortUpgradeCapacityView),
                    WF_FIELD(_shipNameTextModule), WF_FIELD(_shipUnlockTextModule), WF_FIELD(_shipImage),
                    WF_FIELD(_activeRectColor), WF_FIELD(_disabledRectColor))
};

class TradePortUpgradeScreen : public ui::UIScreen<TradePortUpgradeScreen>, public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "TradePort.TradePortUpgradeScreen";

    void Close(ui::NoValue result) override;
    void Close() { Close(ui::NoValue{}); }
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void ShowInfo();
    const std::vector<Ref<TradePortShipView>>& Views() const { return _views; }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetShips();
    void EnableInteraction(bool enable);
    void OnSomethingPurchased(TradePortShipView& source, bool newShip);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<CanvasGroup> _caption;
    Ref<TradePortShipView> _tradePortShipViewTemplate;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _infoButton;
    std::vector<Ref<TradePortShipView>> _views;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(TradePortUpgradeScreen, ui::UIScreenBase, WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_caption), WF_FIELD(_tradePortShipViewTemplate),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_infoButton))
};

}  // namespace wf::progression
