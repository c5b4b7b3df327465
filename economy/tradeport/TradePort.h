#pragma once
// The trade port: a quay whose berths each have a ship asking for an order of resources. The player pays
// the order into the berth's receiver, the ship sails away for the delivery time (on the trusted clock, so
// it also passes while the game is closed), comes back and offers a reward that the player takes from the
// reward screen. The berths in use follow the port's production level; the delivery time grows with the
// orders a berth has completed. Orders and rewards are drawn by the save. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/tradeport/ShipControlButton.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/ids/EntityId.h"
#include "session/location/LocationFocusPoint.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::storage {
class SaveTradePortMembers;
class TradePortShipContainer;
}  // namespace wf::storage

namespace wf::economy {

// The ship screens a berth opens; the screens' layer implements them. Each answers done exactly once:
// whether the player took the offer (the skip of the wait, or the reward); the info screen answers when
// it closed.
class ITradePortScreens {
public:
    virtual ~ITradePortScreens() = default;
    virtual void ShowShipWaiting(storage::TradePortShipContainer& record, std::function<void(bool)> done) = 0;
    virtual void ShowShipReward(storage::TradePortShipContainer& record, std::function<void(bool)> done) = 0;
    virtual void ShowTradePortInfo(std::function<void()> closed) = 0;
};

class TradePortShip : public Component {
public:
    // Sails along the waypoints at _speed (fast: straight to the last one), calling onUpdate each step;
    // the ship is left visible only when enabledInEndpoint.
    Routine Move(std::vector<Ref<Transform>> waypoints, bool fast, bool enabledInEndpoint,
                 std::function<void()> onUpdate);
    Routine Leave(bool fast, std::function<void()> onUpdate = {}) {
        return Move(_leaveWaypoints, fast, false, std::move(onUpdate));
    }
    Routine Arive(bool fast, std::function<void()> onUpdate = {}) {
        return Move(_ariveWaypoints, fast, true, std::move(onUpdate));
    }
    void SetPose(Vector3 position, Quaternion rotation) {
        GetTransform().SetPositionAndRotation(position, rotation);
    }
    void SetActive(bool value) { GetGameObject().SetActive(value); }

    // For scenes set up in code; designers set the fields.
    void SetWaypoints(std::vector<Ref<Transform>> leave, std::vector<Ref<Transform>> arive) {
        _leaveWaypoints = std::move(leave);
        _ariveWaypoints = std::move(arive);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<Transform>> _leaveWaypoints;
    std::vector<Ref<Transform>> _ariveWaypoints;
    float _speed = 3.0f;

public:
    WF_SERIALIZABLE(TradePortShip, WF_FIELD(_leaveWaypoints), WF_FIELD(_ariveWaypoints), WF_FIELD(_speed))
};

class TradePortOrderContainer : public session::ITradePortOrderContainer {
public:
    static constexpr std::string_view kPlacement = "trade_port";

    // Seconds of one delivery at delivery level: the settings' minutes (initial + increase x level, capped
    // at max) shortened by the delivery-time reduction when it is at least 1 (1 / reduction, at most 1).
    static float DeliveryInterval(int level, float initialMinutes, float increaseMinutes, float maxMinutes,
                                  float reduction);

    const std::string& Owner() const;
    storage::TradePortShipContainer* Container() const { return _container; }
    MultipurposeResourceReceiver* Receiver() const { return _receiver.Get(); }
    Transform* Anchor() const { return _timerButtonAnchor.Get(); }
    Transform* CameraTarget() const { return _cameraTarget.Get(); }
    TradePortShip* Ship() const { return _ship.Get(); }
    bool DeliveryActive() const { return _deliveryActive; }
    bool IsDeliveryActive() const override { return _deliveryActive; }
    bool IsWaitingButtonShown() const { return _waitingButtonShown; }
    bool IsRewardButtonShown() const { return _rewardButtonShown; }
    ShipControlButton* WaitingButton() const { return _shipWaitingButton.Get(); }
    ShipControlButton* RewardButton() const { return _shipRewardButton.Get(); }

    // The port tells its berths when the hero comes in or goes out; the hero's collector, when given, is
    // who a reward is paid to.
    void OnPlayerInteraction(bool playerEntered, ResourceCollector* player = nullptr);
    // From the waiting button: a skip taken on the waiting screen brings the ship back at once.
    void OnTimerButtonClicked();
    // From the reward button: the reward screen; the reward taken is paid out.
    void OnRewardButtonClicked();
    void SetActive(bool value) { GetGameObject().SetActive(value); }
    void ShowShipAriving();

    // The screens' layer installs its screens; without any the reward is taken as it is offered and no
    // skip is offered.
    void SetScreens(std::shared_ptr<ITradePortScreens> screens) { _screens = std::move(screens); }
    const std::shared_ptr<ITradePortScreens>& Screens() const { return _screens; }
    // For scenes set up in code; designers set the fields.
    void SetParts(scene::EntityId* id, MultipurposeResourceReceiver* receiver, TradePortShip* ship) {
        _entityId.Reset(id);
        _receiver.Reset(receiver);
        _ship.Reset(ship);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnDeliveryLevelChanged(int level);
    void UpdateOrder();
    void OnResourceReceived();
    void AddReward();
    void StartDelivery(bool fast);
    void PayOutReward();
    Routine DeliveryRoutine(bool fast);
    Routine OrderUpdateRoutine();
    Routine ShipArrivalRoutine();
    void ShowReceiver(bool value);
    // The hero's collector: the one in the port, else the level's hero; none without a hero.
    ResourceCollector* Payee() const;
    bool ReceiverHasFullOrder();
    // The ship-waiting and ship-reward buttons over the anchor: made only when absent, given back only
    // when present.
    void SetWaitingButton(bool shown);
    void SetRewardButton(bool shown);

    Ref<scene::EntityId> _entityId;
    Ref<MultipurposeResourceReceiver> _receiver;
    Ref<Transform> _timerButtonAnchor;
    Ref<TradePortShip> _ship;
    Ref<Transform> _cameraTarget;
    Ref<ui::ResourceReviveTimer> _cooldownTimer;

    storage::TradePortShipContainer* _container = nullptr;
    // The save that holds the record: the record is touched only while it lives.
    std::weak_ptr<storage::SaveTradePortMembers> _save;
    std::shared_ptr<ITradePortScreens> _screens;
    bool _waitingButtonShown = false;
    bool _rewardButtonShown = false;
    Ref<ShipControlButton> _shipWaitingButton;
    Ref<ShipControlButton> _shipRewardButton;
    bool _deliveryActive = false;
    bool _playerEntered = false;
    Ref<ResourceCollector> _player;
    RoutineHandle _deliveryRoutine;
    RoutineHandle _orderUpdateRoutine;
    RoutineHandle _shipArrivalRoutine;
    EventConnection _resourceReceived;
    SubscriptionId _deliveryLevelSubscription{};
    bool _deliveryLevelSubscribed = false;

public:
    WF_SERIALIZABLE(TradePortOrderContainer, WF_FIELD(_entityId), WF_FIELD(_receiver),
                    WF_FIELD(_timerButtonAnchor), WF_FIELD(_ship), WF_FIELD(_cameraTarget),
                    WF_FIELD(_cooldownTimer))
};

// The quay: the hero's collector in its zone tells every berth; the port's production level shows the
// berths in use, and a level bought while loaded sails the new berth's ship in under the camera.
class TradePort : public ResourceCollectorTrigger {
public:
    TradePortOrderContainer* GetContainer(int index) const;
    const std::vector<Ref<TradePortOrderContainer>>& Containers() const { return _containers; }
    void SetContainers(std::vector<Ref<TradePortOrderContainer>> containers) {
        _containers = std::move(containers);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;

private:
    void OnPortLevelChanged(int level);
    Routine NewBerthRoutine(int level);

    std::vector<Ref<TradePortOrderContainer>> _containers;
    bool _initialized = false;
    SubscriptionId _levelSubscription{};
    bool _levelSubscribed = false;
    RoutineHandle _newBerthRoutine;

public:
    WF_SERIALIZABLE_DERIVED(TradePort, ResourceCollectorTrigger, WF_FIELD(_containers))
};

}  // namespace wf::economy
