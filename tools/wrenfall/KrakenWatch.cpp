/*
 * Tells the course of a kraken fight as lines of text, along with the comings, goings and scares
 * of NPCs and two flags of the farm save. Phase changes and breaking eyes arrive through signals
 * connected when a boss first appears. Tentacles, NPCs and the save flags are polled instead: each
 * call compares the present state with the one remembered from the call before and tells only the
 * difference. Entries whose object is gone are dropped before the loops that dereference what is
 * left.
 */
#include "tools/wrenfall/KrakenWatch.h"

#include <string>

#include "creatures/bosses/KrakenBoss.h"
#include "creatures/bosses/KrakenHead.h"
#include "creatures/bosses/KrakenTentacle.h"
#include "creatures/core/HealthBar.h"
#include "creatures/npcs/AINPC.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"

namespace wf::tools {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a phase added
// without a text. A value outside the enumeration gives an empty text.
const char* PhaseText(creatures::KrakenBoss::Phase phase) {
    using Phase = creatures::KrakenBoss::Phase;
    switch (phase) {
        case Phase::Waiting:
            return "the kraken waits";
        case Phase::Intro:
            return "the kraken fight starts: the camera shows the captive princess, then the fight";
        case Phase::Wave:
            return "the kraken calls a wave of enemies";
        case Phase::Tentacle:
            return "a tentacle of the kraken comes";
        case Phase::HeadExposed:
            return "the kraken's head drops into reach";
        case Phase::Dying:
            return "the kraken dies and sinks";
        case Phase::Release:
            return "the tentacle lets the princess go";
        case Phase::StoryChat:
            return "the story of the escape opens";
        case Phase::Done:
            return "the story closes: the game goes home to \"Level\"";
    }
    return "";
}

}  // namespace

// Forgetting the flags' first reading matters as much as emptying the lists: the next save read
// becomes a new starting point instead of being compared with the old one.
void KrakenWatch::Clear() {
    _bosses.clear();
    _npcs.clear();
    _flagsRead = false;
}

void KrakenWatch::Watch(const FrameObjects& appeared) {
    // This must come before the tentacles are looked at, since WatchTentacle dereferences the boss
    // unchecked.
    std::erase_if(_bosses, [](const Boss& followed) { return !followed.boss; });
    for (creatures::KrakenBoss* boss : ComponentsOf<creatures::KrakenBoss>(appeared)) {
        Boss followed;
        followed.boss.Reset(boss);
        followed.connections.push_back(
            boss->PhaseChanged.Connect([](creatures::KrakenBoss::Phase phase) { Tell(PhaseText(phase)); }));
        if (creatures::KrakenHead* head = boss->Head()) {
            // The count is read from the head when the signal fires; which eye broke is not told.
            // One whole eye left of two reads "(1 of 2 still whole)".
            followed.connections.push_back(head->EyeBroken.Connect([head](int eye) {
                Tell(Format(CultureInfo::Invariant(), "an eye of the kraken breaks ({0} of {1} still whole)",
                            head->HealthCondition(), head->Eyes().size()));
                (void)eye;
            }));
        }
        Tell(Format(CultureInfo::Invariant(), "the kraken holds the princess in its lair at {0}",
                    Place(boss->GetTransform().Position())));
        _bosses.push_back(std::move(followed));
    }
    // Bosses added just above are included, so a tentacle that is already up is told in the same
    // call.
    for (Boss& followed : _bosses) WatchTentacle(followed);
    // A bar is told once, when it appears, and only if it is active then. Adding 0.5 before the
    // cut to int rounds to the nearest percent: 0.996 gives 100, 0.654 gives 65.
    for (session::UIHealthBar* bar : ComponentsOf<session::UIHealthBar>(appeared))
        if (bar->GetGameObject().ActiveInHierarchy())
            Tell(Format(CultureInfo::Invariant(), "the HUD shows the boss's health bar ({0} %)",
                        int(bar->Value() * 100 + 0.5f)));

    std::erase_if(_npcs, [](const Npc& npc) { return !npc.npc; });
    for (creatures::AINPC* npc : ComponentsOf<creatures::AINPC>(appeared)) {
        const bool known =
            std::any_of(_npcs.begin(), _npcs.end(), [&](const Npc& n) { return n.npc.Get() == npc; });
        // Starting as inactive and not scared lets the loop below tell an NPC that is already
        // active as appearing in this same call.
        if (!known) _npcs.push_back({Ref<creatures::AINPC>(npc), false, false});
    }
    for (Npc& followed : _npcs) {
        creatures::AINPC& npc = *followed.npc;
        const bool active = npc.GetGameObject().ActiveInHierarchy() && npc.IsInitialized();
        const std::string name = ser::NameOrNumber(npc.Type());
        if (active && !followed.active)
            Tell(Format(CultureInfo::Invariant(), "the NPC {0} appears at {1}", name,
                        Place(npc.GetTransform().Position())));
        else if (!active && followed.active)
            Tell("the NPC " + name + " goes");
        if (active && npc.IsScared() != followed.scared)
            Tell(npc.IsScared() ? "the NPC " + name + " is scared: the sign shows over its head"
                                : "the NPC " + name + " is no longer scared and walks again");
        followed.active = active;
        // An inactive NPC is remembered as not scared, so one that comes back scared is told as
        // scared again.
        followed.scared = active && npc.IsScared();
    }
    WatchFlags();
}

void KrakenWatch::WatchTentacle(Boss& followed) {
    creatures::KrakenBoss& boss = *followed.boss;
    creatures::KrakenTentacle* tentacle = boss.CurrentTentacle();
    // Another tentacle, or none, starts with both states cleared, so nothing remembered of the
    // last one passes for a change of this one. The number counts up per boss, from 1.
    if (tentacle != followed.tentacle.Get()) {
        followed.tentacle.Reset(tentacle);
        followed.warning = false;
        followed.hittable = false;
        if (tentacle) {
            const Transform* point = boss.PreviousSpawnPoint();
            Tell(Format(CultureInfo::Invariant(), "tentacle {0} rises at {1} {2}", ++followed.tentacles,
                        point ? point->gameObject()->Name() : std::string("?"),
                        Place(tentacle->GetTransform().Position())));
        }
    }
    if (!tentacle) return;
    const bool warning = tentacle->WarningShown();
    if (warning && !followed.warning) Tell("its warning blinks on the ground");
    // The warning's end is taken as the moment of the slam: targets in the trigger at that point
    // mean a hit, while an empty or absent trigger counts as a miss.
    if (!warning && followed.warning) {
        const creatures::KrakenTentacleTrigger* slam = tentacle->SlamTrigger();
        Tell(slam && !slam->Targets.empty() ? "the tentacle slams down onto the hero"
                                            : "the tentacle slams down and misses");
    }
    followed.warning = warning;
    const bool hittable = tentacle->Hittable();
    if (hittable && !followed.hittable) Tell("the tentacle lies on the ground: it can be hit");
    // Health at or below zero when the tentacle stops being hittable means it was killed; without
    // a health object it counts as pulled back.
    if (!hittable && followed.hittable)
        Tell(tentacle->Health() && tentacle->Health()->Value() <= 0 ? "the tentacle is killed"
                                                                    : "the tentacle pulls back unhurt");
    followed.hittable = hittable;
}

void KrakenWatch::WatchFlags() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    // The first successful read only sets the starting point, so flags already set in a loaded
    // save are not told as news. Without a save group the method returns earlier and this waits
    // for a later call.
    if (!_flagsRead) {
        _flagsRead = true;
        _escaped = farm->PrincessWasEscaped();
        _defeated = farm->KrackenWasDefeated();
        return;
    }
    if (farm->PrincessWasEscaped() && !_escaped) Tell("the save: the princess has escaped");
    if (farm->KrackenWasDefeated() && !_defeated) Tell("the save: the kraken is defeated");
    _escaped = farm->PrincessWasEscaped();
    _defeated = farm->KrackenWasDefeated();
}

}  // namespace wf::tools
