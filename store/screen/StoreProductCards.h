#pragma once
// The store's single-product cards that no store section makes on its own: the tickets pack sold for
// money, the equipment-item card sold for a currency once an hour, and the shine behind an item's picture.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "screens/backpacks/BackpackProduct.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/StoreSettings.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/CurrencyButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/UIFlareFx.h"

namespace wf::store {

// A tickets pack for money: "+{0}" tickets and its buy button.
class StoreScreenTicketPack : public Component {
public:
    void Initialize(const settings::IAPStoreCoinSettings* ticketsSettings);
    void GiveReward();

    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    void SetRewardPlacement(std::string placement) { _rewardPlacement = std::move(placement); }
    std::string AmountText() const { return _amountText ? _amountText->GetText() : std::string(); }
    const screens::IProduct* Reward() const { return _reward.get(); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnButtonPurchase(const PurchaseProductResult& result);

    Ref<Image> _ticketIcon;
    Ref<Text> _amountText;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<ui::UIFlareFx> _flareFx;
    std::unique_ptr<screens::IProduct> _reward;
    std::string _rewardPlacement;
    EventConnection _completed;

public:
    WF_SERIALIZABLE(StoreScreenTicketPack, WF_FIELD(_ticketIcon), WF_FIELD(_amountText), WF_FIELD(_iapButton),
                    WF_FIELD(_flareFx))
};

enum class ItemStoreState : std::int32_t { None = -1, Ready = 0, Timer = 1 };
WF_ENUM_NAMES(ItemStoreState, None, Ready, Timer)

// An equipment item the player has none of, sold for a currency; after a purchase the card waits an hour
// (the save keeps the time) before it sells the next one.
class StoreScreenItems : public Component {
public:
    static constexpr int StorePeriodSeconds = 3600;
    static constexpr float kToastSeconds = 0.8f;

    void Initialize(const std::vector<std::string>& items, settings::RewardType itemType,
                    const std::string& placement);
    void GenerateItem(bool isInitialization);
    void CheckState();
    void StartTimer();
    void StopTimer();
    void GiveReward();

    ItemStoreState State() const { return _state; }
    void SetState(ItemStoreState state);
    // The save's last purchase time of this card's kind.
    DateTime DateTimer() const;
    void SetDateTimer(DateTime value);
    bool IsInitialized() const { return _isInitialized; }
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    const std::string& ItemId() const { return _itemId; }
    std::string NameKey() const { return _nameText ? _nameText->Key() : std::string(); }
    std::string TimerText() const { return _timerText ? _timerText->GetText() : std::string(); }
    float TimeLeft() const { return _time; }
    const screens::IProduct* Reward() const { return _reward.get(); }

    // The currency module's and the timer button's handlers.
    void OnSuccessPurchase();
    void OnNotEnough();
    void OnTimerButtonClick();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Timer();
    void Toast(const std::string& key);

    Ref<GameObject> _rewardView;
    Ref<GameObject> _timerView;
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _nameText;
    Ref<services::LocalizedTextModule> _saleText;
    Ref<ui::CurrencyButtonModule> _currencyButtonModule;
    Ref<ui::NimboButton> _timerButton;
    Ref<Text> _timerText;
    settings::RewardType _itemType = settings::RewardType::Item;
    float _time = 0;
    RoutineHandle _timer;
    ItemStoreState _state = ItemStoreState::None;
    std::unique_ptr<screens::IProduct> _reward;
    std::string _rewardPlacement;
    bool _isInitialized = false;
    std::string _itemId;
    std::vector<std::string> _items;
    EventConnection _success;
    EventConnection _notEnough;
    SubscriptionId _timerClick = 0;

public:
    WF_SERIALIZABLE(StoreScreenItems, WF_FIELD(_rewardView), WF_FIELD(_timerView), WF_FIELD(_icon),
                    WF_FIELD(_nameText), WF_FIELD(_saleText), WF_FIELD(_currencyButtonModule),
                    WF_FIELD(_timerButton), WF_FIELD(_timerText), WF_FIELD(_itemType))
};

// Rotating rays and a pulsing glow behind (or above) an item's picture, on unscaled time.
class StoreScreenItemShine : public Component {
public:
    void MoveRaysOnTop();
    void MoveRaysOnBack();

    Color RaysColor() const;
    void SetRaysColor(Color color);
    Color BodyBackgroundColor() const;
    void SetBodyBackgroundColor(Color color);
    Color BodyForegroundColor() const;
    void SetBodyForegroundColor(Color color);
    float BodyMinScale() const { return _bodyMinScale; }
    void SetBodyMinScale(float value) { _bodyMinScale = value; }
    float BodyMaxScale() const { return _bodyMaxScale; }
    void SetBodyMaxScale(float value) { _bodyMaxScale = value; }
    float RaysRotationSpeed() const { return _raysRotationSpeed; }
    void SetRaysRotationSpeed(float value) { _raysRotationSpeed = value; }
    std::shared_ptr<Sprite> RaysSprite() const;
    void SetRaysSprite(std::shared_ptr<Sprite> sprite);

    // Designer data for a shine built in code.
    void SetViews(Image* rays, Image* bodyBackground, Image* bodyForeground);

    bool IsShining() const { return _raysRoutine.IsRunning() && _glowRoutine.IsRunning(); }
    bool RaysOnTop() const { return _raysOnTop; }
    // The rays' turn so far, in degrees about their forward axis.
    float RaysAngle() const { return _raysAngle; }
    float BodyScale() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine RotateRays();
    Routine Glow();

    Ref<Image> _rays;
    Ref<Image> _bodyBackground;
    Ref<Image> _bodyForeground;
    float _bodyMinScale = 0.95f;
    float _bodyMaxScale = 1.05f;
    float _raysRotationSpeed = 30;
    bool _raysOnTop = false;
    RoutineHandle _raysRoutine;
    RoutineHandle _glowRoutine;
    float _raysAngle = 0;

public:
    WF_SERIALIZABLE(StoreScreenItemShine, WF_FIELD(_rays), WF_FIELD(_bodyBackground),
                    WF_FIELD(_bodyForeground), WF_FIELD(_bodyMinScale), WF_FIELD(_bodyMaxScale),
                    WF_FIELD(_raysRotationSpeed), WF_FIELD(_raysOnTop))
};

}  // namespace wf::store
