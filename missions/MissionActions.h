#pragma once
// What a mission does to guide the player besides its condition: camera moves to its target with a hint
// arrow (and, for a building still to pay, a silhouette of the building), and small fire-and-forget effects
// (a speech bubble, an offer item dropped near the hero, the raid ship sailing in). They are components on
// the mission template, run by the mission when it is shown, performed, completed and hidden.
//
// Camera moves are never run directly: each is queued on the play session's scheduler as a session action
// that completes when the move has ended, so a mission's move waits for the screens and moves queued before
// it. A mission move allows several queued at once; a second simple move while one waits is dropped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/IWorldMessages.h"
#include "scene/effects/CustomVfxType.h"
#include "session/scheduler/GameSessionAction.h"
#include "settings/MissionTypes.h"
#include "settings/OfferSettings.h"
#include "settings/SettingsEnums.h"
#include "ui/widgets/MessageInfoUI.h"

namespace wf {
class RectTransform;
}

namespace wf::session::travel {
class ShipGate;
}

namespace wf::missions {

class HintArrow;
class HintArrowUI;
class ObjectSilhouette;

// A camera-focus action with callbacks: the mission's show, complete and hide steps.
class IslandMissionAction : public Component {
public:
    using Callback = std::function<void()>;
    virtual void Execute(Callback focusCallback, Callback finishCallback, bool useDelay) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(IslandMissionAction)
};

class FocusCameraMissionAction : public IslandMissionAction {
public:
    using TargetFunction = std::function<Transform*(Transform*)>;

    ~FocusCameraMissionAction() override;

    // The run-time target: the link's camera focus, the mission's focus function applied to it, and the UI
    // element the UI arrow points at when there is no world target.
    void SetTarget(Transform* cameraFocus, TargetFunction getCameraFocus, RectTransform* cameraFocusUI);

    // Queues the move with callbacks (a FocusCameraMission session action).
    void Execute(Callback focusCallback, Callback finishCallback, bool useDelay) override;
    // Queues the move without callbacks (a FocusCameraSimple session action).
    void Execute(bool useDelay);
    // The move itself, run by the queued action: arrow, camera flight, fog and effect on arrival.
    void ExecuteExternal(Callback focusCallback, Callback finishCallback, bool useDelay);

    // The focus function applied to the link's focus; when that gives none, the way off the level unless
    // the fallback is disabled.
    virtual Transform* GetCameraTarget();

    // The world arrow over the target and, for a floor building not built yet, its silhouette.
    void ShowHints(Transform& target);
    // A screen arrow over the element for 2 s of real time.
    void ShowHintsUI(RectTransform& target);
    // Places the world arrow when asked for, none is placed and there is a target. No camera move.
    void TryShowHints();
    void RemoveHints();
    void RemoveHintUI();

    bool IsActive() const { return _isActive; }
    void SetActive(bool value) { _isActive = value; }
    HintArrow* WorldArrow() const { return _hintArrow.Get(); }
    HintArrowUI* ScreenArrow() const { return _hintArrowUI.Get(); }
    ObjectSilhouette* Silhouette() const { return _silhouette.Get(); }

    // Designer data for actions built in code.
    void SetShowArrow(bool value) { _showArrow = value; }
    void SetShowArrowUI(bool value) { _showArrowUI = value; }
    void SetDisableCameraFallback(bool value) { _disableCameraFallback = value; }
    void SetAdditionalTimes(float delay, float focus) {
        _additionalDelayTime = delay;
        _additionalFocusTime = focus;
    }

protected:
    void OnDestroy() override;

private:
    bool _showArrow = true;
    bool _showArrowUI = false;
    Vector3 _arrowOffset;
    Vector3 _arrowOffsetUI;
    float _additionalDelayTime = 0;
    float _additionalFocusTime = 0;
    scene::CustomVfxType _vfx = scene::CustomVfxType::None;
    bool _disableCameraFallback = false;

    Ref<Transform> _cameraFocus;
    Ref<RectTransform> _cameraFocusUI;
    TargetFunction _target;
    Ref<HintArrow> _hintArrow;
    Ref<HintArrowUI> _hintArrowUI;
    Ref<ObjectSilhouette> _silhouette;
    bool _isActive = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    WF_SERIALIZABLE_DERIVED(FocusCameraMissionAction, IslandMissionAction, WF_FIELD(_showArrow),
                            WF_FIELD(_showArrowUI), WF_FIELD(_arrowOffset), WF_FIELD(_arrowOffsetUI),
                            WF_FIELD(_additionalDelayTime), WF_FIELD(_additionalFocusTime), WF_FIELD(_vfx),
                            WF_FIELD(_disableCameraFallback))
};

// The camera move to the raid ship, which sails in 1.5 s after the move is queued. Without the ship (no
// raid-hub marker in the scene, or no gate on its object) it is a plain mission camera move.
class ShipIncomingAction : public FocusCameraMissionAction {
public:
    static constexpr float kArriveDelay = 1.5f;

    using FocusCameraMissionAction::Execute;
    void Execute(Callback focusCallback, Callback finishCallback, bool useDelay) override;
    // The ship's transform once found, else the base's target.
    Transform* GetCameraTarget() override;
    // Looks the ship up again: the gate on the object of the scene's raid-hub marker.
    bool TryGetShipGate();
    session::travel::ShipGate* ShipGate() const { return _shipGate.Get(); }

private:
    Ref<session::travel::ShipGate> _shipGate;

public:
    WF_SERIALIZABLE_BASES(ShipIncomingAction, FocusCameraMissionAction)
};

// A camera focus outside missions (monuments, message tips, the pier's hint): no arrow, fog or effect.
class FocusCameraInfoAction : public Component, public ui::IFocusCameraInfo {
public:
    using Callback = std::function<void()>;

    void SetTarget(std::function<Transform*()> target) override { _target = std::move(target); }
    // Where the move would go now; none without a target.
    Transform* Target() const { return _target ? _target() : nullptr; }
    // Queues the move (a FocusCameraInfo session action).
    void Execute() override;
    void ExecuteExternal(Callback callback);
    bool IsActive() const override { return _isActive; }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void OnDestroy() override { *_alive = false; }

private:
    float _additionalFocusTime = 0;
    std::function<Transform*()> _target;
    bool _isActive = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    WF_SERIALIZABLE(FocusCameraInfoAction, WF_FIELD(_additionalFocusTime))
};

// The queued forms of the camera moves. Each completes exactly when its move has finished; an action whose
// camera action is gone completes at once.
class FocusCameraMissionGameSessionAction : public session::GameSessionAction {
public:
    FocusCameraMissionGameSessionAction(FocusCameraMissionAction* action, IslandMissionAction::Callback focus,
                                        IslandMissionAction::Callback finish, bool useDelay);
    bool AllowMultipleAction() const override { return true; }
    void Execute() override;

private:
    Ref<FocusCameraMissionAction> _action;
    IslandMissionAction::Callback _focusCallback;
    IslandMissionAction::Callback _finishCallback;
    bool _useDelay;
};

class FocusCameraSimpleGameSessionAction : public session::GameSessionAction {
public:
    FocusCameraSimpleGameSessionAction(FocusCameraMissionAction* action, bool useDelay);
    void Execute() override;

private:
    Ref<FocusCameraMissionAction> _action;
    bool _useDelay;
};

class FocusCameraInfoGameSessionAction : public session::GameSessionAction {
public:
    explicit FocusCameraInfoGameSessionAction(FocusCameraInfoAction* action);
    bool AllowMultipleAction() const override { return true; }
    void Execute() override;

private:
    Ref<FocusCameraInfoAction> _action;
};

// A fire-and-forget effect of a mission's show or hide step.
class IslandAdditionalMissionAction : public Component {
public:
    virtual void Execute() = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(IslandAdditionalMissionAction)
};

// A speech bubble over the anchor with the designer's text. A bubble still shown from an earlier run is
// taken down first, so none is left that no hide action can reach.
class ShowMessageMissionAction : public IslandAdditionalMissionAction {
public:
    void Execute() override;
    const std::string& MessageText() const { return _message; }
    Transform* Anchor() const { return _anchor.Get(); }
    // The bubble shown, while it exists.
    std::shared_ptr<IWorldMessage> Message() const { return _shownMessage.lock(); }

    // The maker of the bubbles; null: the level's floating bubbles (session::Message) again.
    static void SetMessages(std::shared_ptr<IWorldMessages> messages);

private:
    std::string _message;
    Ref<Transform> _anchor;
    std::weak_ptr<IWorldMessage> _shownMessage;

public:
    WF_SERIALIZABLE_DERIVED(ShowMessageMissionAction, IslandAdditionalMissionAction, WF_FIELD(_message),
                            WF_FIELD(_anchor))
};

// Takes down the bubble of its show action, when that one shows a bubble.
class HideMessageMissionAction : public IslandAdditionalMissionAction {
public:
    void Execute() override;
    ShowMessageMissionAction* ShowAction() const { return _showAction.Get(); }

private:
    Ref<ShowMessageMissionAction> _showAction;

public:
    WF_SERIALIZABLE_DERIVED(HideMessageMissionAction, IslandAdditionalMissionAction, WF_FIELD(_showAction))
};

// Forces the next tool offer a harvested resource tries to drop, regardless of its chance.
class ForceCreateToolOfferMissionAction : public IslandAdditionalMissionAction {
public:
    void Execute() override;

public:
    WF_SERIALIZABLE_BASES(ForceCreateToolOfferMissionAction, IslandAdditionalMissionAction)
};

// Drops an offer item near the hero once the mission's camera move is over.
class SpawnOfferResourceMissionAction : public IslandAdditionalMissionAction {
public:
    static constexpr float kDistance = 4.2f;
    static constexpr float kNavMeshReach = 10.0f;
    static constexpr const char* kPlacement = "spawn_offer_resource_tutorial";

    void Execute() override;

    // Where the item lands: the pose when set; else 4.2 units from the hero along the direction (x, 0, z)
    // normalized, moved to the nearest walkable mesh point within 10 units, or the hero's position when
    // there is none. x is expected in [-0.5, 0.5], z in [0.5, 1] in the home and [-1, -0.5] elsewhere.
    static Vector3 OfferPosition(const Vector3& heroPosition, float x, float z);
    // The position with a random direction for the current level.
    Vector3 ChoosePosition() const;

    // Designer data for actions built in code.
    void SetOffer(settings::OfferResourceType kind, settings::UpgradeType upgradeType, Transform* pose) {
        _offerResourceType = kind;
        _upgradeType = upgradeType;
        _pose.Reset(pose);
    }

private:
    Ref<Transform> _pose;
    settings::OfferResourceType _offerResourceType = settings::OfferResourceType::Chest;
    settings::UpgradeType _upgradeType{};

public:
    WF_SERIALIZABLE_DERIVED(SpawnOfferResourceMissionAction, IslandAdditionalMissionAction, WF_FIELD(_pose),
                            WF_FIELD(_offerResourceType), WF_FIELD(_upgradeType))
};

}  // namespace wf::missions
