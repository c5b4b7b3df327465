#pragma once
// The life of a pick-up made by a typed factory: Initialize places and resets it and starts its appear
// movement; it becomes ready to collect; Collect flies it to the collector (or hands over to a custom
// collect action); HideAndDestroy shrinks it away after a delay; Destroy returns it to its factory.
// T is the factory key (a resource type, an upgrade type, a string…).
//
// Every hand-out must be followed by Initialize: it resets position, scale, readiness, WasCollected and
// the Collected handlers (handlers attach after each Initialize).

#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "scene/resources/BaseResourceCollectAction.h"
#include "scene/resources/IBaseResource.h"
#include "scene/resources/ResourceBehaviour.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/resources/ResourceEnvironment.h"

namespace wf::scene {

template <class T>
class BaseResource : public TypedFactoryProduct<T>, public IBaseResource {
    using Product = TypedFactoryProduct<T>;

public:
    static constexpr float kCollectTime = 0.2f;
    static constexpr float kStaticLift = 0.2f;
    static constexpr float kHideTime = 0.3f;

    // Raised at the end of Initialize.
    Event<IBaseResource&> Initialized;
    // Raised when collected, before the flight.
    Event<IBaseResource&, ResourceCollector&> Collected;

    Event<ITriggerTarget&>& Disabled() override { return _disabled; }

    // ---- IBaseResource ----
    bool WasCollected() const override { return _wasCollected; }
    const std::string& Placement() const override { return _placement; }
    void SetPlacement(std::string placement) override { _placement = std::move(placement); }

    bool IsReadyToCollect() const override { return _readyToCollect; }
    // Not ready, and its movement will not make it ready by itself: it is not on its way to anyone.
    bool AwaitsOutsideReadiness() const {
        return !_readyToCollect && _initializeBehaviour && !_initializeBehaviour->BecomesReadyByItself();
    }
    void SetReadyToCollect() { _readyToCollect = true; }
    // The base does not look at the collector.
    bool DontWaste(ResourceCollector& /*collector*/) const override { return _dontWaste; }

    Transform* MeshRoot() const { return _meshRoot.Get(); }

    // Marks the pick-up collected, raises Collected, stops the appear movement and flies to the collector.
    void Collect(ResourceCollector& collector) override {
        _wasCollected = true;
        if (Collected.HasHandlers()) Collected.Invoke(*this, collector);
        StopAppearMovement();
        // A hide still waiting would return the pick-up mid-flight and lose the collect's end.
        if (_hideRoutine.IsRunning()) this->StopRoutine(_hideRoutine);
        _hideRoutine = {};
        _collectTarget.Reset(&collector.GetTransform());
        _arrived = false;
        _collectRoutine = this->StartRoutine(CollectRoutine(_collectTarget, kCollectTime));
    }

    bool InCollectFlight() const override { return _collectRoutine.IsRunning(); }

    bool FinishCollect() override {
        if (!_collectRoutine.IsRunning()) return false;
        this->StopRoutine(_collectRoutine);
        _collectRoutine = {};
        if (!_arrived) {
            if (Transform* target = _collectTarget.Get())
                this->GetTransform().SetPosition(target->Position() + Vector3::up);
            Arrive(_collectTarget.Get());
        }
        this->Destroy();
        return true;
    }

    // Places and resets the pick-up; see the class comment.
    virtual void Initialize(Vector3 position, ResourceBehaviourType behaviourType, std::string placement) {
        SetPlacement(std::move(placement));
        Collected.Clear();
        _readyToCollect = false;
        // A movement still running from an earlier use must not report readiness for this one.
        StopAppearMovement();

        Transform& transform = this->GetTransform();
        transform.SetPosition(position);
        transform.SetLocalScale(Vector3::one);
        if (_meshRoot) _meshRoot->SetLocalPosition(Vector3::zero);
        if (HasFlag(behaviourType, ResourceBehaviourType::DownScaled))
            transform.SetLocalScale(transform.LocalScale() * ResourceEnvironment::ResourceDownScale());
        _wasCollected = false;

        const bool dontCollect = HasFlag(behaviourType, ResourceBehaviourType::DontCollect);
        if (HasFlag(behaviourType, ResourceBehaviourType::Static)) {
            _readyToCollect = true;
            transform.SetPosition(transform.Position() + Vector3::up * kStaticLift);
        } else {
            ResourceBehaviour* behaviour = _resourceBehaviour.Get();
            if (HasFlag(behaviourType, ResourceBehaviourType::AlternativeBehavior) &&
                _alternativeResourceBehaviour)
                behaviour = _alternativeResourceBehaviour.Get();
            if (behaviour) {
                Ref<BaseResource> self(this);
                _initializeBehaviour.Reset(behaviour);
                _initializeRoutine = behaviour->Initialize(position, [self, dontCollect](bool ready) {
                    if (self) self->_readyToCollect = ready && !dontCollect;
                });
            } else {
                // Missing designer data: without a movement to report readiness the pick-up would never
                // become collectable, so it is ready at once.
                Debug::LogError(this->gameObject()->Name() + ": the pick-up has no resource behaviour.");
                _readyToCollect = !dontCollect;
            }
        }

        if (HasFlag(behaviourType, ResourceBehaviourType::DontWaste)) _dontWaste = true;

        if (ResourceEnvironment::RemoveObjectStrokes()) {
            std::vector<Renderer*> renderers =
                this->gameObject()->template GetComponentsInChildren<Renderer>();
            Helpers::RemoveRendererStrokes(renderers);
        }

        if (Initialized.HasHandlers()) Initialized.Invoke(*this);
    }

    // After delay seconds of game time, shrinks to nothing over 0.3 s and returns to the factory. A
    // pick-up collected or returned first does not go through it.
    void HideAndDestroy(float delay) { _hideRoutine = this->StartRoutine(HideRoutine(delay)); }

    // The appear routine started by the last Initialize (not running once it ended or was stopped).
    const RoutineHandle& InitializeRoutine() const { return _initializeRoutine; }

    // For pick-ups set up in code; designers set these on the template object.
    void SetResourceBehaviour(ResourceBehaviour* behaviour) { _resourceBehaviour.Reset(behaviour); }
    void SetAlternativeResourceBehaviour(ResourceBehaviour* behaviour) {
        _alternativeResourceBehaviour.Reset(behaviour);
    }
    void SetMeshRoot(Transform* meshRoot) { _meshRoot.Reset(meshRoot); }
    void SetCustomCollectAction(BaseResourceCollectAction* action) { _customCollectAction.Reset(action); }
    void SetDontWaste(bool value) { _dontWaste = value; }

protected:
    BaseResource() = default;

    // Every trigger volume listing the pick-up drops it (also when the factory pools it).
    void OnDisable() override {
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }

    // The end of the collect movement; target is the collector's transform (null once it is gone).
    virtual void OnCollected(Transform* /*target*/) {}

    Routine CollectRoutine(Ref<Transform> target, float time) {
        if (_customCollectAction) {
            Ref<BaseResource> self(this);
            Transform* goal = target.Get();
            if (!goal) goal = &this->GetTransform();
            Routine action = _customCollectAction->Collect(
                *goal, time,
                [self](Transform& reached) {
                    if (self) self->Arrive(&reached);
                },
                [self] {
                    if (self) self->Destroy();
                });
            co_await std::move(action);
            co_return;
        }
        const Vector3 start = this->GetTransform().Position();
        Vector3 goal = target ? target->Position() + Vector3::up : start;
        float t = 0.0f;
        do {
            t += Time::DeltaTime() / time;
            if (target) goal = target->Position() + Vector3::up;
            this->GetTransform().SetPosition(start + (goal - start) * Mathf::Clamp01(t));
            co_await NextFrame{};
        } while (t < 1.0f);
        Arrive(target.Get());
        this->Destroy();
    }

    // The arrival of one collect flight, once however the flight ends.
    void Arrive(Transform* target) {
        if (_arrived) return;
        _arrived = true;
        OnCollected(target);
    }

    Routine HideRoutine(float delay) {
        co_await WaitForSeconds{delay};
        float t = 0.0f;
        do {
            t += Time::DeltaTime() / kHideTime;
            const float scale = 1.0f - t;
            this->GetTransform().SetLocalScale({scale, scale, scale});
            co_await NextFrame{};
        } while (t < 1.0f);
        this->Destroy();
    }

    Ref<ResourceBehaviour> _resourceBehaviour;
    Ref<ResourceBehaviour> _alternativeResourceBehaviour;
    Ref<Transform> _meshRoot;
    Ref<BaseResourceCollectAction> _customCollectAction;
    bool _dontWaste = false;
    bool _readyToCollect = false;

private:
    void StopAppearMovement() {
        if (_initializeRoutine.IsRunning() && _initializeBehaviour)
            _initializeBehaviour->StopRoutine(_initializeRoutine);
        _initializeRoutine = {};
    }

    RoutineHandle _initializeRoutine;
    Ref<ResourceBehaviour> _initializeBehaviour;
    RoutineHandle _hideRoutine;
    RoutineHandle _collectRoutine;
    Ref<Transform> _collectTarget;
    bool _arrived = false;
    bool _wasCollected = false;
    std::string _placement;
    Event<ITriggerTarget&> _disabled;

public:
    // The model root is written as a reference to its scene object: copies of a template keep references
    // to objects and components, but not to transforms.
    Ref<GameObject> MeshRootObject() const {
        return Ref<GameObject>(_meshRoot ? _meshRoot->gameObject() : nullptr);
    }
    void SetMeshRootObject(Ref<GameObject> object) {
        _meshRoot.Reset(object ? &object->GetTransform() : nullptr);
    }

    WF_SERIALIZABLE_DERIVED(BaseResource, Product, WF_FIELD(_resourceBehaviour),
                            WF_FIELD(_alternativeResourceBehaviour),
                            WF_PROPERTY("_meshRoot", MeshRootObject, SetMeshRootObject),
                            WF_FIELD(_customCollectAction), WF_FIELD(_dontWaste))
};

}  // namespace wf::scene
