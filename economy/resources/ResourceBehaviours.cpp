/*
 * Moves pick-ups when they appear and decides when they may be collected. Each Initialize reports
 * not ready, resets the model's rotation and returns the handle of a routine that does the
 * movement. The drop, the bounce and the throw report ready from their own routine or from a tween
 * callback. The fish only swims in its routine: it stores the callback, and a separate catch,
 * started and stopped through BeginFishing and EndFishing, calls it when the fill runs out.
 */
#include "economy/resources/ResourceBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "scene/layers/NavMeshLayer.h"

namespace wf::economy {

// ---- drop-down ----

RoutineHandle DropDownResourceBehaviour::Initialize(Vector3 position,
                                                    std::function<void(bool)> readyToCollect) {
    readyToCollect(false);
    if (Transform* mesh = Mesh()) mesh->SetLocalRotation(Quaternion::identity);
    return StartRoutine(Move(position, std::move(readyToCollect)));
}

Routine DropDownResourceBehaviour::Move(Vector3 position, std::function<void(bool)> readyToCollect) {
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    // Only x and z of the given position are used; the height is fixed, whatever the position's y
    // is.
    const Vector3 end{position.x, kGroundHeight, position.z};
    for (float t = 0.0f; t < 1.0f;) {
        // Progress is time divided by kTime, so a frame of 0.1 s adds 0.2 and the fall takes five
        // such frames.
        t += Time::DeltaTime() / kTime;
        transform.SetPosition(Vector3::Lerp(start, end, t));
        co_await NextFrame{};
    }
    // Reported before the idle turning is awaited, so collecting does not depend on when that
    // routine ends.
    readyToCollect(true);
    co_await RotateAroundRoutine();
}

// ---- bounce ----

RoutineHandle BounceResourceBehaviour::Initialize(Vector3, std::function<void(bool)> readyToCollect) {
    readyToCollect(false);
    if (Transform* mesh = Mesh()) mesh->SetLocalRotation(Quaternion::identity);
    return StartRoutine(Pop(std::move(readyToCollect)));
}

Routine BounceResourceBehaviour::Pop(std::function<void(bool)> readyToCollect) {
    scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, GetTransform().Position());
    Transform* mesh = Mesh();
    if (!mesh) {
        // With no model to scale there is nothing to wait for, so the pick-up is ready at once.
        readyToCollect(true);
        co_return;
    }
    mesh->SetLocalScale(Vector3::zero);
    // The flag is shared between the tween's callback and this routine, and shared ownership keeps
    // it valid for whichever of them lasts longer.
    auto reported = std::make_shared<bool>(false);
    Tweening::CreateSequence()
        .SetId(this)
        .Append(DOScale(*mesh, 1.3f, 0.2f))
        .Append(DOScale(*mesh, 1.0f, 0.2f))
        .AppendCallback([readyToCollect, reported] {
            *reported = true;
            readyToCollect(true);
        });
    auto done = WaitUntil{[reported] { return *reported; }};
    // Waiting for the flag keeps the returned handle running until readiness has been reported,
    // about 0.4 s after the start.
    co_await std::move(done);
}

void BounceResourceBehaviour::OnDisable() {
    // The tween is not part of the routine, so it is ended separately. Otherwise its callback
    // could still report a disabled pick-up as ready.
    Tweening::Kill(this);
}

// ---- curved drop ----

RoutineHandle CurvedDropResourceBehaviour::Initialize(Vector3 position,
                                                      std::function<void(bool)> readyToCollect) {
    readyToCollect(false);
    if (Transform* mesh = Mesh()) mesh->SetLocalRotation(Quaternion::identity);
    return StartRoutine(Throw(position, std::move(readyToCollect)));
}

Routine CurvedDropResourceBehaviour::Throw(Vector3 position, std::function<void(bool)> readyToCollect) {
    // A throw without its settings never lands: the pick-up is never ready.
    if (!_settings) co_return;
    Vector3 direction = Random::OnUnitSphere();
    direction.y = 0;
    // Dropping y can leave a zero vector when the random direction points straight up or down. The
    // throw then lands on the given position itself.
    direction = direction.SqrMagnitude() > 0 ? direction.Normalized() : Vector3::zero;
    Vector3 target = position + direction * _settings->FallDistance;
    // Mirrors the target to the side of smaller z and keeps the distance. A target 1.6 beyond the
    // position in z becomes one 1.6 before it.
    if (_fallToOneSide) target.z = position.z - std::abs(target.z - position.z);

    // Taken as heights above 0 first, and replaced below if the navigation mesh has a point near
    // the target.
    _realTargetHeight = _settings->TargetHeight;
    _topTargetHeight = _settings->TopHeight;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(target, hit, kNavMeshSearch, scene::NavMeshLayerMask::Walkable())) {
        // The settings are heights above the ground found. With ground at 1.5, a target height of
        // 0.5 and a top of 4, the pick-up peaks at 5.5 and lands at 2.
        _realTargetHeight = hit.position.y + _settings->TargetHeight;
        _topTargetHeight = hit.position.y + _settings->TopHeight;
    }

    Transform* mesh = Mesh();
    if (_randomizeRotation) {
        if (mesh) mesh->SetLocalRotation(Random::RotationUniform());
        RoutineHandle tumble = StartRoutine(Tumble());
        StartRoutine(RotateAroundRoutine());
        co_await Flight(target);
        // Left alone, the tumble would run for 1 / 0.15, or nearly 7 s, so it is cut off at
        // landing.
        if (tumble.IsRunning()) StopRoutine(tumble);
        // Started on its own and not awaited, so this routine ends at landing. In the other branch
        // the delay is awaited, and the returned handle runs until the pick-up is ready.
        StartRoutine(ReadyDelay(std::move(readyToCollect)));
    } else {
        if (mesh) mesh->SetLocalRotation(RestRotation());
        StartRoutine(RotateAroundRoutine());
        co_await Flight(target);
        co_await ReadyDelay(std::move(readyToCollect));
    }
}

// Throw has already checked the settings, and they are read here again on every frame of the
// flight.
Routine CurvedDropResourceBehaviour::Flight(Vector3 target) {
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position();
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / _settings->Time;
        const Vector3 flat = start + (target - start) * Mathf::Clamp01(_settings->DistanceCurve.Evaluate(t));
        // The rise is measured from the start height and the fall from the landing height. The two
        // halves meet without a jump only if the height curve reaches 1 at the middle. With start
        // 1, landing 2 and top 5.5, a curve value of 0.5 gives 3.25 going up and 3.75 coming down.
        const float base = t <= 0.5f ? start.y : _realTargetHeight;
        const float height =
            base + (_topTargetHeight - base) * Mathf::Clamp01(_settings->HeightCurve.Evaluate(t));
        transform.SetPosition({flat.x, height, flat.z});
        co_await NextFrame{};
    }
    if (_vfx) _vfx->Play();
}

Routine CurvedDropResourceBehaviour::Tumble() {
    const Vector3 axis = Random::RotationUniform().EulerAngles();
    for (float w = 1.0f; w >= 0.0f; w -= 0.15f * Time::DeltaTime()) {
        if (Transform* mesh = Mesh()) {
            mesh->SetLocalRotation(mesh->LocalRotation() * Quaternion::AngleAxis(w * 3.0f, axis));
            // The pull towards the rest rotation grows as w falls. It is zero at the start and
            // 0.15 per frame after one second, when w is 0.85.
            mesh->SetLocalRotation(Quaternion::Slerp(mesh->LocalRotation(), RestRotation(), 1.0f - w));
        }
        co_await NextFrame{};
    }
}

Routine CurvedDropResourceBehaviour::ReadyDelay(std::function<void(bool)> readyToCollect) {
    co_await WaitForSeconds{_collectDelay};
    readyToCollect(true);
}

// ---- fish ----

ResourceType FishResourceBehaviour::GetResourceType() const {
    return _resource ? _resource->Type() : ResourceType::None;
}

// Clears what an earlier use may have left: the bar, the collector, the catch handle and the
// silhouette value.
void FishResourceBehaviour::OnEnable() {
    RemoveCatchBar();
    _collector.Reset(nullptr);
    _catchRoutine = {};
    if (_useSilhouette && _resource) _resource->SetLerpColorValue(0.0f);
}

void FishResourceBehaviour::OnDisable() {
    // BeginFishing and EndFishing do nothing from here until Swim starts again.
    _initialized = false;
    RemoveCatchBar();
}

RoutineHandle FishResourceBehaviour::Initialize(Vector3, std::function<void(bool)> readyToCollect) {
    readyToCollect(false);
    if (Transform* mesh = Mesh()) mesh->SetLocalRotation(Quaternion::identity);
    // Kept in a member because Catch calls it later; the swim itself never reports ready.
    _readyToCollect = std::move(readyToCollect);
    return StartRoutine(Swim());
}

Routine FishResourceBehaviour::Swim() {
    _initialized = true;
    co_await NextFrame{};
    if (_useSilhouette && _resource) _resource->SetLerpColorValue(1.0f);
    Transform& transform = GetTransform();
    // Read after the one-frame wait, so a position set in the meantime becomes the centre of the
    // swim.
    Vector3 startPosition = transform.Position();
    startPosition.y = 0;
    const Quaternion startRotation = transform.Rotation();
    float phase = Random::Value() * Mathf::PI;
    while (true) {
        // While unseen, neither the position nor the phase advances, so the fish later goes on
        // from where it stopped. A catch runs in its own routine and is not held up by this.
        if (const ui::VisibilityTrigger* trigger = _visibilityTrigger.Get(); trigger && !trigger->Visible()) {
            co_await NextFrame{};
            continue;
        }
        const Vector3 position = transform.Position();
        Vector3 wish;
        float speed;
        if (ResourceCollector* collector = _collector.Get()) {
            Vector3 away = position - collector->GetTransform().Position();
            away.y = 0;
            // A collector on the very same spot gives no direction away. The wish is then the
            // fish's own position, and it keeps swimming the way it faces.
            wish = position + (away.SqrMagnitude() > 0 ? away.Normalized() : Vector3::zero) *
                                  (kFleeSpeed * Time::DeltaTime());
            speed = kFleeSpeed;
        } else {
            phase += Time::DeltaTime();
            // This is a point to steer for, not the fish's position. With an area of 3 by 3, a
            // factor of 1 and a phase of half pi, it lies 3 along x and about 2.1 along z from the
            // start, turned by the start rotation. Along z the path takes twice as long to repeat
            // as along x.
            wish = startPosition + startRotation * Vector3{std::sin(phase) * _swimArea.x * _areaFactor, 0,
                                                           std::cos(phase / 2) * _swimArea.z * _areaFactor};
            speed = kSwimSpeed;
        }
        Transform* mesh = Mesh();
        Vector3 forward = mesh ? mesh->Forward() : transform.Forward();
        Vector3 toWish = wish - position;
        toWish.y = 0;
        if (mesh && toWish.SqrMagnitude() > 0) {
            const Quaternion goal = Quaternion::LookRotation(toWish.Normalized());
            // The turn is limited to 180 degrees per second, so the fish swings round in a curve
            // when its goal jumps, as when a collector arrives or leaves.
            mesh->SetRotation(Quaternion::RotateTowards(mesh->Rotation(), goal, 180.0f * Time::DeltaTime()));
            forward = mesh->Forward();
        }
        // The fish moves along its facing, not straight at the wish, and its height is set anew
        // each frame.
        transform.SetPosition(Vector3{position.x, _swimHeight, position.z} +
                              forward * (speed * Time::DeltaTime()));
        co_await NextFrame{};
    }
}

void FishResourceBehaviour::BeginFishing(ResourceCollector& collector) {
    if (!_initialized) return;
    if (!_catchRoutine.IsRunning()) {
        if (_resource) _resource->SetFlash(1.0f, _underHuntColor);
        // The first collector keeps the fish. One that comes later is taken only when none is
        // held.
        if (!_collector) _collector.Reset(&collector);
        _catchRoutine = StartRoutine(Catch());
        return;
    }
    if (!_collector) _collector.Reset(&collector);
}

void FishResourceBehaviour::RemoveCatchBar() {
    _catchBar.reset();
    if (session::BaseHealthBar* bar = _catchBarView.Get()) bar->Destroy();
    _catchBarView.Reset();
}

Routine FishResourceBehaviour::Catch() {
    RemoveCatchBar();
    _catchBar = 1.0f;
    _catchBarView.Reset(session::BaseHealthBar::Create(session::HealthBarType::Fish, &GetTransform(), ""));
    // A reference of its own, so the closing animation goes to the collector that started this
    // catch even if the member has changed since.
    Ref<ResourceCollector> fisher = _collector;
    if (fisher && fisher->GetAnimator())
        fisher->GetAnimator()->DoCharacterAction(settings::CharacterAction::StartFishing);
    while (*_catchBar > 0.0f) {
        co_await NextFrame{};
        // With a catch time of 2 s, a frame of 0.5 s takes off 0.25, so the fill is used up after
        // four frames. It can end slightly below 0, and only the value shown on the bar is
        // clamped.
        _catchBar = *_catchBar - Time::DeltaTime() / _catchTime;
        if (session::BaseHealthBar* bar = _catchBarView.Get()) bar->SetValue(std::max(0.0f, *_catchBar));
    }
    if (fisher && fisher->GetAnimator())
        fisher->GetAnimator()->DoCharacterAction(settings::CharacterAction::EndFishing);
    RemoveCatchBar();
    _catchRoutine = {};
    // Comes last, so code reached through the callback already sees the catch as over and its bar
    // gone.
    if (_readyToCollect) _readyToCollect(true);
}

void FishResourceBehaviour::EndFishing(ResourceCollector& collector) {
    if (!_initialized) return;
    // The routine has to stop before the bar is removed, because its loop reads the fill that
    // RemoveCatchBar clears. The progress is lost, and the next catch starts again from a full
    // bar.
    if (_catchRoutine.IsRunning()) StopRoutine(_catchRoutine);
    _catchRoutine = {};
    // Only the collector that holds the fish releases it; another one leaving does not end the
    // flight from the first.
    if (_collector.Get() == &collector) _collector.Reset(nullptr);
    if (_resource) _resource->SetFlash(0.0f, _resource->StrokeColor());
    RemoveCatchBar();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::DropDownResourceBehaviour, "DropDownResourceBehaviour");

WF_COMPONENT(wf::economy::BounceResourceBehaviour, "BounceResourceBehaviour");

// The throw's settings are a component of their own, referenced by the behaviour, so they are
// registered like the movements.
WF_COMPONENT(wf::economy::CurvedDropSettings, "CurvedDropSettings");

WF_COMPONENT(wf::economy::CurvedDropResourceBehaviour, "CurvedDropResourceBehaviour");

WF_COMPONENT(wf::economy::FishResourceBehaviour, "FishResourceBehaviour");
