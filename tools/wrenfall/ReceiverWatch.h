#pragma once
// What a player sees of building sites during a play: each deposit tick into a site (what came in and how
// much of the price is paid), the site paid, and each object a paid site shows; an object already built
// when the level loads is told once as standing. Resource buy buttons tell the price they show when it
// changes, a press refused with the amount missing and a press that paid. A building raised in stages
// tells each stage it goes up to, each of its parts showing or hiding, the effect each stage bursts at one of
// its renderers and what it tells the missions. A paid land cell tells its rise out of the ground and when it
// stands, and the effects that burst under it. A site that sells again and again
// tells when it closes after a sale and when it opens for the next. A site that waits for its blueprint
// tells when the blueprint is owned and the site takes its price. A site whose price lies on the floor
// before it tells what its floor counters read while they show: the amount still missing, or the check.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/SettingsEnums.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class CellUnlockVfx;
class EndlessResourceReceiver;
class LimitedResourceReceiverBase;
class MultyStageUnlockableByResource;
class ResourceReceiverCounter;
class StorageUpdatesSubscription;
class UnlockableByResource;
}  // namespace wf::economy

namespace wf::ui {
class ResourceButtonModule;
}

namespace wf::tools {

class ReceiverWatch {
public:
    ReceiverWatch();
    ~ReceiverWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call); follows the sites and paid objects among them.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchReceivers(const FrameObjects& appeared);
    void WatchUnlockables(const FrameObjects& appeared);
    void WatchPriceButtons(const FrameObjects& appeared);
    void WatchStagedBuildings(const FrameObjects& appeared);
    void WatchRisingCells(const FrameObjects& appeared);
    void WatchEndlessSites();
    void WatchBlueprintLocks();
    void WatchFloorCounters(const FrameObjects& appeared);

    struct Shown {
        Ref<Object> unlockable;
        Ref<GameObject> object;
        bool active = false;
    };
    std::vector<Ref<Object>> _receivers;
    // What a button last asked at a frame's end: a purchase pays that, though the button may show its
    // next price by the time its purchase is reported.
    struct Asked {
        int amount = 0;
        settings::ResourceType type{};
    };
    struct PriceButton {
        Ref<ui::ResourceButtonModule> button;
        std::string name;
        std::string shown;
        // What the shown line was worded from: the line is worded again only when that changed.
        std::optional<std::tuple<int, settings::ResourceType, bool>> shownFrom;
        std::shared_ptr<Asked> asked = std::make_shared<Asked>();
    };
    std::vector<PriceButton> _priceButtons;
    std::vector<EventConnection> _connections;
    std::vector<std::unique_ptr<economy::StorageUpdatesSubscription>> _deposits;
    std::vector<Shown> _shown;
    // Unlockables seen without their object yet, looked at again each frame.
    std::vector<Ref<economy::UnlockableByResource>> _waiting;
    struct StagedBuilding {
        Ref<economy::MultyStageUnlockableByResource> building;
        int stage = 0;
        std::vector<bool> shown;
    };
    std::vector<StagedBuilding> _stagedBuildings;
    std::vector<GameObject*> _partsSeen;  // what one building's parts show, looked at again each frame
    EventConnection _stageHeard;
    struct RisingCell {
        Ref<economy::CellUnlockVfx> cell;
        bool rising = false;
    };
    std::vector<RisingCell> _cells;
    struct EndlessSite {
        Ref<economy::EndlessResourceReceiver> receiver;
        std::string product;
        bool open = false;
    };
    std::vector<EndlessSite> _endlessSites;
    // Every site counter seen (pooled, so bound to a site only once taken) and what each floor counter
    // last read; empty while it does not show.
    struct FloorCounter {
        Ref<economy::ResourceReceiverCounter> counter;
        std::string read;
    };
    std::vector<FloorCounter> _floorCounters;
    struct BlueprintLockedSite {
        Ref<economy::LimitedResourceReceiverBase> receiver;
        std::string product;
    };
    std::vector<BlueprintLockedSite> _blueprintLocked;
};

}  // namespace wf::tools
