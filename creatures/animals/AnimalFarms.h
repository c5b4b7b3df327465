#pragma once
// The livestock of a level: the pooled factory of every animal, the farm animal that stays inside its
// farm's box and grows its resource before it can be caught, the farm manager that answers the box
// questions, and the farms that keep as many animals alive as the save says the player owns.

#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "creatures/animals/AIAnimal.h"
#include "creatures/animals/AnimalCatchTarget.h"
#include "creatures/animals/TryCreate.h"
#include "creatures/core/AIBaseDeath.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/spawn/IFarmAnimalMaker.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/system/Log.h"
#include "scene/factories/TypedFactory.h"
#include "scene/registries/TypedInstanceBehaviour.h"

namespace wf::creatures {

class AIFarmAnimal;

// Every living animal, wild and farm; the level's animal spawn points make farm animals through it.
class AIAnimalFactory : public scene::TypedFactory<AIAnimalFactory, AIBaseAnimal, settings::AIAnimalType>,
                        public economy::IFarmAnimalMaker {
public:
    using FactoryType = scene::TypedFactory<AIAnimalFactory, AIBaseAnimal, settings::AIAnimalType>;

    // The product of the type when it is a TAnimal (a wild or a farm animal); else none, logged as lacking
    // a `kind` animal, and a product of the other kind goes straight back to the pool.
    template <class TAnimal>
    TAnimal* Take(settings::AIAnimalType type, const char* kind) {
        AIBaseAnimal* product = TryCreate(*this, type);
        auto* animal = dynamic_cast<TAnimal*>(product);
        if (!animal) {
            if (product) product->Destroy();
            Debug::LogError(std::string("The animal factory has no ") + kind + " animal of this kind");
        }
        return animal;
    }

    // A farm animal of the type, initialised at the pose; none (logged) without a farm animal template.
    AIFarmAnimal* CreateFarm(settings::AIAnimalType type, Vector3 position, Quaternion rotation,
                             bool addCooldown);
    scene::TypedFactoryProduct<settings::AIAnimalType>* CreateFarmAnimal(settings::AIAnimalType type,
                                                                         Vector3 position,
                                                                         Quaternion rotation) override;

    WF_SERIALIZABLE_BASES(AIAnimalFactory, FactoryType)
};

// The body a killed animal may leave: taken at a pose, it plays the death animation, lies still, sinks
// into the ground and goes back to its factory.
class AIAnimalDeath : public session::AIBaseDeath<settings::AIAnimalType> {
    using Base = session::AIBaseDeath<settings::AIAnimalType>;

public:
    // A body of the kind from the death factory at the pose (fast plays the death at high speed); none
    // without a factory or a template of the kind.
    static AIAnimalDeath* Create(settings::AIAnimalType type, const Transform& pose, bool fast);

    WF_SERIALIZABLE_BASES(AIAnimalDeath, Base)
};

class AIAnimalDeathFactory
    : public scene::TypedFactory<AIAnimalDeathFactory, AIAnimalDeath, settings::AIAnimalType> {
public:
    using FactoryType = scene::TypedFactory<AIAnimalDeathFactory, AIAnimalDeath, settings::AIAnimalType>;
    WF_SERIALIZABLE_BASES(AIAnimalDeathFactory, FactoryType)
};

// The model of an animal without behaviour, shown in the hero's arms while it carries a caught one.
class FakeAnimal : public scene::TypedFactoryProduct<settings::AIAnimalType> {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(FakeAnimal, scene::TypedFactoryProduct<settings::AIAnimalType>)
};

class FakeAnimalFactory : public scene::TypedFactory<FakeAnimalFactory, FakeAnimal, settings::AIAnimalType> {
public:
    using FactoryType = scene::TypedFactory<FakeAnimalFactory, FakeAnimal, settings::AIAnimalType>;
    WF_SERIALIZABLE_BASES(FakeAnimalFactory, FactoryType)
};

// An animal that must grow its resource (wool) before it can be caught.
class GrowingAnimal : public Component {
public:
    bool GrowResourceOnStart = false;
    void SetTarget(AnimalCatchTarget* target) { _target.Reset(target); }
    float Progress() const { return _progress; }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Grow();
    void Finish();

    Ref<AnimalCatchTarget> _target;
    float _progress = 0;

public:
    WF_SERIALIZABLE(GrowingAnimal, WF_FIELD(_target), WF_MEMBER("GrowResourceOnStart", GrowResourceOnStart))
};

class AIFarmAnimal : public AIBaseAnimal {
public:
    // An animal of the type from the factory, placed; none (logged) without a factory or template.
    static AIFarmAnimal* Create(settings::AIAnimalType type, Vector3 position, Quaternion rotation,
                                bool addCooldown);

    void Initialize(Vector3 position, Quaternion rotation, bool addCooldown) override;
    void TryGrow(bool growResourceOnStart);
    bool IsOnFarm();
    bool HasVisibleEnemies() const;
    const settings::AnimalDescriptor* Descriptor();
    AnimalCatchTarget* Target() const { return _target.Get(); }

    void Setup(AIAnimalThreatTrigger* trigger, AnimalCatchTarget* target, bool useCooldown) {
        _warningTrigger.Reset(trigger);
        _target.Reset(target);
        _useCooldown = useCooldown;
    }

protected:
    Routine BehaviourRoutine() override;

private:
    Routine RunToFarm();
    Routine Idle();
    Routine RunAwayFromThreat();

    // Documents name the fright sounds by their paths in the clip registry; a path without a clip plays
    // nothing.
    const std::vector<std::string>& ThreatClipPaths() const { return _threatClipPaths; }
    void SetThreatClipPaths(std::vector<std::string> paths);

    Ref<AIAnimalThreatTrigger> _warningTrigger;
    Ref<AnimalCatchTarget> _target;
    bool _useCooldown = false;
    Ref<AudioSource> _audioSource;
    std::vector<std::string> _threatClipPaths;
    std::vector<AudioClipPtr> _threatClips;
    const settings::AnimalDescriptor* _descriptor = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(AIFarmAnimal, AIBaseAnimal, WF_FIELD(_warningTrigger), WF_FIELD(_target),
                            WF_FIELD(_useCooldown), WF_FIELD(_audioSource),
                            WF_PROPERTY("_threatClips", ThreatClipPaths, SetThreatClipPaths))
};

class BaseFarm : public scene::TypedInstanceBehaviour<settings::AIAnimalType, BaseFarm> {
public:
    settings::AIAnimalType Type() const override { return _farmType; }
    // The product id of the farm's purchasable product; empty without one.
    std::string FarmId() const;
    bool HasActiveFactory() const;
    Bounds GetBounds();
    int Spawned() const { return _spawned; }
    virtual void UpdateAnimalsCount(const std::string& farmId, int count) = 0;

    void Setup(settings::AIAnimalType type, std::vector<economy::BaseProcessingFactory*> processings,
               economy::LimitedResourceReceiverBase* receiver, BoxCollider* bounds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    int _spawned = 0;

private:
    settings::AIAnimalType _farmType = settings::AIAnimalType::Boar;
    std::vector<Ref<economy::BaseProcessingFactory>> _farmProcessings;
    Ref<economy::LimitedResourceReceiverBase> _farmResourceReceiver;
    Ref<BoxCollider> _farmBounds;
    std::optional<Bounds> _bounds;
    EventConnection _countUpdated;

public:
    WF_SERIALIZABLE(BaseFarm, WF_MEMBER("_farmType", _farmType), WF_FIELD(_farmProcessings),
                    WF_FIELD(_farmResourceReceiver), WF_FIELD(_farmBounds))
};

// Spawns the owned animals inside its box once every dependant product is bought, and one more for each
// later purchase; a lower count removes nothing.
class Farm : public BaseFarm {
public:
    void UpdateAnimalsCount(const std::string& farmId, int count) override;
    void SetDependantReceivers(std::vector<economy::LimitedResourceReceiver*> receivers);

protected:
    void OnEnable() override;

private:
    bool AllDependneciesSatisfied() const;
    void CheckFirstSpawn();

    std::vector<Ref<economy::LimitedResourceReceiver>> _dependantRecievers;
    bool _spawnedOnStart = false;
    std::vector<EventConnection> _dependencyConnections;

public:
    WF_SERIALIZABLE_DERIVED(Farm, BaseFarm, WF_FIELD(_dependantRecievers))
};

// A farm of animals that live in the open: one animal on each enabled animal point of its kind, plus the
// owned animals of its farm id; at most one animal appears per frame, and a newly bought one appears at
// the new-animal point with a poof.
class WildFarm : public BaseFarm {
public:
    void UpdateAnimalsCount(const std::string& farmId, int count) override;
    int AdditionalCount() const { return _additionalCount; }

protected:
    void Start() override;

private:
    Routine SpawnRoutine();

    Ref<Transform> _newAnimapSpawnPoint;
    int _additionalCount = 0;
    bool _newAnimapSpawned = false;

public:
    WF_SERIALIZABLE_DERIVED(WildFarm, BaseFarm, WF_FIELD(_newAnimapSpawnPoint))
};

// Answers the farm-box questions for every kind; without farms every place counts as the farm.
class AnimalFarmManager : public app::Singleton<AnimalFarmManager> {
public:
    Vector3 ClampInFarmBounds(settings::AIAnimalType type, Vector3 target);
    bool IsInsideFarm(settings::AIAnimalType type, Vector3 target);
    Vector3 ClosestPointToFarm(settings::AIAnimalType type, Vector3 target);
    void SetFarms(std::vector<BaseFarm*> farms);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The enabled farm of the kind; with none, the first listed farm stands in (logged once).
    BaseFarm* FarmOf(settings::AIAnimalType type);

    std::vector<Ref<BaseFarm>> _farms;

public:
    WF_SERIALIZABLE(AnimalFarmManager, WF_FIELD(_farms))
};

}  // namespace wf::creatures
