#pragma once
// The appear movements of resource pick-ups: a straight drop to the ground, a pop-in bounce and a curved
// throw to one side. Each reports not ready at once, resets the model's rotation and reports ready when
// its movement ends.

#include <optional>

#include "creatures/core/BaseHealthBar.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/resources/ResourceBehaviour.h"
#include "ui/effects/VisibilityTrigger.h"

namespace wf::economy {

// Straight to the drop position at the height 0.5 in 0.5 s, then the idle turning.
class DropDownResourceBehaviour : public scene::ResourceBehaviour {
public:
    static constexpr float kGroundHeight = 0.5f;
    static constexpr float kTime = 0.5f;

    RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) override;

private:
    Routine Move(Vector3 position, std::function<void(bool)> readyToCollect);

public:
    WF_SERIALIZABLE_BASES(DropDownResourceBehaviour, scene::ResourceBehaviour)
};

// The model pops up to 1.3 and settles at 1 (0.2 s each), then the pick-up is ready; no idle turning.
class BounceResourceBehaviour : public scene::ResourceBehaviour {
public:
    RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) override;

protected:
    void OnDisable() override;

private:
    Routine Pop(std::function<void(bool)> readyToCollect);

public:
    WF_SERIALIZABLE_BASES(BounceResourceBehaviour, scene::ResourceBehaviour)
};

// The designer's throw: flight time, heights above the ground, the curves over the flight and the
// distance thrown.
class CurvedDropSettings : public Component {
public:
    float Time = 1.0f;
    float TopHeight = 4.0f;
    float TargetHeight = 0.5f;
    AnimationCurve DistanceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Up to the top at the middle of the flight and down to the target.
    AnimationCurve HeightCurve = AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)});
    float FallDistance = 2.0f;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(CurvedDropSettings, WF_FIELD(Time), WF_FIELD(TopHeight), WF_FIELD(TargetHeight),
                    WF_FIELD(DistanceCurve), WF_FIELD(HeightCurve), WF_FIELD(FallDistance))
};

// A throw FallDistance away in a random horizontal direction, landing TargetHeight above the navigation
// mesh near the target (above 0 without one); ready after the collect delay.
class CurvedDropResourceBehaviour : public scene::ResourceBehaviour {
public:
    static constexpr float kNavMeshSearch = 5.0f;

    RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) override;

    void SetSettings(CurvedDropSettings* settings) { _settings.Reset(settings); }
    void SetCollectDelay(float seconds) { _collectDelay = seconds; }
    void SetFallToOneSide(bool value) { _fallToOneSide = value; }
    void SetRandomizeRotation(bool value) { _randomizeRotation = value; }
    float RealTargetHeight() const { return _realTargetHeight; }
    float TopTargetHeight() const { return _topTargetHeight; }

private:
    Routine Throw(Vector3 position, std::function<void(bool)> readyToCollect);
    Routine Flight(Vector3 target);
    Routine Tumble();
    Routine ReadyDelay(std::function<void(bool)> readyToCollect);

    Ref<CurvedDropSettings> _settings;
    Ref<scene::Vfx> _vfx;  // played on landing, optional
    float _collectDelay = 0.0f;
    bool _fallToOneSide = false;
    bool _randomizeRotation = true;
    float _realTargetHeight = 0.0f;
    float _topTargetHeight = 0.0f;

public:
    WF_SERIALIZABLE_DERIVED(CurvedDropResourceBehaviour, scene::ResourceBehaviour, WF_FIELD(_settings),
                            WF_FIELD(_vfx), WF_FIELD(_collectDelay), WF_FIELD(_fallToOneSide),
                            WF_FIELD(_randomizeRotation))
};

// The alternative movement of a fish in a fishing place: it swims in its area (fleeing a collector that
// fishes for it) and is never ready by itself; a collector that fishes it long enough (the catch time)
// makes it ready, and the collector then takes it as any pick-up.
class FishResourceBehaviour : public scene::ResourceBehaviour {
public:
    static constexpr float kFleeSpeed = 4.0f;
    static constexpr float kSwimSpeed = 3.0f;

    RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) override;
    // Only a catch makes a fish ready.
    bool BecomesReadyByItself() const override { return false; }

    // Called by the fishing trigger while a collector stands in reach; only once the swim has begun.
    void BeginFishing(ResourceCollector& collector);
    void EndFishing(ResourceCollector& collector);

    ResourceType GetResourceType() const;
    bool IsInitialized() const { return _initialized; }
    bool IsBeingCaught() const { return _catchRoutine.IsRunning(); }
    // The catch bar's fill, 1 when the catch begins, 0 when caught; none without a catch.
    std::optional<float> CatchBar() const { return _catchBar; }
    // The bar over the fish that shows that fill, while the scene's health-bar factory has one of kind Fish.
    session::BaseHealthBar* CatchBarView() const { return _catchBarView.Get(); }
    ResourceCollector* CurrentCollector() const { return _collector.Get(); }

    void SetResource(Resource* resource) { _resource.Reset(resource); }
    void SetVisibilityTrigger(ui::VisibilityTrigger* trigger) { _visibilityTrigger.Reset(trigger); }
    void SetSwim(Vector3 area, float height, float areaFactor = 1.0f) {
        _swimArea = area;
        _swimHeight = height;
        _areaFactor = areaFactor;
    }
    void SetCatchTime(float seconds) { _catchTime = seconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A fish does not turn idly.
    Routine RotateAroundRoutine() override { co_return; }

private:
    Routine Swim();
    Routine Catch();
    // Forgets the fill and gives the shown bar back to its factory.
    void RemoveCatchBar();

    Vector3 _swimArea{3, 0, 3};
    // The fish's pick-up; its FishResource sets it and the kind's catch time.
    Ref<Resource> _resource;
    Color _underHuntColor{1, 0.92156863f, 0.015686275f, 1};
    // Optional: while it reports the fish unseen, the fish stands still (nobody watches it swim).
    Ref<ui::VisibilityTrigger> _visibilityTrigger;
    bool _useSilhouette = true;
    float _swimHeight = 0.0f;
    float _areaFactor = 1.0f;
    float _catchTime = 1.0f;
    RoutineHandle _catchRoutine;
    std::function<void(bool)> _readyToCollect;
    // The catch's fill, kept here so a catch runs the same without a bar to show it.
    std::optional<float> _catchBar;
    Ref<session::BaseHealthBar> _catchBarView;
    Ref<ResourceCollector> _collector;
    bool _initialized = false;

public:
    WF_SERIALIZABLE_DERIVED(FishResourceBehaviour, scene::ResourceBehaviour, WF_FIELD(_swimArea),
                            WF_FIELD(_resource), WF_FIELD(_underHuntColor), WF_FIELD(_visibilityTrigger),
                            WF_FIELD(_useSilhouette), WF_FIELD(_swimHeight), WF_FIELD(_areaFactor),
                            WF_FIELD(_catchTime))
};

}  // namespace wf::economy
