#pragma once
// The gameplay event log of development builds (purchases, upgrades, missions), kept by the developer
// console. Game code writes through GameEventLog::Log; the console installs its log with SetLog, and
// until then an entry goes nowhere. Main thread only.

#include <cstdint>
#include <string>

#include "engine/serialization/Enum.h"

namespace wf::settings {

enum class GameEventType : std::int32_t {
    MissionStart = 0,
    MissionComplete = 1,
    ProductPurchase = 2,
    BlueprintPurchase = 3,
    Upgrade = 4,
    HomeProductPurchase = 5,
    HomeProductPlace = 6,
    AnimalPurchase = 7,
    UpgradeCrystalMine = 8,
    HomeRoomPurchase = 9,
    InventoryItemPurchase = 10,
    FossilBlueprintPurchase = 11,
    UpgradeEquipment = 12,
};
WF_ENUM_NAMES(GameEventType, MissionStart, MissionComplete, ProductPurchase, BlueprintPurchase, Upgrade,
              HomeProductPurchase, HomeProductPlace, AnimalPurchase, UpgradeCrystalMine, HomeRoomPurchase,
              InventoryItemPurchase, FossilBlueprintPurchase, UpgradeEquipment)

// The log itself: decides whether to keep an entry (the settings' gameplay log flag) and where.
class IGameEventLog {
public:
    virtual ~IGameEventLog() = default;
    virtual void Log(GameEventType type, const std::string& id, const std::string& data) = 0;
};

class GameEventLog {
public:
    static void Log(GameEventType type, const std::string& id, const std::string& data);
    // The log entries go to from now on; null for none. The caller keeps it alive while installed.
    static void SetLog(IGameEventLog* log);
    static IGameEventLog* Current();
};

}  // namespace wf::settings
