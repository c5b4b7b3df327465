#pragma once
// Poofs of the UI. UIPoofFx emits a burst of particles from its particle system (a count below 1 means the
// designer default of 15). UIResourcePoofFx throws up the icons of the resources given, at most
// _maxParticlesPerType of each type, each with a random impulse on its physics body; each icon lives a
// random time from _lifetime (game time), then goes back to the pool, which only grows to the most icons
// alive at once. Icons are reused, never destroyed. A type without an icon shows empty images (the
// settings log their own error).

#include <map>
#include <memory>
#include <vector>

#include "app/lark/MinMax.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "settings/SettingsEnums.h"

namespace wf::ui {

class UIPoofFx : public Component {
public:
    void Play(int particlesCount = -1);
    void SetParticleSystem(ParticleSystem* system) { _particleSystem.Reset(system); }
    ParticleSystem* System() const { return _particleSystem.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ParticleSystem> _particleSystem;
    int _defaultParticlesCount = 15;

public:
    WF_SERIALIZABLE(UIPoofFx, WF_FIELD(_particleSystem), WF_FIELD(_defaultParticlesCount))
};

class UIResourcePoofFx : public Component {
public:
    struct Particle {
        float Lifetime = 0;
        Ref<wf::Image> Image;
        Ref<wf::Rigidbody> Rigidbody;
    };

    void Play(const std::map<settings::ResourceType, int>& resources);
    void SetParticleTemplate(GameObject* particleTemplate) { _particleTemplate.Reset(particleTemplate); }

    const std::vector<std::shared_ptr<Particle>>& Live() const { return _live; }
    const std::vector<std::shared_ptr<Particle>>& Pool() const { return _pool; }
    bool IsExpiring() const { return _routine.IsRunning(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Emit(int amount, settings::ResourceType type);
    std::shared_ptr<Particle> TakeParticle();
    Routine Expire();

    Ref<GameObject> _particleTemplate;
    int _maxParticlesPerType = 10;
    lark::MinMax _lifetime{0.5f, 0.8f};
    lark::MinMax _horizontalImpulse{-5, 5};
    lark::MinMax _verticalImpulse{5, 10};
    std::vector<std::shared_ptr<Particle>> _pool;
    std::vector<std::shared_ptr<Particle>> _live;
    std::vector<std::shared_ptr<Particle>> _toDestroy;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE(UIResourcePoofFx, WF_FIELD(_particleTemplate), WF_FIELD(_maxParticlesPerType),
                    WF_FIELD(_lifetime), WF_FIELD(_horizontalImpulse), WF_FIELD(_verticalImpulse))
};

}  // namespace wf::ui
