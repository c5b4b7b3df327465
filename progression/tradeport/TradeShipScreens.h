#pragma once
// The screens around a trade ship's delivery: the waiting screen (the delivery's time left with a fill,
// and a price that brings the ship back at once), the reward screen (the reward's icons and the button
// that takes it), the timer text a waiting screen and the waiting button carry, and the one-page info
// screen of the port. None of them changes the ship: they answer their opener, the berth, which ends the
// delivery or pays the reward out. TradePortScreens is the berths' way to them. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/tradeport/TradePort.h"
#include "economy/tradeport/TradeShipTimer.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "screens/quests/QuestScreen.h"
#include "settings/SettingsEnums.h"
#include "storage/save/TradePortRecords.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

using economy::TradeShipTimer;

struct ShipWaitingInput {
    storage::TradePortShipContainer* Container = nullptr;
};
struct ShipWaitingResult {
    bool OfferTaken = false;
};

class ShipWaitingScreen : public ui::UIScreen<ShipWaitingScreen, ShipWaitingInput, ShipWaitingResult> {
public:
    static constexpr std::string_view kTypeName = "TradePort.ShipWaitingScreen";
    static constexpr const char* kPlacement = "ReduceTimerTradePortShip";
    static constexpr const char* kNotEnoughSource = "Trade_ship_waiting";

    void Close(ShipWaitingResult result) override;
    void Close() { Close(ShipWaitingResult{}); }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    float Progress() const { return _timerProgressImage ? _timerProgressImage->FillAmount() : 0.0f; }
    TradeShipTimer* Timer() const { return _timer.Get(); }
    bool IsClosing() const { return _closing; }
    // The fill and the self-close (the frame step).
    void Tick();

protected:
    void Awake() override;
    void OnLoaded(ShipWaitingInput input) override;
    void Update() override { Tick(); }
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    void EnableInteraction(bool enable);
    void OnNotEnough(settings::ResourceType type, int amount);

    Ref<ui::NimboButton> _closeButton;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _timerProgressImage;
    Ref<TradeShipTimer> _timer;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<ui::NimboButton> _touchBlocker;
    storage::TradePortShipContainer* _container = nullptr;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(ShipWaitingScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_canvasGroup), WF_FIELD(_timerProgressImage), WF_FIELD(_timer),
                            WF_FIELD(_priceButtonModule), WF_FIELD(_touchBlocker))
};

// One resource of a ship's reward: its icon and "x" with its count.
class ShipRewardScreenResourceIcon : public Component {
public:
    void SetResource(settings::ResourceType type, int count);
    settings::ResourceType Type() const { return _type; }
    std::string CountText() const { return _text ? _text->GetText() : std::string(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _image;
    Ref<Text> _text;
    settings::ResourceType _type = settings::ResourceType::None;

public:
    WF_SERIALIZABLE(ShipRewardScreenResourceIcon, WF_FIELD(_image), WF_FIELD(_text))
};

struct ShipRewardInput {
    storage::TradePortShipContainer* Container = nullptr;
};
struct ShipRewardResult {
    bool RewardTaken = false;
};

class ShipRewardScreen : public ui::UIScreen<ShipRewardScreen, ShipRewardInput, ShipRewardResult> {
public:
    static constexpr std::string_view kTypeName = "TradePort.ShipRewardScreen";

    void Close(ShipRewardResult result) override;
    void Close() { Close(ShipRewardResult{}); }
    // The reward button: the reward is taken.
    void OnGetRewardClicked();
    // The icons made on opening, in the reward's order.
    const std::vector<Ref<ShipRewardScreenResourceIcon>>& Icons() const { return _icons; }

protected:
    void Awake() override;
    void OnLoaded(ShipRewardInput input) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void EnableInteraction(bool enable);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _rewardButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Transform> _rewardFrame;
    Ref<ShipRewardScreenResourceIcon> _iconTemplate;
    storage::TradePortShipContainer* _container = nullptr;
    std::vector<Ref<ShipRewardScreenResourceIcon>> _icons;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(ShipRewardScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_rewardButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_rewardFrame), WF_FIELD(_iconTemplate))
};

class TradePortInfoScreen : public ui::UIScreen<TradePortInfoScreen>, public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "TradePort.TradePortInfoScreen";

    void Close(ui::NoValue result) override;
    void Close() { Close(ui::NoValue{}); }
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _nextButton;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(TradePortInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_nextButton))
};

// The berths' screens: the waiting and the reward screen answer whether the offer was taken, the info
// screen when it closed.
class TradePortScreens final : public economy::ITradePortScreens {
public:
    void ShowShipWaiting(storage::TradePortShipContainer& record, std::function<void(bool)> done) override;
    void ShowShipReward(storage::TradePortShipContainer& record, std::function<void(bool)> done) override;
    void ShowTradePortInfo(std::function<void()> closed) override;
};

// Every scene loaded while the returned connection lives hands its berths the screens.
[[nodiscard]] EventConnection HandTradePortScreensToBerths(
    std::shared_ptr<economy::ITradePortScreens> screens);

}  // namespace wf::progression
