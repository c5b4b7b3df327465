/*
 * Writes to the log what happens during a play, by hanging a hook on the engine's input phase.
 * Each frame the hook takes the newly appeared objects from the feed, chooses which list the
 * watchers should see and calls them in turn; the joystick, hero, camera bound and harvest are
 * followed by code here. Some lines come from comparing a state with the flag kept from the frame
 * before, others from handlers connected to an object's events. Finish reads the list of followed
 * emitters, so it has to run before Stop, which empties it.
 */
#include "tools/wrenfall/PlayWatch.h"

#include <cmath>

#include "app/save/NimboGameSaveData.h"
#include "economy/harvest/EmitterGroups.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/Engine.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "scene/camera/CameraBound.h"
#include "session/camera/GameplayCamera.h"
#include "session/camera/ICameraTarget.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacterRespawnPoint.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// The invariant culture keeps the decimal point the same on every machine, so logs of two runs can
// be compared as text.
void SayJoystick(const std::string& what) {
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: joystick {1}",
                      Time::RealtimeSinceStartup(), what));
}

// Null while no location is loaded or while the location has no player character, so callers test
// the result each time and do not keep it.
session::PlayerCharacter* Hero() {
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

// Up to three decimals, with trailing zeros dropped: (0.6, 0.8) reads "(0.6, 0.8) length 1".
std::string Text(Vector2 v) {
    return Format(CultureInfo::Invariant(), "({0:0.###}, {1:0.###}) length {2:0.###}", v.x, v.y,
                  v.Magnitude());
}

}  // namespace

// Rounded to the hundredths shown, so that a value a hair below zero reads 0.00 rather than -0.00.
static float Shown(float v) {
    // -0.004 becomes -0.4, rounds to -0 and stays -0 after the division. Negative zero compares
    // equal to 0, so the next line swaps it for a plain 0; -0.006 rounds to -1 and is kept as
    // -0.01.
    const float rounded = std::round(v * 100) / 100;
    return rounded == 0 ? 0.0f : rounded;
}

// Each coordinate goes through Shown first, so a hero resting a hair below the ground does not
// read -0.00. It stands outside the unnamed namespace because the header declares it for the other
// watchers.
std::string Place(Vector3 p) {
    return Format(CultureInfo::Invariant(), "({0:0.00}, {1:0.00}, {2:0.00})", Shown(p.x), Shown(p.y),
                  Shown(p.z));
}

// Begins with Stop, so starting twice leaves one hook and one set of subscriptions. The hook
// captures this, which is why the destructor also runs Stop.
void PlayWatch::Start() {
    Stop();
    // Zero lies in the past for any running clock, so the hero's place is told on the first frame
    // that has a hero, and at whole seconds after that.
    _nextHeroReport = 0;
    _heroWaitsToRise = false;
    // Assumed true so that a hero who can walk from the outset is not announced; only a change
    // from unable to able is told.
    _heroCanWalk = true;
    _heroRolling = false;
    _started = false;
    _heroFollowed = false;
    _feed.Start();
    _hook = Engine::AddPhaseHook(EnginePhase::Input, [this] {
        // Each list sorts its objects' components by class once, for all the watchers that read it.
        const FrameObjects appeared = _feed.Take();
        // Filled only on a catch-up frame: the first frame of the run, or the first with a spawned
        // hero after one without. On other frames it stays empty, which spares a walk over every
        // active object.
        FrameObjects all;
        const FrameObjects none;
        const bool spawned = session::Location::WasPlayerSpawned();
        if (!_started || (spawned && !_heroFollowed)) all = ObjectFeed::ActiveObjects();
        // Level watchers run only while the hero is spawned, so objects that appeared before then
        // have not been shown to them. On the first spawned frame they get every active object,
        // afterwards only the new ones. If the hero goes and comes back they get the full list
        // again, so a watcher may meet an object it already follows.
        const FrameObjects& level = _heroFollowed ? appeared : all;
        // Screen watchers run from the first frame, hero or not, so they need the full list just
        // once. Both names are references to lists local to this call and hold for this frame
        // only.
        const FrameObjects& screens = _started ? appeared : all;
        // These two need no spawned guard: each looks up its joystick or hero and returns when
        // there is none.
        Watch();
        WatchHero();
        if (spawned) WatchEmitters(level);
        if (spawned) WatchThrownPickups(level);
        _missions.Watch(screens);
        _events.Watch(screens);
        _passes.Watch();
        _farmPass.Watch();
        if (spawned) _receivers.Watch(level);
        if (spawned) _production.Watch(level);
        // Gets the new objects even on a catch-up frame, unlike its neighbours, so popups that
        // were already active when the hero spawned are not passed to it.
        if (spawned) _popups.Watch(appeared);
        if (spawned) _buildProgress.Watch(level);
        if (spawned) _music.Watch();
        if (spawned) _header.Watch(level);
        if (spawned) _respawn.Watch(level);
        if (spawned) _storageViews.Watch(level);
        if (spawned) _farms.Watch(level);
        if (spawned) _fighters.Watch(level);
        if (spawned) _packs.Watch(level);
        if (spawned) _abilityEffects.Watch(level);
        if (spawned) _bossFeedbacks.Watch(level);
        if (spawned) _fatmen.Watch(level);
        if (spawned) _agentPriorities.Watch(level);
        if (spawned) _raidShips.Watch(level);
        if (spawned) _visitors.Watch(level);
        if (spawned) _equipment.Watch(level);
        if (spawned) _fishing.Watch(level);
        if (spawned) _grass.Watch(level);
        if (spawned) _steps.Watch();
        if (spawned) _emojis.Watch(level);
        if (spawned) _pickupZones.Watch(level);
        if (spawned) _batches.Watch(level);
        if (spawned) _iconPopups.Watch(level);
        if (spawned) _zoneLocks.Watch(level);
        if (spawned) _markers.Watch(level);
        if (spawned) _healthBars.Watch(level);
        if (spawned) _boats.Watch(level);
        if (spawned) _mapDisplays.Watch(level);
        if (spawned) _listeners.Watch(level);
        // Called on every frame, but with an empty list while there is no hero. The watchers below
        // that take both lists work the same way: their level half pauses while their screen half
        // goes on.
        _quests.Watch(spawned ? level : none);
        if (spawned) _arena.Watch(level);
        if (spawned) _dungeonRooms.Watch(level);
        if (spawned) _trade.Watch(level);
        _tradePort.WatchLevel(spawned ? level : none);
        if (spawned) _pets.Watch(level);
        if (spawned) _worldOffers.Watch(level);
        if (spawned) _resourceOffers.Watch(level);
        if (spawned) _worldControls.Watch(level);
        _zones.Watch(spawned ? level : none, screens);
        _workerTypes.Watch(spawned ? level : none, screens);
        _gemsMine.Watch(screens);
        if (spawned) _traders.Watch(level);
        _fog.Watch(screens);
        _camera.Watch();
        if (spawned) _kraken.Watch(level);
        if (spawned) _home.Watch(level);
        _skins.Watch(spawned ? level : none, screens);
        if (spawned) _intro.Watch(level);
        if (spawned) _portals.Watch(level, screens);
        _tutorial.Watch(screens);
        _hud.Watch(screens);
        // This watcher and the next three take no list, as they were constructed over the shared
        // _sceneComponents. SetEffects switches all four together.
        _effects.Watch();
        _motion.Watch();
        _worldLabels.Watch();
        _screenParts.Watch();
        _story.Watch(screens);
        _screens.Watch(screens);
        _inPlay.Watch(screens);
        _progression.Watch(screens);
        _levelBars.Watch(screens);
        _tradePort.Watch(screens);
        _research.Watch(spawned ? level : none, screens);
        _hubStore.Watch(spawned ? level : none, screens);
        _raidHub.Watch(spawned ? level : none, screens);
        _sphereReborn.Watch(spawned ? level : none, screens);
        _itemSelectors.Watch(screens);
        _dungeons.Watch(screens);
        _notices.Watch(screens);
        _store.Watch(screens);
        _storeScreens.Watch(screens);
        _freePaid.Watch(screens);
        _hints.Watch(screens);
        _version.Watch(screens);
        _offers.Watch();
        _remoteOffers.Watch(screens);
        _mail.Watch();
        _mine.Watch(screens);
#ifndef WF_NO_DEV_TOOLS
        // The members exist only without WF_NO_DEV_TOOLS, so this call, the Clear in Stop and the
        // declarations in the header need the same guard to build both ways.
        _mineEditor.Watch(screens);
        if (spawned) _debugPanels.Watch(level);
#endif
        _backpackOffers.Watch(spawned ? level : none, screens);
        _taskCards.Watch();
        _mergeScreen.Watch();
        _shell.Watch(screens);
        _console.Watch(screens);
        _eventLog.Watch();
        // Both flags describe this frame to the next one. Once _heroFollowed falls back to false,
        // the next spawn counts as a catch-up frame.
        _started = true;
        _heroFollowed = spawned;
    });
}

// Can run any number of times, since Start and the destructor both call it. The hook goes first,
// and setting its number to 0 keeps a second call from removing it again.
void PlayWatch::Stop() {
    if (_hook) Engine::RemovePhaseHook(_hook);
    _hook = 0;
    _feed.Stop();
    _connections.clear();
    _emitterConnections.clear();
    // Emptied together with the connections: an emitter left in this list would count as known in
    // the next run and get no handlers.
    _emitters.clear();
    _revivedConnection = {};
    // Forgotten so that the next run subscribes again, even when it finds the same hero.
    _revivedHero.Reset(nullptr);
    _missions.Clear();
    _events.Clear();
    _passes.Clear();
    _farmPass.Clear();
    _receivers.Clear();
    _production.Clear();
    _buildProgress.Clear();
    _music.Clear();
    _header.Clear();
    _respawn.Clear();
    _storageViews.Clear();
    _farms.Clear();
    _fighters.Clear();
    _packs.Clear();
    _abilityEffects.Clear();
    _bossFeedbacks.Clear();
    _fatmen.Clear();
    _agentPriorities.Clear();
    _raidShips.Clear();
    _visitors.Clear();
    _tutorial.Clear();
    _story.Clear();
    _screens.Clear();
    _inPlay.Clear();
    _progression.Clear();
    _worldControls.Clear();
    _zones.Clear();
    _workerTypes.Clear();
    _gemsMine.Clear();
    _levelBars.Clear();
    _tradePort.Clear();
    _research.Clear();
    _hubStore.Clear();
    _raidHub.Clear();
    _sphereReborn.Clear();
    _itemSelectors.Clear();
    _dungeons.Clear();
    _notices.Clear();
    _store.Clear();
    _storeScreens.Clear();
    _freePaid.Clear();
    _hints.Clear();
    _version.Clear();
    _offers.Clear();
    _remoteOffers.Clear();
    _mail.Clear();
    _mine.Clear();
#ifndef WF_NO_DEV_TOOLS
    _mineEditor.Clear();
    _debugPanels.Clear();
#endif
    _backpackOffers.Clear();
    _mapDisplays.Clear();
    _listeners.Clear();
    _taskCards.Clear();
    _mergeScreen.Clear();
    _shell.Clear();
    _console.Clear();
    _eventLog.Clear();
    _hud.Clear();
    _effects.Clear();
    _motion.Clear();
    _worldLabels.Clear();
    _screenParts.Clear();
    _equipment.Clear();
    _fishing.Clear();
    _grass.Clear();
    _steps.Clear();
    _emojis.Clear();
    _pickupZones.Clear();
    _batches.Clear();
    _iconPopups.Clear();
    _zoneLocks.Clear();
    _markers.Clear();
    _healthBars.Clear();
    _boats.Clear();
    _quests.Clear();
    _arena.Clear();
    _dungeonRooms.Clear();
    _trade.Clear();
    _pets.Clear();
    _worldOffers.Clear();
    _resourceOffers.Clear();
    _traders.Clear();
    _fog.Clear();
    _camera.Clear();
    _kraken.Clear();
    _home.Clear();
    _skins.Clear();
    _intro.Clear();
    _portals.Clear();
    // Without this, a new run that meets the same joystick would return early from Watch, with its
    // connections already dropped above.
    _joystick.Reset(nullptr);
}

// Reads the live level first and the save after it, so the hero's line is written even when there
// is no storage group and the rest is left out.
void PlayWatch::Finish() {
    if (session::PlayerCharacter* hero = Hero())
        Debug::Log("Play: the hero ends at " + Place(hero->GetTransform().Position()));
    else
        Debug::Log("Play: the level has no hero");
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    // Types with a count of 0 are passed over. Each entry brings its own leading space, so the
    // pieces join without a separator, and an empty string means the bag holds nothing.
    std::string bag;
    for (const auto& [type, count] : save->GetResources("PlayerStorage"))
        if (count != 0) bag += Format(CultureInfo::Invariant(), " {0} {1}", ser::NameOrNumber(type), count);
    Debug::Log("Play: the bag holds" + (bag.empty() ? std::string(" nothing") : bag) +
               Format(CultureInfo::Invariant(), " of {0} places", save->GetResourcesLimit("PlayerStorage")));
    // Completed is asked before Tracked, so a mission that is both reads "done".
    for (const auto& [id, record] : storage::SaveGroup<storage::SaveMissionMembers>()->Missions())
        Debug::Log(Format(CultureInfo::Invariant(), "Play: the save records mission {0} as {1}", id,
                          record.Completed() ? "done"
                          : record.Tracked() ? "started"
                                             : "not started"));
    // The line about trips is left out altogether until the first trip is recorded.
    if (const int trips = experience->TutorialCompleteTripCounter(); trips > 0) {
        // The wait is printed in whole seconds, so the 0.5 limit below avoids telling of a wait of
        // 0 s: 12.4 reads "12 s", while 0.3 counts as open.
        const float wait = storage::SaveGroup<storage::SaveWorldMembers>()->DistantIslandTimeToUpdate();
        Debug::Log(Format(
            CultureInfo::Invariant(), "Play: {0} {1} by ship (saved), now on \"{2}\"; money {3}; {4}", trips,
            trips == 1 ? "trip" : "trips",
            storage::SaveGroup<storage::SaveLocationMembers>()->CurrentLocation(),
            storage::SaveGroup<app::NimboGameSaveData>()->GetCurrency(
                static_cast<int>(storage::Currency::Money)),
            wait >= 0.5f ? Format(CultureInfo::Invariant(), "the distant islands open again in {0:0} s", wait)
                         : std::string("the distant islands are open")));
    }
    Debug::Log(Format(CultureInfo::Invariant(), "Play: money {0}",
                      storage::SaveGroup<storage::SaveCoreMembers>()->GetMoney()));
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        missions && missions->CollectedHoleCount() > 0)
        Debug::Log(
            Format(CultureInfo::Invariant(), "Play: holes dug {0} (saved)", missions->CollectedHoleCount()));
    // The list mixes bonus handlers, holes and emitters in the order they were found; the cast
    // picks out the emitters and the others are skipped.
    for (const Ref<Object>& followed : _emitters) {
        auto* emitter = CachedCast<economy::ResourceEmitter>(followed.Get());
        if (!emitter) continue;
        float left = 0;
        // The time left is used only when the save has one to give, so emitters without a pending
        // regrowth get no line.
        if (save->TryGetTimeLeftOfResourceEmitter(emitter->StaticObjectId(), 1e9f, false, left))
            Debug::Log(Format(CultureInfo::Invariant(), "Play: {0} grows back in {1:0.0} s (saved)",
                              emitter->StaticObjectId(), left));
    }
}

// Connects handlers to harvest objects the first time they are seen. The list can repeat objects
// when the hero returns, and a second subscription would print every hit twice, so each loop first
// looks for the object in _emitters.
void PlayWatch::WatchEmitters(const FrameObjects& appeared) {
    for (economy::MultyEmitterResourceBonusHandler* bed :
         ComponentsOf<economy::MultyEmitterResourceBonusHandler>(appeared)) {
        bool known = false;
        for (const Ref<Object>& followed : _emitters) known = known || followed.Get() == bed;
        if (known) continue;
        _emitters.emplace_back(bed);
        // Copied into the handler, so the line does not have to reach back to the bed for its
        // name.
        const std::string name = bed->gameObject()->Name();
        _emitterConnections.push_back(
            bed->BonusDropped.Connect([name](const economy::ResourceEmitter& emitter, int amount) {
                Debug::Log(Format(CultureInfo::Invariant(),
                                  "Play {0:0.000} s: {1} drops its bonus of {2} {3} at {4}",
                                  Time::RealtimeSinceStartup(), name, amount,
                                  ser::NameOrNumber(emitter.ResourceType()), emitter.gameObject()->Name()));
            }));
    }
    // All three loops share one list, so an object recorded here is passed over by the emitter
    // loop below. The order therefore decides that something matching both is told as a dig, not
    // as a hit.
    for (economy::ResourceHoleEmitter* hole : ComponentsOf<economy::ResourceHoleEmitter>(appeared)) {
        bool known = false;
        for (const Ref<Object>& followed : _emitters) known = known || followed.Get() == hole;
        if (known) continue;
        _emitters.emplace_back(hole);
        const std::string id = hole->StaticObjectId();
        _emitterConnections.push_back(hole->ResourceCollected.Connect([id](economy::BaseResourceEmitter& e) {
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: dig {1}, health {2}",
                              Time::RealtimeSinceStartup(), id, e.Health()));
        }));
    }
    // An emitter gets two subscriptions, one for hits and one for drops. The id is read once here,
    // while the health is read from the emitter that the event hands over.
    for (economy::ResourceEmitter* emitter : ComponentsOf<economy::ResourceEmitter>(appeared)) {
        bool known = false;
        for (const Ref<Object>& followed : _emitters) known = known || followed.Get() == emitter;
        if (known) continue;
        _emitters.emplace_back(emitter);
        const std::string id = emitter->StaticObjectId();
        _emitterConnections.push_back(
            emitter->ResourceCollected.Connect([id](economy::BaseResourceEmitter& e) {
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: hit {1}, health {2}",
                                  Time::RealtimeSinceStartup(), id, e.Health()));
            }));
        // The drop line names type, count and placement but not the emitter, so this handler
        // captures nothing.
        _emitterConnections.push_back(
            emitter->Dropped.Connect([](const economy::ResourceEmitter::Drop& drop) {
                Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: drop {1} {2} ({3})",
                                  Time::RealtimeSinceStartup(), drop.count, ser::NameOrNumber(drop.type),
                                  drop.placement));
            }));
    }
}

// A pick-up that pops up in a puff, or is thrown in an arc, is told once its movement is over and it can be
// taken: the thrown one with how far from where it appeared it came down.
void PlayWatch::WatchThrownPickups(const FrameObjects& appeared) {
    // Works in two steps: new pick-ups still on the move join the waiting list here, then the
    // whole list is checked, on this frame and each later one with a hero.
    for (economy::Resource* pickup : ComponentsOf<economy::Resource>(appeared)) {
        const GameObject& object = pickup->GetGameObject();
        // A pick-up that can already be taken when first seen has no movement left to wait for,
        // and one with neither behaviour does not pop up or fly.
        if (pickup->IsReadyToCollect() || (!object.GetComponent<economy::BounceResourceBehaviour>() &&
                                           !object.GetComponent<economy::CurvedDropResourceBehaviour>()))
            continue;
        // The place at first sight is kept, as the length of a throw is measured from it.
        _thrown.push_back({Ref<Object>(pickup), pickup->GetTransform().Position()});
    }
    // The test also writes the line: returning true both ends the wait and removes the entry, so
    // an entry is told once at most.
    std::erase_if(_thrown, [](const Thrown& thrown) {
        // Only Resource pointers are put into this list, which is what the unchecked cast relies
        // on.
        auto* pickup = static_cast<economy::Resource*>(thrown.pickup.Get());
        // A pick-up that vanished, was switched off or was collected before it became ready leaves
        // the list without a line.
        if (!pickup || !pickup->GetGameObject().ActiveInHierarchy() || pickup->WasCollected()) return true;
        if (!pickup->IsReadyToCollect()) return false;
        const std::string type = ser::NameOrNumber(pickup->Type());
        const std::string a = std::string("AEIOU").find(type.front()) != std::string::npos ? "an " : "a ";
        const Vector3 at = pickup->GetTransform().Position();
        // The length is measured on the ground plane by setting both heights to 0: from (1, 5, 1)
        // to (4, 0, 5) is 5.0, however high the arc began.
        if (pickup->GetGameObject().GetComponent<economy::CurvedDropResourceBehaviour>())
            Tell(Format(CultureInfo::Invariant(), "a {0} pick-up is thrown {1:0.0} away and lands at {2}",
                        type,
                        Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(thrown.from.x, 0, thrown.from.z)),
                        Place(at)));
        else
            Tell(a + type + " pick-up pops up in a puff at " + Place(at));
        return true;
    });
}

namespace {

// Where a revived hero gets up, and the respawn point it was moved to when it stands on one.
void TellRevival(const session::PlayerCharacter& hero) {
    const Vector3 at = hero.GetTransform().Position();
    std::string line = Format(CultureInfo::Invariant(), "Play {0:0.000} s: the hero gets up at ",
                              Time::RealtimeSinceStartup()) +
                       Place(at);
    for (const session::PlayerCharacterRespawnPoint* point :
         session::PlayerCharacterRespawnPoint::GetInstances()) {
        const Vector3 spot = point->GetTransform().Position();
        // Height is ignored, so a hero slightly above the point still counts as on it. With the
        // point at x 10, a hero at 10.005 matches and one at 10.02 does not; the first match ends
        // the search.
        if (std::abs(spot.x - at.x) < 0.01f && std::abs(spot.z - at.z) < 0.01f) {
            line += ", on the respawn point " + point->GetGameObject().Name();
            break;
        }
    }
    Debug::Log(line);
}

}  // namespace

// Compares the hero with the flags of the last frame that had one and tells only the changes,
// storing each flag after its comparison. With no hero it returns at once and the flags keep their
// values.
void PlayWatch::WatchHero() {
    const double now = Time::RealtimeSinceStartup();
    session::PlayerCharacter* hero = Hero();
    if (!hero) return;
    // On the very first play the first stick movement makes the hero rise up rather than walk.
    if (_heroWaitsToRise && !hero->NeedRiseUp())
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: the hero rises up; it cannot walk for {1} s", now,
                          session::PlayerCharacter::kRiseUpLockSeconds));
    _heroWaitsToRise = hero->NeedRiseUp();
    // A reload makes a new hero with its own event, so the subscription moves over whenever the
    // pointer differs; otherwise revivals would go untold after the first reload.
    if (_revivedHero.Get() != hero) {
        _revivedHero.Reset(hero);
        _revivedConnection = hero->Revived.Connect([hero] { TellRevival(*hero); });
    }
    // A hero without an agent counts as unable to walk, just like one whose agent is disabled.
    const bool canWalk = hero->Agent() && hero->Agent()->IsEnabled();
    if (canWalk && !_heroCanWalk)
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the hero can walk", now));
    _heroCanWalk = canWalk;
    // A roll is told by the way it goes and where it ends, which shows a roll
    // going the way the stick was flicked and stopping at a wall or a shut door.
    const Vector3 at = hero->GetTransform().Position();
    // A velocity close to zero has no direction to normalise and is shown as (0.00, 0.00). A
    // velocity of (3, 0, 4) reads (0.60, 0.80).
    if (hero->IsRolling() && !_heroRolling) {
        const Vector3 velocity = hero->RollVelocity();
        const Vector3 forward =
            velocity.Magnitude() > Vector3::kEpsilon ? velocity.Normalized() : Vector3::zero;
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: the hero rolls along ({1:0.00}, {2:0.00}) from ", now,
                          Shown(forward.x), Shown(forward.z)) +
                   Place(at));
        // Kept for the line at the end of the roll, which gives the straight distance between the
        // two places and not the length of the path.
        _rollStart = at;
    } else if (!hero->IsRolling() && _heroRolling) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: the hero's roll ends at ", now) +
                   Place(at) +
                   Format(CultureInfo::Invariant(), ", {0:0.00} from where it began",
                          Vector3::Distance(at, _rollStart)));
    }
    _heroRolling = hero->IsRolling();
    // Has to stay above the return below, which leaves on most frames; after it, the camera would
    // be looked at only once a second.
    WatchCameraBound(at);
    // The small allowance lets a clock that reads a hair under a whole second, such as
    // 2.9999999995, count as having reached it.
    if (now + 1e-9 < _nextHeroReport) return;
    // The next report is the whole second after now, not the old one plus 1: after a stall from
    // 3.0 to 7.4 a single line is written and the next is due at 8.
    _nextHeroReport = std::floor(now + 1e-9) + 1;
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: hero at ", now) +
               Place(hero->GetTransform().Position()));
}

void PlayWatch::WatchCameraBound(const Vector3& hero) {
    // Held: the hero stands beyond the bound (by more than the camera's lag of a physics step) while the
    // camera still looks at a point within it.
    constexpr float kBeyond = 0.3f;
    // Allows for an aim point that rests on the edge but comes out slightly past it through
    // rounding.
    constexpr float kEdge = 0.05f;
    const session::GameplayCamera* camera = session::GameplayCamera::Instance();
    const scene::CameraBound* bound = camera ? camera->GetCameraBound() : nullptr;
    // Without a bound in force, or while the camera is busy with a focus action or has no target,
    // being held has no meaning. The flag is cleared silently, so no line claims that the camera
    // follows the hero again.
    if (!bound || !camera->KeepBounds() || camera->FocusActionActive() || !camera->FollowTarget()) {
        _cameraHeld = false;
        return;
    }
    const Bounds box = bound->GetBounds();
    const Vector3 min = box.min(), max = box.max();
    // The point looked at, found by going the camera's distance along its view direction from
    // where it stands.
    const Vector3 aim = camera->GetTransform().Position() + camera->ViewDirection() * camera->Distance();
    // Only x and z count. With the bound's max x at 20, a hero at 20.4 is beyond it and one at
    // 20.2 is not yet, while an aim at 20.03 still counts as within.
    const bool beyond = hero.x < min.x - kBeyond || hero.x > max.x + kBeyond || hero.z < min.z - kBeyond ||
                        hero.z > max.z + kBeyond;
    const bool aimWithin =
        aim.x >= min.x - kEdge && aim.x <= max.x + kEdge && aim.z >= min.z - kEdge && aim.z <= max.z + kEdge;
    const bool held = beyond && aimWithin;
    // A state that lasts is told once, when it begins, and not on every frame.
    if (held == _cameraHeld) return;
    _cameraHeld = held;
    const double now = Time::RealtimeSinceStartup();
    if (held)
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: the camera stops at the edge of its bound {1}, over ({2:0.00}, "
                          "{3:0.00}), while the hero walks on",
                          now, bound->GetGameObject().Name(), Shown(aim.x), Shown(aim.z)));
    else
        Debug::Log(
            Format(CultureInfo::Invariant(), "Play {0:0.000} s: the camera follows the hero again", now));
}

// Runs each frame but does its work only when the joystick differs from the one followed. The old
// connections are dropped before the new ones are made, so the list holds those of one joystick.
void PlayWatch::Watch() {
    session::Joystick* joystick = session::Joystick::Instance();
    if (!joystick || joystick == _joystick.Get()) return;
    _connections.clear();
    _joystick.Reset(joystick);
    SayJoystick("on the HUD, travel " +
                Format(CultureInfo::Invariant(), "{0:0.###}", joystick->MaxStickTilt()));
    // One event reports both press and release, told apart by its flag.
    _connections.push_back(
        joystick->PointerDown.Connect([](bool down) { SayJoystick(down ? "pressed" : "released"); }));
    _connections.push_back(
        joystick->DirectionUpdated.Connect([](Vector2 d) { SayJoystick("direction " + Text(d)); }));
    _connections.push_back(joystick->PointerSwipe.Connect([](Vector2 d, float seconds) {
        SayJoystick("swipe " + Text(d) + Format(CultureInfo::Invariant(), " after {0:0.###} s", seconds));
    }));
}

}  // namespace wf::tools
