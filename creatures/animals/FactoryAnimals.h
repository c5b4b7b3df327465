#pragma once
// The animals of processing factories: the add-on that puts a new farm animal into the world each time
// its factory ends a cycle, and the fluffy actor, a scripted animal that acts out a factory's work (eating
// its input, producing its output) and idles inside a box in between.

#include <vector>

#include "economy/production/ProcessingFactories.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "scene/animation/CharacterAnimator.h"
#include "settings/EnemySettings.h"
#include "settings/SectionEnums.h"

namespace wf::creatures {

class OnFactoryProcessedAnimalSpawn : public Component {
public:
    settings::AIAnimalType AnimalToSpawn() const { return _animalToSpawn; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnFinishedProcess();

    settings::AIAnimalType _animalToSpawn = settings::AIAnimalType::Boar;
    Ref<Transform> _finishPoint;
    Ref<economy::BaseProcessingFactory> _factory;
    EventConnection _finished;

public:
    WF_SERIALIZABLE(OnFactoryProcessedAnimalSpawn, WF_MEMBER("_animalToSpawn", _animalToSpawn),
                    WF_FIELD(_finishPoint))
};

class AIFluffyFactoryActor : public economy::ResourceProcessingFactoryActor {
public:
    static constexpr float kWorkSeconds = 2.0f;
    static constexpr const char* kEatTrigger = "Eat";
    static constexpr const char* kProduceTrigger = "Produce";

    // Takes the factory's order and ends when the actor is back to StopWork.
    Routine DoAction(economy::ResourceProcessingFactoryAction action) override;
    void SwitchToIdle() { _action = economy::ResourceProcessingFactoryAction::StopWork; }
    economy::ResourceProcessingFactoryAction Action() const { return _action; }
    bool CanIdle() const { return _action == economy::ResourceProcessingFactoryAction::StopWork; }
    bool CanEat() const { return _action == economy::ResourceProcessingFactoryAction::StartWork; }
    bool CanProduce() const { return _action == economy::ResourceProcessingFactoryAction::Process; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    const settings::AnimalDescriptor* Descriptor();
    Routine BehaviourRoutine();
    Routine Conditional(std::function<bool()> condition, std::function<Routine()> state);
    void StopInternalRoutines();
    Routine Idle();
    Routine FactoryAction(Ref<Transform> pose, const char* trigger);
    // Walks by relative agent steps (not by pathfinding) and ends facing `direction`.
    Routine MoveTo(Vector3 position, Vector3 direction);

    Ref<NavMeshAgent> _agent;
    Ref<scene::CharacterAnimator> _animator;
    Ref<Transform> _eatPose;
    Ref<Transform> _producePose;
    Ref<BoxCollider> _bounds;
    const settings::AnimalDescriptor* _descriptor = nullptr;
    economy::ResourceProcessingFactoryAction _action = economy::ResourceProcessingFactoryAction::StopWork;
    std::vector<RoutineHandle> _internalRoutines;
    RoutineHandle _behaviourInternalRoutine;

public:
    WF_SERIALIZABLE(AIFluffyFactoryActor, WF_FIELD(_agent), WF_FIELD(_animator), WF_FIELD(_eatPose),
                    WF_FIELD(_producePose), WF_FIELD(_bounds))
};

}  // namespace wf::creatures
