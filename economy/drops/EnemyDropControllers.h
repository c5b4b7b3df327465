#pragma once
// Loot of killed enemies, as pick-ups at the place of death. The ordinary kill drops one weighted pick of
// the settings' enemy resource chances (amount from the enemy drop amounts); a boss drops its sets one
// after another, a tenth of a second apart, scattered a little around the spot.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/resources/Resource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/BackpackSettings.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"

namespace wf::economy {

class ResourceEnemyDropController : public app::Singleton<ResourceEnemyDropController> {
public:
    // Raised after each drop with the type, the amount and the placement.
    Event<settings::ResourceType, int, const std::string&> ContentsDropped;

    // One weighted pick of the enemy resource chances dropped as a stacked set that stays until collected;
    // every pick-up carries the placement. None without chances.
    std::vector<Resource*> DropContents(Vector3 position, const std::string& placement);
    // Raised with the id of each equipment item dropped.
    Event<const std::string&> OnEquipmentDropped;
    // One of the settings' equipment items, picked by drop chance, as an equipment pick-up (no extra
    // flags) through the level's equipment pick-ups; none without items or pick-ups (logged).
    std::vector<scene::IBaseResource*> DropEquipment(Vector3 position, const std::string& placement);
    // The equipment pick-ups: a component implementing session::IEquipmentPickups.
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }
    // Waits for the game events: the running event's resources for the enemy class.
    std::vector<Resource*> DropEventContents(Vector3 position, settings::AIEnemyClass enemyClass,
                                             const std::string& placement);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Component> _equipmentPickups;

public:
    WF_SERIALIZABLE(ResourceEnemyDropController, WF_FIELD(_equipmentPickups))
};

class BossEnemyDropController : public app::Singleton<BossEnemyDropController> {
public:
    static constexpr float kDropInterval = 0.1f;

    // Raised after the last set with the totals per type.
    Event<const std::map<settings::ResourceType, int>&> OnResourcesDropped;

    // Each amount drawn once, then dropped as the sets are.
    void DropContents(Vector3 position, const std::vector<settings::ResourceSpawnAmount>& amounts,
                      const std::string& placement);
    // One stacked set per entry, in order, over time.
    void DropContents(Vector3 position, const std::vector<settings::ResourceSet>& sets,
                      const std::string& placement);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine DropRoutine(Vector3 position, std::vector<settings::ResourceSet> sets, std::string placement);

    WF_SERIALIZABLE(BossEnemyDropController)
};

}  // namespace wf::economy
