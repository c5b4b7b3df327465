/*
 * Emits UI particles in two ways: one component hands a count to a particle system, the other
 * moves icon objects between a pool and a live list. The second one's Play fills the live list
 * through Emit, and a single Expire routine counts the lifetimes down frame by frame and returns
 * spent icons. TakeParticle builds a new icon when the pool is empty.
 */
#include "ui/effects/UIPoofFx.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::ui {

void UIPoofFx::Play(int particlesCount) {
    if (!_particleSystem) return;
    _particleSystem->Emit(particlesCount < 1 ? _defaultParticlesCount : particlesCount);
}

void UIResourcePoofFx::Play(const std::map<settings::ResourceType, int>& resources) {
    for (const auto& [type, amount] : resources) Emit(amount, type);
    // One routine serves overlapping poofs: while it runs, new icons just join the live list. With
    // nothing live none is started.
    if (!_routine.IsRunning() && !_live.empty()) _routine = StartRoutine(Expire());
}

std::shared_ptr<UIResourcePoofFx::Particle> UIResourcePoofFx::TakeParticle() {
    if (!_pool.empty()) {
        std::shared_ptr<Particle> particle = _pool.front();
        _pool.erase(_pool.begin());
        return particle;
    }
    GameObject* object = _particleTemplate ? Instantiate(_particleTemplate.Get(), &GetTransform())
                                           : GameObject::Create("ResourcePoofParticle", &GetTransform());
    // Stays hidden until Emit has given it a sprite and a position.
    object->SetActive(false);
    auto particle = std::make_shared<Particle>();
    wf::Image* image = object->GetComponent<wf::Image>();
    particle->Image.Reset(image ? image : object->AddComponent<wf::Image>());
    wf::Rigidbody* body = object->GetComponent<wf::Rigidbody>();
    particle->Rigidbody.Reset(body ? body : object->AddComponent<wf::Rigidbody>());
    return particle;
}

void UIResourcePoofFx::Emit(int amount, settings::ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* iconName = gameSettings ? gameSettings->GetResourceIcon(type) : nullptr;
    std::shared_ptr<Sprite> icon = iconName && !iconName->empty() ? Sprite::Named(*iconName) : nullptr;
    // With the limit of 10, an amount of 25 gives 10 icons; zero or a negative amount gives none,
    // as the loop does not run.
    const int count = std::min(amount, _maxParticlesPerType);
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Particle> particle = TakeParticle();
        if (!particle->Image) continue;
        particle->Image->SetSprite(icon);
        particle->Lifetime = _lifetime.RandomBetween();
        Transform& transform = particle->Image->GetTransform();
        // A pooled icon is still where its last flight left it, so its transform is put back
        // first.
        transform.SetLocalPosition(Vector3::zero);
        transform.SetLocalScale(Vector3::one);
        transform.SetLocalRotation(Quaternion::identity);
        particle->Image->GetGameObject().SetActive(true);
        if (particle->Rigidbody)
            particle->Rigidbody->AddForce(
                {_horizontalImpulse.RandomBetween(), _verticalImpulse.RandomBetween(), 0},
                ForceMode::Impulse);
        _live.push_back(std::move(particle));
    }
}

Routine UIResourcePoofFx::Expire() {
    while (!_live.empty()) {
        co_await NextFrame{};
        const float deltaTime = Time::DeltaTime();
        for (const std::shared_ptr<Particle>& particle : _live) {
            particle->Lifetime -= deltaTime;
            if (particle->Lifetime <= 0) _toDestroy.push_back(particle);
        }
        // Spent icons are gathered first and moved afterwards, because erasing from _live inside
        // the loop over it would invalidate its iterators.
        for (const std::shared_ptr<Particle>& particle : _toDestroy) {
            if (particle->Image) particle->Image->GetGameObject().SetActive(false);
            _live.erase(std::find(_live.begin(), _live.end(), particle));
            _pool.push_back(particle);
        }
        _toDestroy.clear();
    }
    // Lets the next Play start a fresh routine.
    _routine = RoutineHandle();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::UIPoofFx, "UIPoofFx");
WF_COMPONENT(wf::ui::UIResourcePoofFx, "UIResourcePoofFx");
