#pragma once
// The pier's hint at the next island: once the island's last mission is completed it places a hint arrow
// over the ship that leads on and points the camera at it, once per component.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::missions {

class FocusCameraInfoAction;
class HintArrow;
class Mission;

class PierDistantIslandInfo : public Component {
public:
    static constexpr float kHintDelay = 0.5f;
    static constexpr float kArrowHeight = 2.0f;

    void ShowHint();
    Transform* GetShip() const { return _ship.Get(); }
    bool HintWasShown() const { return _hintWasShown; }
    HintArrow* Arrow() const;

    // For piers set up in code; designers set the fields.
    void Setup(FocusCameraInfoAction* action, Transform* ship);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Listen();
    void OnMissionCompleted(Mission& mission);

    Ref<FocusCameraInfoAction> _focusCameraInfoAction;
    Ref<Transform> _ship;
    bool _hintWasShown = false;
    Ref<HintArrow> _hintArrow;
    EventConnection _missionCompleted;

public:
    WF_SERIALIZABLE(PierDistantIslandInfo, WF_FIELD(_focusCameraInfoAction), WF_FIELD(_ship))
};

}  // namespace wf::missions
