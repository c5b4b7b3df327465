/*
 * Plays a particle system and a sound together and passes the system's stop on as the
 * ParticleStopped event. Stop callbacks are one-time subscribers of that event, so they depend on
 * the connection made by Connect and on the system reporting its stop, which SetUpParticleSystem
 * switches on. Movement taken from a body runs as a tween tagged with this object, which lets
 * OnDestroy end it.
 */
#include "scene/effects/Vfx.h"

#include <memory>

#include "app/lark/ArrayExtensions.h"
#include "app/lark/EngineClassesExtensions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::scene {

void Vfx::SetParticleSystem(ParticleSystem* system) {
    _particleSystem.Reset(system);
    Connect();
}

// Clips and paths describe one list, so setting either replaces both. Clips given directly have no
// paths, and CustomClipPaths is then empty.
void Vfx::SetCustomClips(std::vector<AudioClipPtr> clips) {
    _customClips = std::move(clips);
    _customClipPaths.clear();
}

void Vfx::SetCustomClipPaths(std::vector<std::string> paths) {
    _customClipPaths = std::move(paths);
    _customClips.clear();
    // A path the registry does not know adds no clip but stays in the path list, so the document's
    // data is kept.
    for (const std::string& path : _customClipPaths)
        if (AudioClipPtr clip = AudioClips::Find(path)) _customClips.push_back(std::move(clip));
}

void Vfx::SetUpParticleSystem() {
    ParticleSystem* system = lark::EngineClassesExtensions::GetRequiredComponent<ParticleSystem>(*this);
    system->SetStopAction(ParticleSystemStopAction::Callback);
    SetParticleSystem(system);
}

void Vfx::Connect() {
    // The old connection is dropped first, so a replaced system no longer reports here and calling
    // Connect again, as Awake does, leaves just one connection.
    _stopped = {};
    if (ParticleSystem* system = _particleSystem.Get())
        _stopped = system->Stopped.Connect([this] { ParticleStopped(); });
}

void Vfx::Awake() {
    Connect();
}

void Vfx::OnEnable() {
    if (_playOnEnable) Play();
}

void Vfx::OnDestroy() {
    _stopped = {};
    // A tween still running would go on moving a transform that is being destroyed.
    Tweening::Kill(TweenId(this));
}

void Vfx::Play() {
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Clear();
        system->Play();
    }
    if (AudioSource* source = _audioSource.Get()) {
        if (!_customClips.empty()) source->SetClip(lark::GetRandom(_customClips));
        source->Play();
    }
}

void Vfx::Stop(std::function<void()> callback) {
    ParticleSystem* system = _particleSystem.Get();
    if (!system) return;
    system->Stop();
    if (!callback) return;
    // The subscription's id is known only after Subscribe returns, when the lambda already exists.
    // Both therefore share this holder, which is filled before a later notification reads it.
    auto id = std::make_shared<SubscriptionId>();
    *id = ParticleStopped.Subscribe([this, id, callback = std::move(callback)] {
        ParticleStopped.Unsubscribe(*id);
        callback();
    });
}

void Vfx::SetStartedColorRecurcively(const Color& color) {
    ParticleSystem* system = _particleSystem.Get();
    if (!system) return;
    for (ParticleSystem* each : system->GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        each->SetStartColor(color);
}

// The velocity is read once, so later changes of the body do not bend the path. A velocity of (2,
// 0, 0) and a lifetime of 1 s give a move of 2 units along x in 1 s.
void Vfx::ApplyVelocityFrom(const Rigidbody* rigidbody) {
    ParticleSystem* system = _particleSystem.Get();
    if (!rigidbody || !system) return;
    const float lifetime = system->StartLifetime();
    Transform& self = GetTransform();
    DOMove(self, self.Position() + rigidbody->Velocity() * lifetime, lifetime).SetId(TweenId(this));
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Vfx, "Vfx");
