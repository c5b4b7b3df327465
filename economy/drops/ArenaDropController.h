#pragma once
// The arena's boss chest, paid for with the glyphs the player placed at the arena portal: the spheres, the
// runes and the dust of the arena reward for those glyphs drop one after another, a tenth of a second
// apart, and on the first chest of a save the default arena weapon with what its ascension costs. The
// glyphs leave "ArenaStorage" only after the last drop, so a chest cut short (the level unloaded) keeps
// them for the next one; then OnChestContentDropped tells what came out.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class EquipmentItem;
}

namespace wf::economy {

class ArenaDropController : public app::Singleton<ArenaDropController> {
public:
    static constexpr const char* Placement = "arena";
    static constexpr float DropInterval = 0.1f;
    static constexpr const char* ArenaStorage = "ArenaStorage";
    // A dust or ascension-price amount is spread over at most this many pick-ups.
    static constexpr int MaxDistributedCount = 5;

    using ResourceLog = std::map<settings::ResourceType, int>;
    // The equipment ids and the resources of one chest, once every drop is out.
    Event<const std::vector<std::string>&, const ResourceLog&> OnChestContentDropped;

    // Starts the chest routine at the position (logged and nothing when the controller is inactive).
    void DropChestContents(Vector3 position);
    // The save's best common weapon to ascend in the tutorial: of the items that are not legacy, weapons
    // and Common, the one with an ability attack, else the highest common attack-power boost; none when no
    // item qualifies.
    static std::shared_ptr<storage::EquipmentItem> TryToGetWeaponForAscensionTutorial();

    // The designers' check of the arena reward, with no caller in the game: the spheres of
    // DropSimulationCount rewards for no common and one special glyph added up per sphere type, each logged
    // as "type count". The draws leave the save's sphere sequence as it was; nothing is dropped.
    static constexpr int DropSimulationCount = 10000;
    static ResourceLog DropArenaSet();

    // The equipment pick-ups: a component implementing session::IEquipmentPickups.
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ChestRoutine(Vector3 position);
    Routine DistributedDrop(settings::ResourceType type, Vector3 position, int amount);

    Ref<Component> _equipmentPickups;

public:
    WF_SERIALIZABLE(ArenaDropController, WF_FIELD(_equipmentPickups))
};

}  // namespace wf::economy
