#pragma once
// The catchable side of a farm animal: what it counts as when delivered, how it is carried, and a catch
// cooldown during which its model flashes red and it cannot be caught.

#include "creatures/animals/AnimalCatching.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::creatures {

class PlayerAnimalCatcher;

class AnimalCatchTarget : public Component, public virtual scene::ITriggerTarget {
public:
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

    settings::ResourceType GetAnimalResourceType() const { return _animalResourceType; }
    creatures::CatchingType CatchingType() const { return _catchingType; }
    settings::AIAnimalType AnimalType() const { return _animalType; }
    bool IsReadyToCollect() const { return _isReadyToCollect; }
    void SetIsReadyToCollect(bool value) { _isReadyToCollect = value; }
    // The red blend of the flash slot (0 at rest).
    float Flash() const { return _flash; }
    void SetMeshRenderer(Renderer* renderer) { _meshRenderer.Reset(renderer); }

    // The catch: the catcher takes the animal, and the animal leaves the world.
    void BeginHunt(PlayerAnimalCatcher& catcher);
    void EndHunt(PlayerAnimalCatcher& /*catcher*/) {}
    // Not ready for the settings' animal catch cooldown, flashing red meanwhile.
    void ReadyToCollectCooldown();
    // The flash slot's "_MainColor" goes from the stroke colour toward red by t (clamped to 0..1), in the
    // renderer's property block of that slot; nothing without a renderer or with the slot beyond its
    // materials.
    void SetFlash(float t);

    // Designer data for objects built in code.
    void Setup(settings::ResourceType type, creatures::CatchingType catching, settings::AIAnimalType kind) {
        _animalResourceType = type;
        _catchingType = catching;
        _animalType = kind;
    }

protected:
    void OnEnable() override { SetFlash(0); }
    void OnDisable() override {
        if (_disabled.HasHandlers()) _disabled.Invoke(*this);
    }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine CooldownRoutine();

    settings::ResourceType _animalResourceType = settings::ResourceType::None;
    creatures::CatchingType _catchingType = creatures::CatchingType::None;
    settings::AIAnimalType _animalType = settings::AIAnimalType::Boar;
    Ref<Renderer> _meshRenderer;
    int _flashMaterialIndex = 1;
    Color _strokeColor = Color::white;
    MaterialPropertyBlock _propertyBlock;
    scene::CustomVfxType _catchEffect = scene::CustomVfxType::None;
    bool _isReadyToCollect = true;
    float _flash = 0;
    Event<scene::ITriggerTarget&> _disabled;

public:
    WF_SERIALIZABLE(AnimalCatchTarget, WF_MEMBER("_animalResourceType", _animalResourceType),
                    WF_MEMBER("_catchingType", _catchingType), WF_MEMBER("_animalType", _animalType),
                    WF_FIELD(_meshRenderer), WF_FIELD(_flashMaterialIndex), WF_FIELD(_strokeColor),
                    WF_FIELD(_catchEffect))
};

}  // namespace wf::creatures
