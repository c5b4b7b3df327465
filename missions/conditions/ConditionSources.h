#pragma once
// What some mission conditions read from subsystems that sit above the missions or are built apart from
// them: the resource mines' grades, the fishing places and static emitters, the farm's
// planted trees, the link's selling points and the quest givers. Each is a narrow read interface; the
// subsystem that owns the objects implements it and sets it on the island's registry
// (IslandMissionsSet::MutableSources), so a source lives and goes with its island. Without a source a
// condition neither counts nor points through it, and its focus falls back to the mission's default
// target.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}
namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::missions {

class IslandMissionLink;
class MissionBase;

// The grades of the island's resource mines (the factories themselves are lists of the island's registry).
class IProductionSource {
public:
    virtual ~IProductionSource() = default;
    // The highest grade level of the island's resource mines (0 without mines).
    virtual int ResourceMinesGradeLevel() const = 0;
    // Raised with the new grade level when a resource mine changes grade.
    virtual Event<int>& ResourceMinesGradeLevelChanged() = 0;
};

// The fishing places and the static (oyster-bed) emitters of the island.
class IFishingSource {
public:
    virtual ~IFishingSource() = default;
    // The nearest static emitter of the type whose resource is ready, or null.
    virtual Transform* NearestReadyStaticEmitter(settings::ResourceType type, const Vector3& from) = 0;
    // The special fishing place nearest to the position, or null.
    virtual Transform* SpecialFishPlace(const Vector3& from) = 0;
};

// The farm's planted trees.
class IPlantSource {
public:
    virtual ~IPlantSource() = default;
    // Raised with the emitter's resource type when a planted tree grows ready.
    virtual Event<settings::ResourceType>& PlantedReady() = 0;
    // The nearest planted tree of the type whose locking product is still unpaid, or null.
    virtual Transform* NearestUnpaidPlant(settings::ResourceType type, const Vector3& from) = 0;
};

// The resource converters (the selling points) among a mission link's objects.
class ISellingSource {
public:
    virtual ~ISellingSource() = default;
    // The sold event (type, count) of the first converter among the link's interactable objects, or null.
    virtual Event<settings::ResourceType, int>* ResourceSold(const IslandMissionLink& link) = 0;
};

// One quest giver: the storage its delivered resources go to, its receiver (the price) and its place.
class IQuestGiver {
public:
    virtual ~IQuestGiver() = default;
    // The id of the storage the brought resources are kept in.
    virtual const std::string& Owner() const = 0;
    virtual economy::LimitedResourceReceiverBase* Receiver() const = 0;
    virtual Transform* GiverTransform() const = 0;
};

// The registry of the quest givers of the scene.
class IQuestGiverRegistry {
public:
    virtual ~IQuestGiverRegistry() = default;
    // The giver of the quest mission, or null.
    virtual std::shared_ptr<IQuestGiver> TryGetInstance(const MissionBase& owner) = 0;
};

struct ConditionSources {
    std::shared_ptr<IProductionSource> production;
    std::shared_ptr<IFishingSource> fishing;
    std::shared_ptr<IPlantSource> plants;
    std::shared_ptr<ISellingSource> selling;
    std::shared_ptr<IQuestGiverRegistry> questGivers;
};

// The sources of the current island's registry; all empty without one.
const ConditionSources& CurrentConditionSources();

}  // namespace wf::missions
