#pragma once
// Where on the current island the player can get something: each query finds the closest place of one
// kind (a resource emitter, a processing factory, a mine, a fishing place, a hunting point, a cave, a ship,
// a gate to another level, an exchanger, a resource hole) among the lists of the island's registry
// (missions::IslandMissionsSet), measured from the hero. Candidates at the same distance go to the one
// earlier in the registry's list. Every query answers none without a registry in the level; a query with
// a preference (ready emitters, active factories, available focus points, ready holes) falls back to all
// candidates when none is preferred. Main thread only.

#include <string>
#include <vector>

#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}
namespace wf::economy {
class BaseProcessingFactory;
class ResourceEmitter;
}  // namespace wf::economy

namespace wf::worldui {

class Nearest {
public:
    static economy::ResourceEmitter* ResourceEmitter(settings::ResourceType type, bool includeNonReady);
    static economy::BaseProcessingFactory* Factory(settings::ResourceType type, bool includeInactive);
    static Transform* Cave();
    // The receiver "SettlementLighthouse", only once it is full (built).
    static Transform* Lighthouse();
    static Transform* ResourceFocusPoint(settings::ResourceType type, bool includeInactive);
    static Transform* Mine(settings::ResourceType type);
    static Transform* TradeShipFocusPoint();
    static Transform* Ship();
    static Transform* RaidShip();
    static Transform* LevelPortal(const std::string& levelName);
    // The nearest of the island's markets; its resource exchanger; its gem exchange.
    static Transform* Market();
    static Transform* ResourceExchanger();
    static Transform* GemsExchanger();
    // Bird points for ChickenThigh, animal points for Meat; none for any other type.
    static Transform* HuntPlace(settings::ResourceType type);
    // Special fishing places before ordinary ones; the plain kind (Fish1) gives none.
    static Transform* FishingPlace(settings::FishResourceType kind);
    static Transform* FishingPlace(const std::vector<settings::FishResourceType>& kinds);
    static Transform* Shell();
    static Transform* Hole();
    static Transform* SettlementWorkersHandler();
    static Transform* GateToMineMiniGame();

    static constexpr const char* kLighthouseReceiver = "SettlementLighthouse";
    static constexpr const char* kMineMiniGameLink = "GateToMineMiniGame";
};

}  // namespace wf::worldui
