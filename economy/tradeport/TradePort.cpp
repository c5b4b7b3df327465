/*
 * Runs each berth's trade as a loop: the receiver collects the order, a full receiver stores a
 * reward and starts DeliveryRoutine, the ship leaves and returns, the reward is paid out, and
 * after a cooldown UpdateOrder sets up the next order. Order, reward and clock live in the saved
 * container, so OnEnable can pick the loop up where it stood. The runtime flags _deliveryActive
 * and _playerEntered decide which button shows. The port switches berths on by its level and tells
 * them when the hero comes and goes.
 */
#include "economy/tradeport/TradePort.h"

#include <algorithm>

#include "economy/resources/GameEventDrops.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

WF_COMPONENT(wf::economy::TradePortShip, "TradePortShip");
WF_COMPONENT(wf::economy::TradePortOrderContainer, "TradePortOrderContainer");
WF_COMPONENT(wf::economy::TradePort, "TradePort");

namespace wf::economy {

namespace {

constexpr float kMinimalMoveDistance = 1e-4f;
constexpr float kCameraFocusSeconds = 3.5f;
constexpr float kOrderAfterCooldownSeconds = 0.25f;

}  // namespace

// ---- ship ----

Routine TradePortShip::Move(std::vector<Ref<Transform>> waypoints, bool fast, bool enabledInEndpoint,
                            std::function<void()> onUpdate) {
    SetActive(true);
    std::vector<Transform*> points;
    for (const Ref<Transform>& point : waypoints)
        if (point) points.push_back(point.Get());
    // This path never waits for a frame: the ship jumps to the last waypoint, onUpdate runs once
    // and the final active state is applied. An empty route skips the jump, since back() needs at
    // least one point.
    if (fast || points.empty()) {
        if (!points.empty()) SetPose(points.back()->Position(), points.back()->Rotation());
        if (onUpdate) onUpdate();
        SetActive(enabledInEndpoint);
        co_return;
    }
    SetPose(points.front()->Position(), points.front()->Rotation());
    for (Transform* point : points) {
        const Vector3 startPosition = GetTransform().Position();
        const Quaternion startRotation = GetTransform().Rotation();
        const Vector3 target = point->Position();
        // A leg lasts its distance divided by the speed: 10 units at speed 2 take 5 seconds, so a
        // 0.02 second frame adds 0.004 to t. The first leg has no length, because the ship was
        // just put on that point; the two floors keep the duration above zero there and for a
        // speed of zero.
        const float duration = std::max(kMinimalMoveDistance, Vector3::Distance(startPosition, target)) /
                               std::max(_speed, 1e-3f);
        float t = 0;
        while (t < 1.0f) {
            t += Time::DeltaTime() / duration;
            // Clamping lands the ship exactly on the waypoint when a frame overshoots. The time
            // left over is not carried into the next leg, so each leg takes at least one frame.
            const float clamped = std::clamp(t, 0.0f, 1.0f);
            GetTransform().SetPositionAndRotation(
                startPosition + (target - startPosition) * clamped,
                Quaternion::Slerp(startRotation, point->Rotation(), clamped));
            if (onUpdate) onUpdate();
            co_await NextFrame{};
        }
    }
    SetActive(enabledInEndpoint);
}

// ---- berth ----

float TradePortOrderContainer::DeliveryInterval(int level, float initialMinutes, float increaseMinutes,
                                                float maxMinutes, float reduction) {
    // With 10 initial minutes, 5 more per level and a cap of 20, level 3 gives 25, cut to 20; a
    // reduction of 2 makes k 0.5, and the result is 600 seconds. A reduction below 1, such as the
    // 0 used when there is no GameplayData, leaves the time as it is and keeps the division away
    // from zero.
    const float minutes = std::min(initialMinutes + increaseMinutes * static_cast<float>(level), maxMinutes);
    const float k = reduction < 1.0f ? 1.0f : std::clamp(1.0f / reduction, 0.0f, 1.0f);
    return minutes * 60.0f * k;
}

const std::string& TradePortOrderContainer::Owner() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return _entityId ? _entityId->Id() : kNone;
}

void TradePortOrderContainer::OnEnable() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) {
        Debug::LogError("Trade port berth \"" + GetGameObject().Name() +
                        "\" has no save to keep its ship in.");
        return;
    }
    // The container belongs to the save and is only pointed at here. _save is kept beside it
    // without ownership, so that OnDisable can tell whether the pointer may still be used.
    _container = &save->GetTradePortShipContainer(Owner());
    _save = save;
    if (_receiver) _resourceReceived = _receiver->ResourceReceived.Connect([this] { OnResourceReceived(); });
    _deliveryLevelSubscription = _container->Delivery().SubscribeLevelChanged(
        [this](std::int32_t level) { OnDeliveryLevelChanged(level); });
    _deliveryLevelSubscribed = true;

    ShowReceiver(false);
    SetWaitingButton(false);
    // A stored reward whose clock has not passed the interval means the ship was still out, so the
    // delivery resumes in fast mode. With an interval of 600 and a timer at 200, the routine still
    // waits the remaining 400 seconds.
    if (_container->Interval() - _container->Timer() >= 0 && _container->HasReward()) {
        StartDelivery(true);
        return;
    }
    UpdateOrder();
    if (ReceiverHasFullOrder()) {
        // The order was paid but its delivery never started (the game stopped in between).
        if (!_container->HasReward()) AddReward();
        StartDelivery(true);
    }
}

void TradePortOrderContainer::OnDisable() {
    StopRoutine(_deliveryRoutine);
    StopRoutine(_orderUpdateRoutine);
    StopRoutine(_shipArrivalRoutine);
    ShowReceiver(false);
    SetWaitingButton(false);
    _resourceReceived = {};
    // A save already gone (its level ended first) took the subscription with it.
    if (_deliveryLevelSubscribed && _container && !_save.expired())
        _container->Delivery().UnsubscribeLevelChanged(_deliveryLevelSubscription);
    _deliveryLevelSubscribed = false;
    _deliveryActive = false;
}

void TradePortOrderContainer::OnDeliveryLevelChanged(int level) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!_container || !gameSettings) return;
    float reduction = 0;
    if (session::GameplayData* data = session::GameplayData::Instance())
        reduction = data->TradePortDeliveryTimeReduce().Value();
    _container->SetInterval(DeliveryInterval(level, gameSettings->PortOrderInitialDeliveryTime(),
                                             gameSettings->PortOrderIncreaseDeliveryTime(),
                                             gameSettings->PortOrderMaxDeliveryTime(), reduction));
}

bool TradePortOrderContainer::ReceiverHasFullOrder() {
    // The price list is tested first so that a receiver which has not been given an order does not
    // count as paid, whatever IsFull says of it.
    return _receiver && !_receiver->ResourceSets().empty() && _receiver->IsFull();
}

void TradePortOrderContainer::ShowReceiver(bool value) {
    if (_receiver) _receiver->GetGameObject().SetActive(value);
}

void TradePortOrderContainer::UpdateOrder() {
    ShowReceiver(false);
    // A reward that is still waiting blocks the next order: the receiver stays hidden until
    // PayOutReward has cleared it.
    if (!_container || !_receiver || _container->HasReward()) return;
    // A new order is drawn only when none is stored, so enabling the berth again brings back the
    // same order.
    if (!_container->HasOrder()) {
        _receiver->ResetState();
        auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
        if (save) _container->SetCurrentOrderSet(save->GetNextPortOrder(Owner()));
    }
    // The receiver's price lives only while the level is loaded: it is given the stored order once.
    if (_receiver->ResourceSets().empty()) _receiver->AddResourceSets(_container->CurrentOrderSet());
    // A full receiver stays hidden; OnEnable checks for that case right after this call and starts
    // the delivery.
    if (!_receiver->IsFull()) ShowReceiver(true);
}

void TradePortOrderContainer::OnResourceReceived() {
    // The receiver can report resources many times; the flag and the full check let one delivery
    // start per paid order.
    if (_deliveryActive || !_container || !ReceiverHasFullOrder()) return;
    // The reward is stored before the ship leaves, so a berth disabled from here on finds it in
    // OnEnable and resumes. The clock has to go back to 0 before StartDelivery, because the wait
    // in DeliveryRoutine ends at once when the timer has already reached the interval.
    AddReward();
    _container->UpdateLastIterationTime(0);
    if (ResourceStorage* storage = _receiver->GetResourceStorage())
        services::AnalyticsHelper::TrackTradePortTradeComplete(storage->GetResources());
    StartDelivery(false);
}

void TradePortOrderContainer::AddReward() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save || !_container) return;
    // The bonuses are counted on a local map that is stored once at the end. A type at 5 that is
    // reported twice ends at 7, and a type not yet in the map starts from 0 and ends at 1.
    std::map<settings::ResourceType, std::int32_t> reward = save->GetPortReward(Owner());
    // Each port-trade unit of the running event adds one to the reward.
    if (session::IGameEventResources* events = GameEventResources())
        events->AddActiveEventRewards([&reward](settings::ResourceType type) { ++reward[type]; });
    _container->SetCurrentReward(std::move(reward));
}

void TradePortOrderContainer::StartDelivery(bool fast) {
    _deliveryActive = true;
    ShowReceiver(false);
    // An earlier delivery is stopped first, so that two routines do not steer the same ship.
    StopRoutine(_deliveryRoutine);
    _deliveryRoutine = StartRoutine(DeliveryRoutine(fast));
}

Routine TradePortOrderContainer::DeliveryRoutine(bool fast) {
    if (_playerEntered) SetWaitingButton(true);
    if (_ship) co_await _ship->Leave(fast);
    bool waited = false;
    // The clock is read anew each frame, which is how a skip from the waiting screen ends the
    // loop. waited records that time really passed here: only a fast start whose interval was
    // already over brings the ship in fast, and otherwise it arrives at normal pace.
    while (_container && _container->Timer() < _container->Interval()) {
        waited = true;
        co_await NextFrame{};
    }
    SetWaitingButton(false);
    if (_ship) co_await _ship->Arive(fast && !waited);
    // Cleared only once the ship is in. If the hero is away at that moment, OnPlayerInteraction
    // shows the reward button on the next visit.
    _deliveryActive = false;
    if (_playerEntered) SetRewardButton(true);
}

namespace {

// Makes the button when it is to show and none is there, gives it back when it is to hide and one is.
template <class TButton>
void ShowShipButton(Ref<ShipControlButton>& held, bool shown, TradePortOrderContainer& berth) {
    // Create returns null when the level has no factory; held then stays empty and the next call
    // tries again. Repeating a call with the same value leaves a held button alone.
    if (shown && !held) held.Reset(TButton::Create(berth));
    if (!shown && held) {
        // The reference is dropped while the pop-out still plays, so showing again in that time
        // takes another button from the factory instead of reviving the one that is leaving.
        held->HideAndDestroy();
        held.Reset(nullptr);
    }
}

}  // namespace

void TradePortOrderContainer::SetWaitingButton(bool shown) {
    _waitingButtonShown = shown;
    ShowShipButton<ShipWaitingButton>(_shipWaitingButton, shown, *this);
}

void TradePortOrderContainer::SetRewardButton(bool shown) {
    _rewardButtonShown = shown;
    ShowShipButton<ShipRewardButton>(_shipRewardButton, shown, *this);
}

void TradePortOrderContainer::OnPlayerInteraction(bool playerEntered, ResourceCollector* player) {
    _playerEntered = playerEntered;
    // Forgetting the collector on exit makes Payee fall back to the location's hero, so a reward
    // confirmed after the hero has left can still be paid.
    _player.Reset(playerEntered ? player : nullptr);
    if (!playerEntered) {
        SetWaitingButton(false);
        SetRewardButton(false);
        return;
    }
    if (_deliveryActive)
        SetWaitingButton(true);
    else if (_container && _container->HasReward())
        SetRewardButton(true);
}

void TradePortOrderContainer::OnTimerButtonClicked() {
    if (!_container || !_screens) return;
    // The screen may close after the berth is gone, so the callback holds a Ref and tests it.
    Ref<TradePortOrderContainer> self(this);
    _screens->ShowShipWaiting(*_container, [self](bool taken) {
        // A skip puts the delivery clock at its end: the ship turns back on the next frame.
        if (taken && self && self->_container)
            self->_container->UpdateLastIterationTime(self->_container->Interval());
    });
}

void TradePortOrderContainer::OnRewardButtonClicked() {
    if (!_container || !_container->HasReward()) return;
    // A reward of an event that no longer runs is not paid out.
    if (session::IGameEventResources* events = GameEventResources()) {
        // Types are erased from a copy, and the size shows whether anything changed: three types
        // with one of an ended event leave two, so the shorter reward is stored before the screen
        // or the payout reads it.
        std::map<settings::ResourceType, std::int32_t> reward = _container->CurrentReward();
        events->RemoveInactiveEventRewards([&reward](settings::ResourceType type) { reward.erase(type); });
        if (reward.size() != _container->CurrentReward().size())
            _container->SetCurrentReward(std::move(reward));
    }
    if (!_screens) {
        PayOutReward();
        return;
    }
    Ref<TradePortOrderContainer> self(this);
    _screens->ShowShipReward(*_container, [self](bool taken) {
        if (taken && self) self->PayOutReward();
    });
}

ResourceCollector* TradePortOrderContainer::Payee() const {
    if (_player) return _player.Get();
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    return hero ? dynamic_cast<ResourceCollector*>(hero->ResourceCollector()) : nullptr;
}

void TradePortOrderContainer::PayOutReward() {
    // Checked again because the screen's answer comes later than the press; a second confirmation
    // finds the reward already cleared and pays nothing.
    if (!_container || !_container->HasReward()) return;
    ResourceCollector* payee = Payee();
    ResourceStorage* bag = payee ? payee->GetResourceStorage() : nullptr;
    if (!bag) {
        Debug::LogError("Trade port berth \"" + GetGameObject().Name() +
                        "\" has no hero to pay its reward to: the reward stays on the ship.");
        return;
    }
    SetRewardButton(false);
    Vector3 position = payee->GetTransform().Position();
    if (session::Location* location = session::Location::Instance())
        if (location->GetPlayerCharacter()) position = location->RealPlayerCurrentPosition();
    // The reward leaves the save below, so it goes into the hero's bag in the same step, forced as its
    // don't-waste pick-ups would be credited. The pick-ups only show it arriving: already credited, and
    // kept until the hero takes them, wherever they land and however long that takes.
    const auto flags =
        static_cast<ResourceBehaviourType>(static_cast<int>(ResourceBehaviourType::DontWaste) |
                                           static_cast<int>(ResourceBehaviourType::DontWasteAvailablePlace) |
                                           static_cast<int>(ResourceBehaviourType::DontDestroy) |
                                           static_cast<int>(ResourceBehaviourType::AlreadyCredited));
    for (const auto& [type, amount] : _container->CurrentReward()) {
        bag->AddResource(type, amount, std::string(kPlacement), /*force*/ true);
        Resource::CreateSet(type, position, amount, flags, std::string(kPlacement));
    }
    // Cleared only after the loop, which walks the stored reward itself. Both must be empty for
    // the next UpdateOrder: a leftover reward would stop it, and a leftover order would be offered
    // again.
    _container->SetCurrentOrderSet({});
    _container->SetCurrentReward({});
    if (_receiver) _receiver->ResetState();
    // The delivery level is what OnDeliveryLevelChanged turns into the next interval, so completed
    // trades move the berth along the delivery time curve up to its cap.
    _container->Delivery().SetLevelIndex(_container->Delivery().LevelIndex() + 1);
    if (auto save = storage::SaveGroup<storage::SaveTradePortMembers>()) save->CompleteTradePortOrder();
    StopRoutine(_orderUpdateRoutine);
    _orderUpdateRoutine = StartRoutine(OrderUpdateRoutine());
}

Routine TradePortOrderContainer::OrderUpdateRoutine() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const float cooldown = gameSettings ? gameSettings->PortOrderCooldownAfterReward() : 0.0f;
    if (cooldown <= 0) {
        UpdateOrder();
        co_return;
    }
    if (_cooldownTimer) _cooldownTimer->ShowTimer();
    // t runs from 0 to 1 over the cooldown: at 5 seconds a 0.05 second frame adds 0.01, about 100
    // frames. The order follows 0.25 seconds after the timer is hidden, 5.25 seconds in all.
    for (float t = 0; t < 1.0f;) {
        t += Time::DeltaTime() / cooldown;
        if (_cooldownTimer) _cooldownTimer->SetProgress(t);
        co_await NextFrame{};
    }
    if (_cooldownTimer) _cooldownTimer->HideTimer();
    co_await WaitForSeconds{kOrderAfterCooldownSeconds};
    UpdateOrder();
}

void TradePortOrderContainer::ShowShipAriving() {
    StopRoutine(_shipArrivalRoutine);
    _shipArrivalRoutine = StartRoutine(ShipArrivalRoutine());
}

Routine TradePortOrderContainer::ShipArrivalRoutine() {
    // Switching the berth on may already have shown the receiver through UpdateOrder, so it is
    // hidden again until the ship has come in.
    ShowReceiver(false);
    if (_ship) co_await _ship->Arive(false);
    ShowReceiver(true);
}

// ---- port ----

TradePortOrderContainer* TradePort::GetContainer(int index) const {
    // Out-of-range indexes give null, which NewBerthRoutine relies on: level 0 asks for index -1
    // and ends there.
    if (index < 0 || index >= static_cast<int>(_containers.size())) return nullptr;
    return _containers[index].Get();
}

void TradePort::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (save) {
        _levelSubscription = save->PortProduction().SubscribeLevelChanged(
            [this](std::int32_t level) { OnPortLevelChanged(level); });
        _levelSubscribed = true;
    }
    // Set last on purpose: a level reported while subscribing finds the flag false and switches
    // berths at once, while later changes play the new berth's arrival.
    _initialized = true;
}

void TradePort::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    if (_levelSubscribed)
        if (auto save = storage::SaveGroup<storage::SaveTradePortMembers>())
            save->PortProduction().UnsubscribeLevelChanged(_levelSubscription);
    _levelSubscribed = false;
    _initialized = false;
}

void TradePort::OnPortLevelChanged(int level) {
    if (!_initialized) {
        // The level is the number of open berths: at level 2 with four berths, indexes 0 and 1 are
        // on, 2 and 3 off.
        for (int i = 0; i < static_cast<int>(_containers.size()); ++i)
            if (TradePortOrderContainer* berth = GetContainer(i)) berth->SetActive(i < level);
        return;
    }
    StopRoutine(_newBerthRoutine);
    _newBerthRoutine = StartRoutine(NewBerthRoutine(level));
}

Routine TradePort::NewBerthRoutine(int level) {
    // At level 3 with four berths, 0 and 1 are on and 3 is off; index 2, the new one, is held back
    // until show switches it on, so its arrival is not played before the camera is there to see
    // it.
    for (int i = 0; i < static_cast<int>(_containers.size()); ++i)
        if (TradePortOrderContainer* berth = GetContainer(i)) berth->SetActive(i != level - 1 && i < level);
    TradePortOrderContainer* added = GetContainer(level - 1);
    if (!added) co_return;
    Ref<TradePortOrderContainer> berth(added);
    // Used either as the camera's callback or directly when there is no camera or target, so the
    // berth opens in both cases.
    auto show = [berth] {
        if (!berth) return;
        berth->SetActive(true);
        berth->ShowShipAriving();
    };
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (camera && added->CameraTarget()) {
        // Shared with the camera: the camera may end its focus after this routine was stopped.
        auto done = std::make_shared<bool>(false);
        camera->FocusTarget(added->CameraTarget(), 0.0f, kCameraFocusSeconds, show, [done] { *done = true; });
        WaitUntil focused{[done] { return *done; }};
        co_await std::move(focused);
    } else {
        show();
    }
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    // The port is explained once, after its first ship came in: its closing records that it was shown.
    if (save && !save->TradePortInfoWasShown() && added->Screens()) {
        // A weak pointer keeps the open screen from prolonging the save's life; if the save has
        // ended by the time the screen closes, nothing is recorded.
        std::weak_ptr<storage::SaveTradePortMembers> shownIn = save;
        added->Screens()->ShowTradePortInfo([shownIn] {
            if (auto members = shownIn.lock()) members->SetTradePortInfoWasShown(true);
        });
    }
}

void TradePort::OnBeginInteraction(ResourceCollector& collector) {
    // Berths that are switched off are told as well, so one that opens during the visit already
    // knows the hero is in the port.
    for (const Ref<TradePortOrderContainer>& berth : _containers)
        if (berth) berth->OnPlayerInteraction(true, &collector);
}

void TradePort::OnEndInteraction(ResourceCollector&) {
    for (const Ref<TradePortOrderContainer>& berth : _containers)
        if (berth) berth->OnPlayerInteraction(false);
}

}  // namespace wf::economy
