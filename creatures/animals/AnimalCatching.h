#pragma once
// What the hero carries when it catches farm animals: how a catch is carried, the record of one caught
// animal, and the view that shows the catch on the hero.

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Enum.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class AnimalCatchTarget;

enum class CatchingType : std::int32_t { None = 0, SingleAnimal = 1, AnimalSack = 2 };
WF_ENUM_NAMES(CatchingType, None, SingleAnimal, AnimalSack)

// One caught animal: its display copy in the arms (or none), what it counts as when delivered, its kind,
// and what a release needs to put it back when the factory cannot make another: its own object, kept out
// of the world while no pool took it back, and where it was caught.
struct CoughtAnimal {
    Ref<GameObject> FakeAnimalScript;
    settings::ResourceType ResourceType = settings::ResourceType::None;
    settings::AIAnimalType AIAnimalType = settings::AIAnimalType::Boar;
    Ref<GameObject> Animal;
    Vector3 From;
};

class IAnimalViewHandler {
public:
    virtual ~IAnimalViewHandler() = default;
    virtual bool IsAnimalCanBeCought(AnimalCatchTarget& animal) = 0;
    virtual void AddAnimalView(AnimalCatchTarget& animal) = 0;
    virtual void ResetView() = 0;
    virtual void RemoveCount(int count) = 0;
};

}  // namespace wf::creatures
