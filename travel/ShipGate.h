#pragma once
// The ship at the shore that sails the hero to another island. Boarding decides the destination: the raid
// ship goes between the home island and the raid hub; a trip is forced home from the princess island and
// when the current mission asks the hero to leave the island; from home, before the princess escaped,
// the ship goes to the princess island (the first trip costs one map); otherwise the islands map opens
// once its content is on the device and the chosen island is the destination. The trip counts in the
// save, stamps the distant-island cool-down when it goes home, and the ship sails off while the level
// changes.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "session/markers/MessageInfo.h"
#include "travel/BaseGate.h"
#include "travel/LevelReloadTrigger.h"
#include "travel/ShipResourceCollector.h"

namespace wf::session::travel {

class ShipGate : public BaseGate {
public:
    static constexpr const char* kMapContentKey = "DistantIsland_46_Fishing";
    static constexpr const char* kHomeLevel = "Level";
    static constexpr const char* kEnterToHubAction = "EnterToHub";
    static constexpr const char* kTripPlacement = "island_trip";
    static constexpr const char* kNotEnoughSource = "Ship_gate";
    static constexpr const char* kHubOutPlacement = "ad_interstitial_hub_out";
    static constexpr const char* kHubInPlacement = "ad_interstitial_hub_in";
    static constexpr float kSailDistance = 10.0f;
    static constexpr float kSailSeconds = 1.5f;

    // Whether the current mission carries a leave-island condition; the missions install the answer.
    // None installed: no mission forces the ship home.
    using LeaveIslandMissionSource = std::function<bool()>;
    static void SetLeaveIslandMissionSource(LeaveIslandMissionSource source);

    // ---- the gate ----
    bool SkipTimerEnable() const override;
    std::string SkipPlacement() const override { return "ad_rewarded_skip_timer_ship"; }
    std::string SkipTicketPlacement() const override { return "SkipTimerShip"; }
    std::string TargetLevel() const override { return _targetLevel; }
    bool IsExit() const override { return _isExit; }
    bool AutoDownload() const override { return false; }
    // The distant-island cool-down left once the princess escaped; 0 before.
    float GetTimeToUpdate() const override;
    void ResetUpdateTime() override;
    void EnterToGate(PlayerCharacter* player, Vector3 position, EnteredCallback entered) override;
    void LeaveGate(PlayerCharacter* player) override;

    void SetTargetLevel(std::string level) { _targetLevel = std::move(level); }
    bool IsRaidShip() const { return _isRaidShip; }
    Vector3 MotionOffset() const { return _moveDirection * kSailDistance; }

    // ---- trips ----
    void GoToIsland(const std::string& islandId, PlayerCharacter* player, Vector3 position,
                    EnteredCallback entered);
    void ShowMap(PlayerCharacter* player, Vector3 position, EnteredCallback entered,
                 const std::string& currentLocation);
    // The ship sails into place after the delay (stops an arrival under way).
    void PlayArrive(float delay);
    bool IsArriving() const { return _arriveRoutine.IsRunning(); }
    // The ship model that sails away and arrives; none when the gate has no model.
    Transform* Mesh() const { return _mesh.Get(); }

    // ---- the info tip over the hero ----
    void ShowMessage(PlayerCharacter* player, const std::string& descriptionKey);
    void HideMessage();
    const std::optional<std::string>& ShownMessage() const { return _message; }

    LevelReloadTrigger* Trigger() const;
    // Designer data for a gate built in code.
    void SetTrigger(LevelReloadTrigger* trigger) { _trigger.Reset(trigger); }
    void SetRaidShip(bool value) { _isRaidShip = value; }
    void SetExit(bool value) { _isExit = value; }
    void SetMesh(Transform* mesh) { _mesh.Reset(mesh); }
    void SetMoveDirection(Vector3 direction) { _moveDirection = direction; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetWasEntered(bool value) const;
    std::string RunningLevel() const;
    void GoToIslandInternal(const std::string& islandId, PlayerCharacter* player, Vector3 position,
                            EnteredCallback entered);
    Routine EnterToGateRoutine(Ref<PlayerCharacter> player, Vector3 position, EnteredCallback entered);
    Routine Move();
    Routine Arrive(float delay);
    void FinishEnterToGate(Ref<PlayerCharacter> player, Vector3 position, EnteredCallback entered);

    bool _isExit = false;
    Ref<Transform> _mesh;
    Vector3 _moveDirection{1, 0, 0};
    bool _isRaidShip = false;
    Ref<ShipResourceCollector> _shipResourceCollector;
    Ref<LevelReloadTrigger> _trigger;
    std::string _targetLevel = kHomeLevel;
    RoutineHandle _arriveRoutine;
    std::optional<std::string> _message;
    Ref<session::MessageInfo> _tip;

public:
    WF_SERIALIZABLE_DERIVED(ShipGate, BaseGate, WF_FIELD(_isExit), WF_FIELD(_mesh), WF_FIELD(_moveDirection),
                            WF_FIELD(_isRaidShip), WF_FIELD(_shipResourceCollector), WF_FIELD(_trigger))
};

}  // namespace wf::session::travel
