/*
 * Turns what happens in an arena or cave into log lines by comparing its state, on each Watch
 * call, with what the previous call noted. Watch passes the newly appeared objects to helpers for
 * chests, gates, scrolls and cave emitters, and follows the generators and their rooms itself. The
 * lists hold references that test false once their object is gone, so dead entries are dropped or
 * skipped before they are used. Chest loot and scroll totals come through connected signals
 * instead of comparison.
 */
#include "tools/wrenfall/ArenaWatch.h"

#include <algorithm>
#include <string>

#include "app/save/NimboGameSaveData.h"
#include "caves/BossChestResource.h"
#include "caves/CaveEnemySet.h"
#include "caves/CaveGate.h"
#include "caves/CaveGenerator.h"
#include "caves/CaveRoomTrigger.h"
#include "caves/ChestResourceCollectAction.h"
#include "caves/EnemyResourceEmitter.h"
#include "caves/LootLogger.h"
#include "creatures/enemies/AIEnemy.h"
#include "economy/drops/ArenaDropController.h"
#include "economy/harvest/EmitterGroups.h"
#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "session/hud/ArenaWaveCounter.h"
#include "session/manager/GameSession.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/WorldRecords.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"
#include "worldui/buttons/SkipButtons.h"

namespace wf::tools {

namespace {

// "Soldier, Soldier" in the wave's order.
std::string Listed(const caves::EnemyWave& wave) {
    std::string text;
    for (settings::AIEnemyClass enemyClass : wave) {
        if (!text.empty()) text += ", ";
        text += ser::NameOrNumber(enemyClass);
    }
    // An empty wave still gets a word, so the line never ends in a bare colon.
    return text.empty() ? "none" : text;
}

// Names a room after the trigger's parent object, and falls back to the trigger's own name when it
// has no parent.
std::string RoomName(const caves::CaveRoomTrigger& room) {
    const Transform* chunk = room.GetTransform().Parent();
    return chunk ? chunk->gameObject()->Name() : room.gameObject()->Name();
}

}  // namespace

// Forgets everything tied to the objects being followed. The scroll connection and its flag are
// left alone, so the currency signal is not connected a second time afterwards.
void ArenaWatch::Clear() {
    _generators.clear();
    _enemySets.clear();
    _chests.clear();
    _arenaChests.clear();
    _gates.clear();
    _logs.clear();
    _props.clear();
    _caveEmitters.clear();
    _keptIds.clear();
    _waveCounter.Reset(nullptr);
    _waveCounterShown.clear();
}

// An empty string means the counter is hidden or absent, while "nothing" means it is visible
// without text. Keeping the two apart lets a visible but blank counter be told as shown.
void ArenaWatch::WatchWaveCounter() {
    const session::GameSession* session = session::GameSession::Instance();
    session::ArenaWaveCounter* counter = session ? session->GetArenaWaveCounter() : nullptr;
    // Each level's HUD has its own counter, hidden as it comes.
    if (counter != _waveCounter.Get()) {
        // Forgetting the old text makes a new counter start as hidden. If the old one showed "2"
        // and the new one is hidden, no line says that it hides; if the new one already shows "2",
        // that is told again.
        _waveCounter.Reset(counter);
        _waveCounterShown.clear();
    }
    const Text* text = counter ? counter->CounterText() : nullptr;
    std::string shown;
    if (counter && counter->gameObject()->ActiveInHierarchy())
        shown = text && !text->GetText().empty() ? text->GetText() : std::string("nothing");
    if (shown == _waveCounterShown) return;
    if (shown.empty())
        Tell("the arena's wave counter hides");
    else
        Tell("the arena's wave counter shows " + shown);
    _waveCounterShown = shown;
}

void ArenaWatch::Watch(const FrameObjects& appeared) {
    WatchWaveCounter();
    WatchChestsAndGates(appeared);
    WatchScrolls(appeared);
    WatchCaveEmitters(appeared);
    // Must come before the loop below, which dereferences each generator without a check.
    std::erase_if(_generators, [](const Followed& followed) { return !followed.generator; });
    // The door and boss flags start from the generator's present state, so doors already open or a
    // boss already killed are not told as news. The chunk count starts at 0, so a layout that is
    // already there is told in this call.
    for (caves::CaveGenerator* generator : ComponentsOf<caves::CaveGenerator>(appeared))
        _generators.push_back({Ref<caves::CaveGenerator>(generator),
                               0,
                               generator->IsDoorsOpened(),
                               generator->IsBossKilled(),
                               {}});
    for (Followed& followed : _generators) {
        caves::CaveGenerator& generator = *followed.generator;
        const std::vector<caves::CaveChunk*>& placed = generator.Placed();
        if (placed.size() != followed.placed) {
            followed.placed = placed.size();
            // The old rooms belong to the former layout. Their wave and enemy counts go with them,
            // and each room found below starts afresh.
            followed.rooms.clear();
            Tell(Format(CultureInfo::Invariant(), "the arena is laid out in {0} chunks, {1} corridor doors",
                        placed.size(), generator.Doors().size()));
            for (const caves::CaveChunk* chunk : placed) {
                std::string line =
                    Format(CultureInfo::Invariant(), "  {0} ({1}) at {2}", ser::NameOrNumber(chunk->Type()),
                           chunk->gameObject()->Name(), Place(chunk->GetTransform().Position()));
                // A negative difficulty gets no tier in the line; 0 does.
                if (chunk->Difficulty() >= 0)
                    line += Format(CultureInfo::Invariant(), ", tier {0}", chunk->Difficulty());
                if (auto* room = chunk->gameObject()->GetComponentInChildren<caves::CaveRoomTrigger>()) {
                    // A room already triggered is not announced again, but its live count starts
                    // at 0, so enemies already standing in it are told as wave 1 when WatchRoom
                    // runs below.
                    followed.rooms.push_back(
                        {Ref<caves::CaveRoomTrigger>(room), room->Triggered(), 0, 0, false});
                    if (room->HasBoss()) line += ", the boss room";
                    int w = 0;
                    for (const caves::EnemyWave& wave : room->EnemyWaves())
                        line += Format(CultureInfo::Invariant(), ", wave {0}: {1}", ++w, Listed(wave));
                }
                Tell(line);
            }
        }
        // Rooms are not pruned like the other lists, so a trigger that is gone is skipped here.
        for (Room& room : followed.rooms)
            if (room.trigger) WatchRoom(room);
        if (generator.IsDoorsOpened() != followed.doorsOpened) {
            followed.doorsOpened = generator.IsDoorsOpened();
            Tell(followed.doorsOpened ? "the arena's doors open" : "the arena's doors shut");
        }
        if (generator.IsBossKilled() && !followed.bossKilled) Tell("the arena boss is killed");
        followed.bossKilled = generator.IsBossKilled();
    }
}

void ArenaWatch::WatchChestsAndGates(const FrameObjects& appeared) {
    // These three lists are pruned first because the loops further down dereference their entries
    // unchecked.
    std::erase_if(_chests, [](const Chest& chest) { return !chest.chest; });
    std::erase_if(_gates, [](const Gate& gate) { return !gate.gate; });
    std::erase_if(_logs, [](const Log& log) { return !log.logger; });
    for (caves::CaveEnemySet* set : ComponentsOf<caves::CaveEnemySet>(appeared)) TellKeptState(*set);
    for (caves::BossChestResource* chest : ComponentsOf<caves::BossChestResource>(appeared)) {
        auto* action = chest->GetGameObject().GetComponent<caves::BossChestResourceAction>();
        auto* opening = chest->GetGameObject().GetComponent<caves::ChestResourceCollectAction>();
        const bool shownOpen = opening && opening->IsShownOpen();
        // Told here because the chest starts out noted as opened. The loop below then stays silent
        // if the action reports it opened as well.
        if (shownOpen) Tell("the boss chest shows open: it was opened on an earlier visit");
        _chests.push_back({Ref<caves::BossChestResource>(chest), Ref<caves::BossChestResourceAction>(action),
                           false, shownOpen});
        auto* pickup = chest->GetGameObject().GetComponent<caves::ChestPickup>();
        if (pickup && chest->GetGameObject().GetComponent<caves::BossArenaChestResourceAction>()) {
            // The connections are kept in _arenaChests, which Clear empties. Both callbacks
            // capture nothing, so they don't depend on this watch or on the chest.
            _arenaChests.push_back(pickup->CollectEnded.Connect(
                [] { Tell("the boss chest opens: an arena chest's loot drops"); }));
            if (auto* drops = economy::ArenaDropController::Instance())
                _arenaChests.push_back(drops->OnChestContentDropped.Connect(
                    [](const std::vector<std::string>& equipment,
                       const economy::ArenaDropController::ResourceLog& resources) {
                        std::string loot;
                        // Resources come first, then equipment ids, with a comma only once
                        // something is in the text. An amount of 2 scrolls followed by one id
                        // gives "2 Scroll, " and the id; no loot at all gives "nothing".
                        for (const auto& [type, amount] : resources)
                            loot += Format(CultureInfo::Invariant(), "{0}{1} {2}", loot.empty() ? "" : ", ",
                                           amount, ser::NameOrNumber(type));
                        for (const std::string& id : equipment) loot += (loot.empty() ? "" : ", ") + id;
                        Tell("the arena chest's loot is out: " +
                             (loot.empty() ? std::string("nothing") : loot));
                    }));
        }
    }
    for (caves::CaveGate* gate : ComponentsOf<caves::CaveGate>(appeared)) {
        const bool shown = gate->IsTriggerShown();
        // The present state is noted just below, and the loop tells only changes, so an entrance
        // that is shut from the start has to be told here.
        if (gate->IsCaveEntering() && !shown)
            Tell(Format(CultureInfo::Invariant(), "the cave entrance is shut for {0:0} s",
                        gate->GetTimeToUpdate()));
        _gates.push_back({Ref<caves::CaveGate>(gate), gate->WasOpened(), shown});
    }
    for (caves::LootLogger* logger : ComponentsOf<caves::LootLogger>(appeared))
        _logs.push_back({Ref<caves::LootLogger>(logger), {}});

    for (Chest& chest : _chests) {
        // Templates wait inactive; only the placed chest counts.
        if (!chest.chest->GetGameObject().ActiveInHierarchy()) continue;
        if (chest.chest->IsReady() && !chest.ready)
            Tell("the boss chest is ready at " + Place(chest.chest->GetTransform().Position()));
        // Noted on each pass, so a chest that stops being ready and becomes ready again is told
        // again.
        chest.ready = chest.chest->IsReady();
        const bool opened = chest.action && chest.action->IsOpened();
        if (opened && !chest.opened) Tell("the boss chest opens");
        chest.opened = opened;
    }
    for (Gate& gate : _gates) {
        caves::CaveGate& watched = *gate.gate;
        // A skipped gate keeps its last noted state, so a change made while it is inactive is told
        // once it is active again.
        if (!watched.GetGameObject().ActiveInHierarchy()) continue;
        if (watched.IsExit() && watched.WasOpened() && !gate.opened) Tell("the exit gate opens");
        gate.opened = watched.WasOpened();
        const bool shown = watched.IsTriggerShown();
        // Only an entrance speaks of its trigger, though the state is noted for every active gate.
        // The time left is read at the moment it shuts.
        if (watched.IsCaveEntering() && shown != gate.shown)
            Tell(shown ? "the cave entrance opens"
                       : Format(CultureInfo::Invariant(), "the cave entrance is shut for {0:0} s",
                                watched.GetTimeToUpdate()));
        gate.shown = shown;
        auto* zone = CachedCast<worldui::SkipButtonHandler>(watched.SkipZone());
        // Without a skip zone of the expected type both this and the button below read false, so
        // losing the zone is told as disarmed and, if a button was showing, as the button going.
        const bool armed = zone && zone->IsArmed();
        if (armed != gate.armed)
            Tell(armed ? "the cave entrance's skip zone is armed"
                       : "the cave entrance's skip zone is disarmed");
        gate.armed = armed;
        const bool skipShown = zone && zone->ShownButton();
        if (skipShown && !gate.skipShown)
            Tell("a skip button (a ticket or a rewarded video) shows over the cave entrance's " +
                 zone->GetGameObject().Name());
        // The zone may be null here, so this line does not name it; the line above can, since a
        // shown button implies a zone.
        if (!skipShown && gate.skipShown) Tell("the cave entrance's skip button goes");
        gate.skipShown = skipShown;
    }
    // The whole text is rebuilt on each call and compared with the last one. A new entry starts
    // with an empty text, so a log that is empty from the start says nothing, while one emptied
    // later is told to hold "nothing".
    for (Log& log : _logs) {
        std::string shown;
        for (const auto& [type, amount] : log.logger->Resources())
            shown += Format(CultureInfo::Invariant(), "{0}{1} {2}", shown.empty() ? "" : ", ", amount,
                            ser::NameOrNumber(type));
        for (const std::string& id : log.logger->Equipment()) shown += (shown.empty() ? "" : ", ") + id;
        if (shown != log.shown)
            Tell("the loot log holds " + (shown.empty() ? std::string("nothing") : shown));
        log.shown = shown;
    }
}

// A prop a mission told to drop a scroll, the scroll pick-up it drops, and the player's scrolls as they
// change.
void ArenaWatch::WatchScrolls(const FrameObjects& appeared) {
    // The save group may not be there yet, so this is tried on each call until it is found, and
    // the flag then keeps it to one connection.
    if (!_followingScrolls)
        if (auto currencies = storage::SaveGroup<app::NimboGameSaveData>()) {
            _followingScrolls = true;
            _scrolls = currencies->CurrencyChanged.Connect(
                [](int currency, std::int32_t total, std::int32_t delta, const std::string& placement) {
                    if (currency != static_cast<int>(storage::Currency::Scroll) || delta == 0) return;
                    // Only a gain needs a sign added, as a negative number prints its own: a gain
                    // of 2 to a total of 5 reads "5 (+2", and a loss of 1 after it reads "4 (-1".
                    Tell(Format(CultureInfo::Invariant(), "scrolls: {0} ({1}{2} under \"{3}\")", total,
                                delta > 0 ? "+" : "", delta, placement));
                });
        }
    for (caves::EnemyResourceEmitter* prop : ComponentsOf<caves::EnemyResourceEmitter>(appeared)) {
        const bool known = std::any_of(_props.begin(), _props.end(),
                                       [&](const Prop& followed) { return followed.prop.Get() == prop; });
        // A new prop starts as not dropping a scroll, so one that was told to before it appeared
        // is announced in this same call.
        if (!known) _props.push_back({Ref<caves::EnemyResourceEmitter>(prop), false});
    }
    std::erase_if(_props, [](const Prop& followed) { return !followed.prop; });
    for (Prop& followed : _props) {
        const bool dropsScroll = followed.prop->DropScroll();
        if (dropsScroll && !followed.dropsScroll)
            Tell(followed.prop->gameObject()->Name() + " is to drop a scroll when it breaks");
        followed.dropsScroll = dropsScroll;
    }
    // Pick-ups are not followed from call to call: one gets its line only if it is active in the
    // call that lists it as appeared.
    for (economy::Resource* pickup : ComponentsOf<economy::Resource>(appeared))
        if (pickup->Type() == settings::ResourceType::Scroll && pickup->gameObject()->ActiveInHierarchy())
            Tell("a Scroll pick-up drops at " + Place(pickup->GetTransform().Position()));
}

// What a cave kept from earlier visits, as the hero comes in: its enemies' stored health and the props left
// broken (they switched themselves off as the scene woke, so no feed ever shows them).
void ArenaWatch::TellKeptState(caves::CaveEnemySet& set) {
    // The rest concerns caves only, so an arena's set is left out.
    if (caves::CaveEnemySet::IsArena()) return;
    const storage::IslandCaveStateContainer* record = set.IslandCaveStateContainer();
    for (const auto& point : set.AIEnemySpawnPoints()) {
        if (!point) continue;
        float health = 0;
        // The words about staying dead depend on the stored value, not on the rounded one: 0 adds
        // them, while 0.4 prints as 0 without them.
        if (record && record->GetEntityHealthCondition(point->Id(), health))
            Tell(Format(CultureInfo::Invariant(), "the cave keeps {0} at health {1:0}{2}",
                        point->gameObject()->Name(), health, health > 0 ? "" : ": it stays dead"));
    }
    const Scene* scene = set.GetGameObject().GetScene();
    if (!scene) return;
    // Searches the whole scene from its roots, with inactive objects included, because a broken
    // prop is itself switched off.
    for (const auto& root : scene->Roots())
        for (caves::EnemyResourceEmitter* prop :
             root->GetComponentsInChildren<caves::EnemyResourceEmitter>(true)) {
            const Transform* parent = prop->GetTransform().Parent();
            // A prop under an inactive parent is not taken as placed, so it is not reported as
            // broken. With the parent active, the prop's own switch is what tells the difference.
            const bool placed = !parent || parent->gameObject()->ActiveInHierarchy();
            if (placed && !prop->gameObject()->ActiveSelf())
                Tell("the cave keeps " + prop->gameObject()->Name() + " broken");
        }
}

// A cave emitter's health as the cave keeps it: kept when the hero falls, put back on the emitter (and no
// longer kept) as the hero next comes in, which may be before the watch first sees the new emitter.
void ArenaWatch::WatchCaveEmitters(const FrameObjects& appeared) {
    std::erase_if(_caveEmitters, [](const CaveEmitter& followed) { return !followed.emitter; });
    for (economy::CaveResourceEmitter* emitter : ComponentsOf<economy::CaveResourceEmitter>(appeared)) {
        const economy::ResourceEmitter* target = emitter->Emitter();
        Tell(Format(CultureInfo::Invariant(), "{0} stands in the cave at health {1:0}",
                    emitter->gameObject()->Name(), target ? target->Health() : 0.f));
        // An id still remembered as kept makes the new emitter start as kept. If the record no
        // longer holds that id, the loop below sees the change and tells that the health was taken
        // back, although this emitter was never seen in the kept state.
        _caveEmitters.push_back(
            {Ref<economy::CaveResourceEmitter>(emitter), _keptIds.contains(emitter->Id())});
    }
    // The set the game finds is one that appeared, and it keeps it while it lives: with none alive and no
    // emitter to tell about, there is nothing to ask it.
    Remember(_enemySets, appeared);
    std::erase_if(_enemySets, [](const Ref<caves::CaveEnemySet>& each) { return !each; });
    if (_caveEmitters.empty() && _enemySets.empty()) return;
    caves::CaveEnemySet* set = caves::CaveEnemySet::Instance();
    const storage::IslandCaveStateContainer* record = set ? set->IslandCaveStateContainer() : nullptr;
    for (CaveEmitter& followed : _caveEmitters) {
        economy::CaveResourceEmitter& watched = *followed.emitter;
        const std::string id = watched.Id();
        float health = 0;
        // An emitter without an id, or a cave without a record, counts as not kept.
        const bool kept = record && !id.empty() && record->GetEntityHealthCondition(id, health);
        if (kept && !followed.kept)
            Tell(Format(CultureInfo::Invariant(), "the cave keeps {0} at health {1:0} for the next visit",
                        watched.gameObject()->Name(), health));
        if (!kept && followed.kept) {
            const economy::ResourceEmitter* target = watched.Emitter();
            Tell(Format(CultureInfo::Invariant(), "{0} takes back the health the cave kept: health {1:0}",
                        watched.gameObject()->Name(), target ? target->Health() : 0.f));
        }
        followed.kept = kept;
        // The ids outlive the emitters: pruning a dead emitter leaves its id here for the one that
        // replaces it. An id goes only when a live emitter with it is found not kept, or on Clear.
        if (kept)
            _keptIds.insert(id);
        else
            _keptIds.erase(id);
    }
}

// Compares one room with its noted state and tells the hero's entry, each wave's start and end,
// and the boss's coming and fall. Watch calls it only while the trigger is alive.
void ArenaWatch::WatchRoom(Room& room) {
    caves::CaveRoomTrigger& trigger = *room.trigger;
    if (trigger.Triggered() && !room.triggered) {
        const std::size_t waves = trigger.EnemyWaves().size();
        Tell("the hero walks into " + RoomName(trigger) +
             (trigger.HasBoss() ? std::string(": the boss fight starts")
                                : Format(CultureInfo::Invariant(), ": its fight of {0} {1} starts", waves,
                                         waves == 1 ? "wave" : "waves")));
    }
    room.triggered = trigger.Triggered();
    const int live = trigger.LiveEnemyCount();
    // A wave is counted when the live count rises from 0 and beaten when it returns to 0. Counts
    // of 0, 3, 1, 0, 2 give wave 1 with 3 enemies, silence at 1, wave 1 beaten, then wave 2 with 2
    // enemies. Enemies added while others still live do not start a new wave.
    if (live > room.live && room.live == 0)
        Tell(Format(CultureInfo::Invariant(), "wave {0} spawns in {1}: {2} enemies", ++room.wave,
                    RoomName(trigger), live));
    else if (live == 0 && room.live > 0)
        Tell(Format(CultureInfo::Invariant(), "wave {0} of {1} is beaten", room.wave, RoomName(trigger)));
    room.live = live;
    const bool boss = trigger.HasLiveBoss();
    // The boss is asked for only while the trigger reports a live one, since its name and position
    // are read without a null check. The fall is told from the noted flag and the room's name
    // alone.
    if (boss && !room.boss) {
        const creatures::AIEnemy* enemy = trigger.Boss();
        Tell(Format(CultureInfo::Invariant(), "the boss {0} appears in {1} at {2}",
                    enemy->gameObject()->Name(), RoomName(trigger), Place(enemy->GetTransform().Position())));
    } else if (!boss && room.boss) {
        Tell("the boss of " + RoomName(trigger) + " falls");
    }
    room.boss = boss;
}

}  // namespace wf::tools
