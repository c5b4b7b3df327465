#pragma once
// The weighted loot tables of the drop controllers: a main table of resource chances (a shell entry draws
// its kind from the shell table) and the amounts per type. One call drops exactly one entry of the main
// table as a stacked set that stays until collected, under the caller's placement. The variants name their
// tables; the equipment and game-event drops are shared.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/resources/GameEventDrops.h"
#include "economy/resources/Resource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serialization/Describe.h"
#include "settings/BackpackSettings.h"
#include "settings/MissionTypes.h"

namespace wf::scene {
class IBaseResource;
}

namespace wf::economy {

// What the variants share, apart from the scene singleton they each are.
class WeightedResourceDrops {
public:
    static constexpr const char* Placement = "drop_chance_resource";
    static constexpr const char* ShellPlacement = "drop_shell";

    // Copies the tables; the remote configuration reaches them again only with the next controller.
    void Build(const std::vector<settings::ResourceSpawnChance>& chances);
    bool IsBuilt() const { return _built; }
    // One weighted pick of the main table dropped (none without entries, logged with the owner's name).
    // beforeCreate runs once the pick is made, before its pick-ups are, with the generator of the picks.
    std::vector<Resource*> Drop(Vector3 position, const std::string& placement,
                                const std::vector<settings::ResourceSpawnAmount>& amounts,
                                const std::string& owner, const std::function<void(Rng&)>& beforeCreate = {});
    // The type picked by the last Drop and the amount dropped of it.
    settings::ResourceType LastType() const { return _lastType; }
    int LastAmount() const { return _lastAmount; }

    // One of the settings' equipment items that drop, picked by drop chance, as an equipment pick-up of
    // the pick-ups component (a session::IEquipmentPickups); the id goes to onPicked first.
    static std::vector<scene::IBaseResource*> DropEquipment(
        Component* pickups, Vector3 position, const std::string& placement,
        const std::function<void(const std::string&)>& onPicked, const std::string& owner);
    // The designers' check of the equipment drop table, with no caller in the game: DropSimulationCount
    // picks by drop chance, each written as a line "id, tier, drop chance" to "drop.csv" in the folder, then
    // one log line "drop chance count" per drop chance. Returns the picks per drop chance; nothing is
    // dropped. A file that cannot be written is logged and the counts are still made.
    static constexpr int DropSimulationCount = 10000;
    static constexpr const char* DropSimulationFile = "drop.csv";
    static std::map<float, int> DropEquipmentSet(const std::filesystem::path& folder);
    // The amount of the first entry of the type, 1 without one.
    static int AmountOf(settings::ResourceType type,
                        const std::vector<settings::ResourceSpawnAmount>& amounts);

private:
    std::vector<settings::ResourceSpawnChance> _chances;
    std::vector<settings::ResourceSpawnChance> _shellChances;
    bool _built = false;
    settings::ResourceType _lastType = settings::ResourceType::None;
    int _lastAmount = 0;
};

template <class T>
class ResourceDropController : public app::Singleton<T> {
public:
    // Raised after each drop of the main table with the type, the amount and the placement.
    Event<settings::ResourceType, int, const std::string&> ContentsDropped;
    // Raised with the id of each equipment item, before it is dropped.
    Event<const std::string&> OnEquipmentDropped;

    // The table of this variant, and its amounts per type, from the designer settings.
    virtual const std::vector<settings::ResourceSpawnChance>& Chances() const = 0;
    virtual const std::vector<settings::ResourceSpawnAmount>& ResourceSpawnAmounts() const = 0;

    // One weighted pick of the main table, every pick-up carrying the placement.
    virtual std::vector<Resource*> DropContents(Vector3 position, const std::string& placement) {
        return DropFromTable(position, placement, {});
    }
    // A one-element list with the equipment pick-up; none without droppable items or pick-ups (logged).
    std::vector<scene::IBaseResource*> DropEquipment(Vector3 position, const std::string& placement) {
        return WeightedResourceDrops::DropEquipment(
            _equipmentPickups.Get(), position, placement,
            [this](const std::string& id) { OnEquipmentDropped.Invoke(id); }, ComponentRegistry::NameOf<T>());
    }
    // The running event's resources for the enemy class.
    std::vector<Resource*> DropEventContents(Vector3 position, settings::AIEnemyClass enemyClass,
                                             const std::string& placement) {
        GameEventDropRequest request;
        request.source = settings::GameEventResourceSource::Enemy;
        request.enemyClass = enemyClass;
        return DropGameEventResources(request, position, ResourceBehaviourType::Default, placement);
    }
    // The equipment drop table's check (WeightedResourceDrops::DropEquipmentSet), into the folder.
    std::map<float, int> DropEquipmentSet(const std::filesystem::path& folder) const {
        return WeightedResourceDrops::DropEquipmentSet(folder);
    }
    // The equipment pick-ups: a component implementing session::IEquipmentPickups.
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }
    Component* EquipmentPickups() const { return _equipmentPickups.Get(); }

protected:
    void Awake() override { EnsureTables(); }
    bool WantsFrameCallbacks() const override { return false; }
    void EnsureTables() {
        if (!_drops.IsBuilt()) _drops.Build(Chances());
    }
    std::vector<Resource*> DropFromTable(Vector3 position, const std::string& placement,
                                         const std::function<void(Rng&)>& beforeCreate) {
        EnsureTables();
        std::vector<Resource*> dropped = _drops.Drop(position, placement, ResourceSpawnAmounts(),
                                                     ComponentRegistry::NameOf<T>(), beforeCreate);
        if (!dropped.empty()) ContentsDropped.Invoke(_drops.LastType(), _drops.LastAmount(), placement);
        return dropped;
    }

    WeightedResourceDrops _drops;
    Ref<Component> _equipmentPickups;

public:
    WF_SERIALIZABLE(ResourceDropController, WF_FIELD(_equipmentPickups))
};

}  // namespace wf::economy
