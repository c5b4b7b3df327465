#pragma once
// The trigger zones at farm factories that take caught animals from the hero: one held animal at a time
// into a processing factory's storage, or a whole sack of one type into a pipeline's pens.

#include <map>
#include <vector>

#include "creatures/animals/AnimalThreat.h"
#include "economy/production/PipelineFactories.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/storages/ResourceStorage.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::creatures {

class AnimalReceiver : public scene::BehaviourTrigger<PlayerCharacterAnimalThreat> {
public:
    static constexpr float kRetrySeconds = 0.2f;

    // True when a held animal of an accepted type was taken.
    bool TryReceive(PlayerCharacterAnimalThreat& threat);

    void Setup(economy::ResourceStorage* storage, std::vector<settings::ResourceType> types,
               economy::BaseResourceProcessingFactory* factory) {
        _storage.Reset(storage);
        _resourceTypes = std::move(types);
        _factory.Reset(factory);
    }

    // The trigger's hooks, public so that a caller without physics can report contacts.
    void OnBeginInteraction(PlayerCharacterAnimalThreat& threat) override;
    void OnEndInteraction(PlayerCharacterAnimalThreat& threat) override;

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ReceivingRoutine(Ref<PlayerCharacterAnimalThreat> threat);

    Ref<economy::ResourceStorage> _storage;
    std::vector<settings::ResourceType> _resourceTypes;
    Ref<economy::BaseResourceProcessingFactory> _factory;
    std::map<PlayerCharacterAnimalThreat*, RoutineHandle> _routines;
    economy::IFillable* _fillable = nullptr;

public:
    WF_SERIALIZABLE(AnimalReceiver, WF_FIELD(_storage), WF_MEMBER("_resourceTypes", _resourceTypes),
                    WF_FIELD(_factory))
};

class AnimalSackReciever : public scene::BehaviourTrigger<PlayerCharacterAnimalThreat> {
public:
    // True when sack animals of an accepted type went into the pens.
    bool TryReceive(PlayerCharacterAnimalThreat& threat);
    // Moves as many carried animals as the pipeline has free pens, the oldest first.
    void GetNeeded(PlayerCharacterAnimalThreat& threat, settings::ResourceType type);

    void Setup(std::vector<settings::ResourceType> types, economy::PipelineProcessingFactory* factory) {
        _resourceTypes = std::move(types);
        _factory.Reset(factory);
    }

    // Once each time the hero comes in; leaving changes nothing.
    void OnBeginInteraction(PlayerCharacterAnimalThreat& threat) override { TryReceive(threat); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::ResourceType> _resourceTypes;
    Ref<economy::PipelineProcessingFactory> _factory;

public:
    WF_SERIALIZABLE(AnimalSackReciever, WF_MEMBER("_resourceTypes", _resourceTypes), WF_FIELD(_factory))
};

}  // namespace wf::creatures
