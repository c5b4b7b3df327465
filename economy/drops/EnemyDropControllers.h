#pragma once
// Loot of killed enemies, as pick-ups at the place of death. The ordinary kill drops one weighted pick of
// the settings' enemy resource chances (amount from the enemy drop amounts); a boss drops its sets one
// after another, a tenth of a second apart, scattered a little around the spot.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/drops/ResourceDropController.h"
#include "economy/resources/Resource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/BackpackSettings.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"

namespace wf::economy {

// Killed enemies, enemy buildings and breakable enemy crates: the enemy resource chances and the enemy
// drop amounts, with a health pick-up first when the settings' health chance comes up.
class ResourceEnemyDropController : public ResourceDropController<ResourceEnemyDropController> {
public:
    const std::vector<settings::ResourceSpawnChance>& Chances() const override;
    const std::vector<settings::ResourceSpawnAmount>& ResourceSpawnAmounts() const override;
    std::vector<Resource*> DropContents(Vector3 position, const std::string& placement) override;

    WF_SERIALIZABLE_DERIVED(ResourceEnemyDropController, ResourceDropController<ResourceEnemyDropController>)
};

// The enemy resource emitters' table: their own chances with the enemy drop amounts.
class ResourceEnemyEmitterDropController : public ResourceDropController<ResourceEnemyEmitterDropController> {
public:
    const std::vector<settings::ResourceSpawnChance>& Chances() const override;
    const std::vector<settings::ResourceSpawnAmount>& ResourceSpawnAmounts() const override;

    WF_SERIALIZABLE_DERIVED(ResourceEnemyEmitterDropController,
                            ResourceDropController<ResourceEnemyEmitterDropController>)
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
