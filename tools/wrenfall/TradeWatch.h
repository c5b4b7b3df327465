#pragma once
// What a player sees of the settlement and the trade port during a play: a worker house's worker and
// every hire, where each worker walks, what its bag carries and what the storages workers deliver to
// take in; the port's ships bought, each berth's order, the order place showing and hiding, its ship
// sailing off and coming back (and where it stops), the berth's buttons, the reward on board and the
// order completed; where a field worker walks and the pose it takes at the end of each walk; and a
// scavenger crawling from storage to storage to the ones that hold something.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf {
class NavMeshAgent;
}

namespace wf::creatures {
class AIFarmer;
class AIResourceCollector;
class AIStorage;
class AISurfaceEnemy;
class SettlementWorkersHandler;
}  // namespace wf::creatures
namespace wf::economy {
class TradePortOrderContainer;
}  // namespace wf::economy

namespace wf::tools {

class TradeWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Worker {
        Ref<creatures::AIResourceCollector> worker;
        int carried = -1;
        Vector3 destination{};
        bool walking = false;
        bool swimming = false;
        Ref<NavMeshAgent> agent{};
        std::uint64_t agentFoundAt = 0;  // the hierarchy's version when the agent was looked up
    };
    struct Farmer {
        Ref<creatures::AIFarmer> farmer;
        bool walking = false;
        bool posed = true;
        int stillFrames = 0;
        Quaternion rotation{};
    };
    struct Storage {
        Ref<creatures::AIStorage> storage;
        std::map<int, int> held;
    };
    struct Scavenger {
        Ref<creatures::AISurfaceEnemy> scavenger;
        Vector3 destination{};
        bool heading = false;
    };
    struct Berth {
        Ref<economy::TradePortOrderContainer> berth;
        std::string order;
        std::string reward;
        std::map<settings::ResourceType, std::int32_t> rewardAmounts;
        bool receiverShown = false;
        bool delivery = false;
        bool waitingButton = false;
        bool waitingTimerTold = false;
        bool rewardButton = false;
        bool shipShown = false;
        bool shipMoving = false;
        Vector3 shipAt{};
    };

    void WatchWorkers();
    void WatchFarmers();
    void WatchStorages();
    void WatchScavengers();
    void WatchBerths();

    std::vector<Ref<Object>> _followed;
    std::vector<Ref<creatures::SettlementWorkersHandler>> _houses;
    std::vector<Worker> _workers;
    std::vector<Farmer> _farmers;
    std::vector<Storage> _storages;
    std::vector<Scavenger> _scavengers;
    std::vector<Berth> _berths;
    std::vector<EventConnection> _connections;
    int _ships = -1;
    bool _portFollowed = false;
};

}  // namespace wf::tools
