/*
 * Turns the state of the settlement and the trade port into play lines by comparing each frame
 * with the one before. Watch first takes in the components that just appeared, one record each,
 * then runs a pass over each kind of record but the worker houses. A record holds the last values
 * read: a pass tells what differs and then overwrites them. Hires and completed orders come
 * through event connections instead, and Clear drops both records and connections so the next play
 * starts from nothing.
 */
#include "tools/wrenfall/TradeWatch.h"

#include <algorithm>

#include "creatures/ai/AIResourceCollector.h"
#include "creatures/ai/AIStorage.h"
#include "creatures/enemies/SpecialEnemies.h"
#include "creatures/npcs/AIFarmer.h"
#include "creatures/settlement/Settlement.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/tradeport/ShipControlButton.h"
#include "economy/tradeport/TradePort.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/TradePortRecords.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"

namespace wf::tools {

namespace {

// Compares addresses, with the component cast to its Object base so that it matches what the Ref
// hands back. One list serves all kinds, and it is searched only for components that appeared this
// frame.
template <class T>
bool Followed(const std::vector<Ref<Object>>& followed, T* component) {
    return std::any_of(followed.begin(), followed.end(),
                       [&](const Ref<Object>& f) { return f.Get() == static_cast<Object*>(component); });
}

// An entity id that is missing or empty gives way to the game object's name, so the line names the
// worker either way.
std::string WorkerName(const creatures::AIResourceCollector& worker) {
    const scene::EntityId* id = worker.EntityId();
    return "worker " + (id && !id->Id().empty() ? id->Id() : worker.GetGameObject().Name()) + " (" +
           std::string(ser::NameOrNumber(worker.Type())) + ")";
}

// Keeps the order of the vector: counts of 5 and 3 read as "A 5, B 3" for types named A and B. No
// sets give an empty text, which WatchBerths takes as no order.
std::string Sets(const std::vector<settings::ResourceSet>& sets) {
    std::string text;
    for (const settings::ResourceSet& set : sets)
        text += Format(CultureInfo::Invariant(), "{0}{1} {2}", text.empty() ? "" : ", ",
                       ser::NameOrNumber(set.Type()), set.Count());
    return text;
}

// The map sorts by type, so equal amounts give equal texts; WatchBerths relies on that to compare
// rewards as strings.
std::string Amounts(const std::map<settings::ResourceType, std::int32_t>& amounts) {
    std::string text;
    for (const auto& [type, count] : amounts)
        text += Format(CultureInfo::Invariant(), "{0}{1} {2}", text.empty() ? "" : ", ",
                       ser::NameOrNumber(type), count);
    return text;
}

}  // namespace

namespace {

// A storage the hero fills himself: its deposit point takes from the hero, not from workers.
bool FromTheHero(const creatures::AIStorage& storage) {
    // The mask has to be exactly "Player". A storage without a receiver, or with any other mask,
    // is told as filled by a worker.
    const auto* receiver = storage.GetGameObject().GetComponent<economy::ResourceReceiver>();
    return receiver && receiver->AllowCollectorMask() == "Player";
}

}  // namespace

// The ship count goes back to -1 rather than 0, as -1 marks a count not read yet. The port flag
// must fall together with the connections, or completed orders would not be connected again in the
// next play.
void TradeWatch::Clear() {
    _connections.clear();
    _followed.clear();
    _houses.clear();
    _workers.clear();
    _farmers.clear();
    _storages.clear();
    _scavengers.clear();
    _berths.clear();
    _ships = -1;
    _portFollowed = false;
}

// Refs that have gone empty are dropped first, so the search in Followed does not grow with
// objects long gone. The worker, farmer, storage, scavenger and berth records stay in their lists,
// and their passes skip those whose Ref is empty.
void TradeWatch::Watch(const FrameObjects& appeared) {
    std::erase_if(_followed, [](const Ref<Object>& f) { return !f; });
    std::erase_if(_houses, [](const auto& h) { return !h; });

    for (auto* house : ComponentsOf<creatures::SettlementWorkersHandler>(appeared)) {
        if (Followed(_followed, house)) continue;
        _followed.emplace_back(house);
        _houses.emplace_back(house);
        // The worker already in place is told here, because the event connected below reports only
        // later changes.
        if (creatures::AIResourceCollector* worker = house->ResourceCollector())
            Tell("worker house " + house->HouseId() + " has its " + WorkerName(*worker) + " at " +
                 Place(worker->GetTransform().Position()));
        // The handler gets the house from the event and captures nothing, so it holds no pointer
        // that could outlive its house. If the house has no worker at that moment, the line ends
        // after the type.
        _connections.push_back(house->ActiveResourceCollectorTypeChanged.Connect(
            [](creatures::SettlementWorkersHandler& h, settings::AIResourceCollectorType type) {
                creatures::AIResourceCollector* worker = h.ResourceCollector();
                Tell("worker house " + h.HouseId() + " hires a " + std::string(ser::NameOrNumber(type)) +
                     (worker ? ": " + WorkerName(*worker) + " at " + Place(worker->GetTransform().Position())
                             : std::string()));
            }));
    }
    for (auto* worker : ComponentsOf<creatures::AIResourceCollector>(appeared)) {
        if (Followed(_followed, worker)) continue;
        _followed.emplace_back(worker);
        _workers.push_back({Ref<creatures::AIResourceCollector>(worker)});
    }
    for (auto* farmer : ComponentsOf<creatures::AIFarmer>(appeared)) {
        if (Followed(_followed, farmer)) continue;
        _followed.emplace_back(farmer);
        _farmers.push_back({Ref<creatures::AIFarmer>(farmer)});
    }
    for (auto* storage : ComponentsOf<creatures::AIStorage>(appeared)) {
        if (Followed(_followed, storage)) continue;
        _followed.emplace_back(storage);
        Storage watched{Ref<creatures::AIStorage>(storage), {}};
        // What the storage holds now is the starting point. Without it the first pass would tell
        // the whole stock as a delivery: with 40 held here and 45 a frame later, only the 5 are
        // told.
        if (economy::ResourceStorage* held = storage->Storage())
            for (const auto& [type, count] : held->GetResources())
                watched.held[static_cast<int>(type)] = count;
        _storages.push_back(std::move(watched));
    }
    for (auto* scavenger : ComponentsOf<creatures::AISurfaceEnemy>(appeared)) {
        if (Followed(_followed, scavenger)) continue;
        _followed.emplace_back(scavenger);
        _scavengers.push_back({Ref<creatures::AISurfaceEnemy>(scavenger)});
    }
    for (auto* berth : ComponentsOf<economy::TradePortOrderContainer>(appeared)) {
        if (Followed(_followed, berth)) continue;
        _followed.emplace_back(berth);
        _berths.push_back({Ref<economy::TradePortOrderContainer>(berth), {}, {}, {}});
    }
    // The save group may not be there yet, so this is tried each frame until it is. The flag then
    // keeps it to one connection; a second would tell each completed order twice.
    if (!_portFollowed) {
        if (auto port = storage::SaveGroup<storage::SaveTradePortMembers>()) {
            _portFollowed = true;
            _connections.push_back(
                port->TradePortOrderCompleted.Connect([] { Tell("a trade-port order is completed"); }));
        }
    }
    if (auto port = storage::SaveGroup<storage::SaveTradePortMembers>()) {
        const int ships = port->PortProduction().LevelIndex();
        // A first reading of 0 is silent, while a first reading of 2 tells "the trade port has 2
        // ships". After that each change is told, a fall to 0 included.
        if (ships != _ships && (_ships >= 0 || ships > 0))
            Tell(Format(CultureInfo::Invariant(), "the trade port has {0} ship{1}", ships,
                        ships == 1 ? "" : "s"));
        _ships = ships;
    }
    // The passes run after the new records are in, so an object is read in the same frame it
    // appeared.
    WatchWorkers();
    WatchFarmers();
    WatchStorages();
    WatchScavengers();
    WatchBerths();
}

// An inactive worker is skipped with its record untouched, so whatever changed while it was hidden
// is told once it is active again.
void TradeWatch::WatchWorkers() {
    for (Worker& watched : _workers) {
        creatures::AIResourceCollector* worker = watched.worker.Get();
        if (!worker || !worker->GetGameObject().ActiveInHierarchy()) continue;
        // A worker without a resource to carry has nothing in its bag to tell: the save is not asked.
        if (const settings::ResourceType type = worker->ResourceType();
            type != settings::ResourceType::None) {
            economy::ResourceStorage* bag = worker->CollectorResourceStorage();
            if (const int carried = bag ? bag->GetResource(type) : 0; carried != watched.carried) {
                // The count starts at -1, so the first reading only sets the base: 0 and then 3
                // gives one line, for the 3. A worker without a bag counts as carrying 0.
                if (watched.carried >= 0)
                    Tell(Format(CultureInfo::Invariant(), "{0} carries {1} {2} of {3} at {4}",
                                WorkerName(*worker), carried, ser::NameOrNumber(type),
                                bag ? bag->GetResourceLimit() : 0, Place(worker->GetTransform().Position())));
                watched.carried = carried;
            }
        }
        // A worker's agent changes only with its components: looked up again only when the hierarchy did.
        if (watched.agentFoundAt != GameObject::HierarchyVersion()) {
            watched.agentFoundAt = GameObject::HierarchyVersion();
            watched.agent.Reset(worker->GetGameObject().GetComponent<NavMeshAgent>());
        }
        NavMeshAgent* agent = watched.agent.Get();
        const bool walking = agent && agent->hasPath();
        // A line is due when a walk starts or when the destination jumps by more than half a unit
        // during one; smaller shifts count as the same walk.
        if (walking &&
            (!watched.walking || Vector3::Distance(agent->destination(), watched.destination) > 0.5f))
            Tell(WorkerName(*worker) + " walks from " + Place(worker->GetTransform().Position()) + " to " +
                 Place(agent->destination()));
        if (!walking && watched.walking)
            Tell(WorkerName(*worker) + " stops at " + Place(worker->GetTransform().Position()));
        watched.walking = walking;
        // Kept on each walking frame, so the half unit is measured from the destination of the
        // last frame, not from the one last told.
        if (walking) watched.destination = agent->destination();
        if (worker->FisherState() != watched.swimming)
            Tell(WorkerName(*worker) +
                 (worker->FisherState() ? " swims at " : " walks out of the water at ") +
                 Place(worker->GetTransform().Position()));
        watched.swimming = worker->FisherState();
    }
}

// A farmer's record goes round in a circle: a walk clears posed, the end of the path lets the
// still frames count, and the told pose sets posed again. As posed starts out true, a farmer that
// has not walked yet tells no pose.
void TradeWatch::WatchFarmers() {
    // Frames a farmer's rotation stays put before the pose it took is told: its turn is over.
    constexpr int kStillFrames = 5;
    for (Farmer& watched : _farmers) {
        creatures::AIFarmer* farmer = watched.farmer.Get();
        if (!farmer || !farmer->GetGameObject().ActiveInHierarchy()) continue;
        const std::string name = "the farmer " + farmer->GetGameObject().Name();
        NavMeshAgent* agent = farmer->Agent();
        const Vector3 at = farmer->GetTransform().Position();
        const bool walking = agent && agent->hasPath();
        // A path that ends within 0.1 of where the farmer stands is no walk to tell and asks for
        // no new pose.
        if (walking && !watched.walking && Vector3::Distance(agent->destination(), at) > 0.1f) {
            Tell(name + " walks from " + Place(at) + " to " + Place(agent->destination()));
            watched.posed = false;
        }
        watched.walking = walking;
        const Quaternion rotation = farmer->GetTransform().Rotation();
        // Any turn of 0.01 degrees or more starts the count again. If the rotation last changes in
        // frame 10, frame 11 counts 1 and frame 15 counts 5, which is when the pose may be told.
        // The count also runs during the walk, so a farmer who stops without turning can be told
        // at once.
        watched.stillFrames =
            Quaternion::Angle(rotation, watched.rotation) < 0.01f ? watched.stillFrames + 1 : 0;
        watched.rotation = rotation;
        if (!walking && !watched.posed && watched.stillFrames >= kStillFrames) {
            Tell(Format(CultureInfo::Invariant(), "{0} stands at {1} facing {2:0} degrees", name, Place(at),
                        rotation.EulerAngles().y));
            watched.posed = true;
        }
    }
}

// Storages are read whether active or not, since a delivery changes the count either way.
void TradeWatch::WatchStorages() {
    for (Storage& watched : _storages) {
        creatures::AIStorage* storage = watched.storage.Get();
        economy::ResourceStorage* held = storage ? storage->Storage() : nullptr;
        if (!held) continue;
        for (const auto& [type, count] : held->GetResources()) {
            // A type not seen before is entered here with 0, so its first amount is told in full.
            // This is a reference into the record: the assignment after the line moves the base
            // forward.
            int& before = watched.held[static_cast<int>(type)];
            if (count != before)
                Tell(Format(CultureInfo::Invariant(), "storage {0} takes in {1} {2} from {3}: it holds {4}",
                            held->Id(), count - before, ser::NameOrNumber(type),
                            FromTheHero(*storage) ? "the hero" : "a worker", count));
            before = count;
        }
    }
}

void TradeWatch::WatchScavengers() {
    for (Scavenger& watched : _scavengers) {
        creatures::AISurfaceEnemy* scavenger = watched.scavenger.Get();
        if (!scavenger || !scavenger->GetGameObject().ActiveInHierarchy()) continue;
        const std::string& name = scavenger->gameObject()->Name();
        const Vector3 destination = scavenger->CurrentDestination();
        const Vector3 at = scavenger->GetTransform().Position();
        // Heading somewhere: a destination away from where it stands that it has not reached yet.
        const bool arrived = scavenger->IsTargetArrived();
        const bool heading = !arrived && Vector3::Distance(at, destination) > 1.0f;
        // Told at the start of a crawl and again when the destination moves during it. The 0.01
        // only absorbs rounding in the position.
        if (heading && (!watched.heading || Vector3::Distance(destination, watched.destination) > 0.01f))
            Tell(Format(CultureInfo::Invariant(),
                        "{0} crawls from ({1:0.00}, {2:0.00}) toward ({3:0.00}, {4:0.00})", name, at.x, at.z,
                        destination.x, destination.z));
        if (arrived && watched.heading)
            Tell(Format(CultureInfo::Invariant(), "{0} reaches ({1:0.00}, {2:0.00})", name, at.x, at.z));
        // Within one unit of the destination but not arrived yet, the scavenger is neither heading
        // nor arrived, and the old flag has to stay. At 0.6 units away it is still marked as
        // heading, so the frame in which it arrives can tell that it reached the place.
        if (heading || arrived) watched.heading = heading;
        watched.destination = destination;
    }
}

// The flags of a new record are false, so a berth first met with its order place or a button
// showing tells that at once, and one with them hidden says nothing.
void TradeWatch::WatchBerths() {
    for (Berth& watched : _berths) {
        economy::TradePortOrderContainer* berth = watched.berth.Get();
        if (!berth) continue;
        const std::string name = "berth " + berth->Owner();
        if (storage::TradePortShipContainer* record = berth->Container()) {
            const std::string order = Sets(record->CurrentOrderSet());
            if (order != watched.order && !order.empty()) Tell(name + " orders " + order);
            // An emptied order is stored without a line, so the same order placed again later is
            // told again.
            watched.order = order;
            const std::string reward = Amounts(record->CurrentReward());
            // A reward that was there last frame and is gone now has been paid out. This must run
            // before watched.reward is overwritten, as the line words the old reward. If it was 10
            // and the hero's bag then holds 25, the line gives both numbers.
            if (reward.empty() && !watched.reward.empty()) {
                std::string has;
                session::Location* location = session::Location::Instance();
                session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
                auto* collector =
                    hero ? CachedCast<economy::ResourceCollector>(hero->ResourceCollector()) : nullptr;
                // The record's own reward is empty by now, so the types to look up in the bag come
                // from the copy kept in rewardAmounts.
                if (economy::ResourceStorage* bag = collector ? collector->GetResourceStorage() : nullptr)
                    for (const auto& [type, count] : watched.rewardAmounts)
                        has += Format(CultureInfo::Invariant(), "{0}{1} {2}", has.empty() ? "" : ", ",
                                      ser::NameOrNumber(type), bag->GetResource(type));
                Tell(name + " pays out " + watched.reward + " to the hero, who now has " + has);
            }
            if (reward != watched.reward && !reward.empty())
                Tell(Format(CultureInfo::Invariant(),
                            "{0}: the ship will bring {1}; the delivery takes {2:0} s", name, reward,
                            record->Interval()));
            watched.reward = reward;
            // Only a reward that is not empty replaces the copy, which is how it outlasts the
            // frame in which the record is cleared.
            if (!reward.empty()) watched.rewardAmounts = record->CurrentReward();
        }
        economy::MultipurposeResourceReceiver* receiver = berth->Receiver();
        const bool receiverShown = receiver && receiver->GetGameObject().ActiveInHierarchy();
        if (receiverShown != watched.receiverShown)
            Tell(name + (receiverShown ? ": the order place shows" : ": the order place hides"));
        watched.receiverShown = receiverShown;
        if (berth->DeliveryActive() != watched.delivery)
            Tell(name +
                 (berth->DeliveryActive() ? ": the ship is away with the order" : ": the ship is back"));
        watched.delivery = berth->DeliveryActive();
        if (berth->IsWaitingButtonShown() != watched.waitingButton)
            Tell(name + (berth->IsWaitingButtonShown() ? ": the ship-waiting button shows"
                                                       : ": the ship-waiting button hides"));
        watched.waitingButton = berth->IsWaitingButtonShown();
        // The waiting button's timer, once the button has popped in whole.
        auto* waiting = CachedCast<economy::ShipWaitingButton>(berth->WaitingButton());
        const CanvasGroup* group = waiting ? waiting->Group() : nullptr;
        // The button counts as whole only when it is almost fully opaque and its timer has a text,
        // so a half-faded button or a blank timer is not read.
        const bool whole =
            group && group->Alpha() >= 0.999f && waiting->Timer() && !waiting->Timer()->TimerText().empty();
        if (whole && !watched.waitingTimerTold)
            Tell(name + ": the ship-waiting button's timer reads " + waiting->Timer()->TimerText());
        // Cleared only when the berth has no waiting button at all. A button that merely fades and
        // comes back does not have its timer told again.
        if (!waiting) watched.waitingTimerTold = false;
        if (whole) watched.waitingTimerTold = true;
        if (berth->IsRewardButtonShown() != watched.rewardButton)
            Tell(name + (berth->IsRewardButtonShown() ? ": the ship-reward button shows"
                                                      : ": the ship-reward button hides"));
        watched.rewardButton = berth->IsRewardButtonShown();
        if (economy::TradePortShip* ship = berth->Ship()) {
            const bool shown = ship->GetGameObject().ActiveInHierarchy();
            const Vector3 at = ship->GetTransform().Position();
            // Movement is judged from one frame to the next: positions 4.0, 4.2 and 4.2 along one
            // axis make the ship moving in the second frame and stopped in the third.
            const bool moving = shown && Vector3::Distance(at, watched.shipAt) > 1e-4f;
            if (shown && !watched.shipShown) Tell(name + ": the ship shows at " + Place(at));
            if (!shown && watched.shipShown) Tell(name + ": the ship is out of sight");
            // Both frames must show the ship, so one that vanishes while sailing is told as out of
            // sight, not as stopped.
            if (shown && watched.shipShown && !moving && watched.shipMoving)
                Tell(name + ": the ship stops at " + Place(at));
            watched.shipShown = shown;
            watched.shipMoving = moving;
            watched.shipAt = at;
        }
    }
}

}  // namespace wf::tools
