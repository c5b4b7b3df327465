/*
 * Compares the side quests' state with what the last frame showed and tells the differences.
 * Givers, screens and the save are polled afresh on each call, while pick-ups and keepers enter
 * through the objects that just appeared and are then followed from lists kept here. The
 * remembered values are what keeps an unchanged state from being told again, so each is updated
 * along with its line.
 */
#include "tools/wrenfall/QuestWatch.h"

#include <string>

#include "economy/resources/Resource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "missions/quests/QuestMissionIcon.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "missions/rescue/HubKeeperLocker.h"
#include "scene/resources/BlueprintResource.h"
#include "screens/quests/QuestScreen.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

// A visible bubble in a state other than these three reads as "nothing", which differs from a
// giver that shows no bubble at all.
const char* StateName(missions::QuestMissionIcon::State state) {
    using State = missions::QuestMissionIcon::State;
    switch (state) {
        case State::AvailableQuest:
            return "a quest on offer";
        case State::Waiting:
            return "a quest under way";
        case State::Reward:
            return "a reward waiting";
        default:
            return "nothing";
    }
}

// Accepts null, so a missing button or icon counts as hidden. An inactive parent hides it too.
bool Shown(const Component* component) {
    return component && component->GetGameObject().ActiveInHierarchy();
}

}  // namespace

// With the icon states emptied, each giver is told again on the next call; with the save marked
// unseen, its quest is taken silently as the new starting point.
void QuestWatch::Clear() {
    _iconStates.clear();
    _screen.Reset(nullptr);
    _cancel.Reset(nullptr);
    _currentQuest.clear();
    _reward = false;
    _saveSeen = false;
    _blueprints.clear();
    _keepers.clear();
}

// This order is also the order of the lines told within one frame.
void QuestWatch::Watch(const FrameObjects& appeared) {
    WatchGivers();
    WatchScreens();
    WatchSave();
    WatchRewards(appeared);
    WatchKeepers(appeared);
}

void QuestWatch::WatchKeepers(const FrameObjects& appeared) {
    for (missions::HubKeeperLocker* locker : ComponentsOf<missions::HubKeeperLocker>(appeared)) {
        const GameObject* keeper = locker->ObjectToLock();
        if (!keeper) continue;
        // Reads the keeper's own switch, not its parents', here and in the loop below, so the two
        // looks compare like with like.
        const bool shown = keeper->ActiveSelf();
        Tell("the keeper's " + keeper->Name() +
             (shown ? " stands in the world" : " is away: the keeper's quests are not open yet"));
        // The state just told is stored with the locker, so the loop below, which already covers
        // this entry, does not tell it a second time.
        _keepers.push_back({Ref<missions::HubKeeperLocker>(locker), shown});
    }
    for (LockedKeeper& seen : _keepers) {
        // Entries whose locker or keeper is gone stay in the list and are passed over.
        const GameObject* keeper = seen.locker ? seen.locker->ObjectToLock() : nullptr;
        if (!keeper || keeper->ActiveSelf() == seen.shown) continue;
        seen.shown = keeper->ActiveSelf();
        Tell("the keeper's " + keeper->Name() +
             (seen.shown ? " comes out: the keeper's quests are open" : " goes away"));
    }
}

// Pick-ups are placed by where they are on the frame they appear; one that moves to a giver later
// is not told.
void QuestWatch::WatchRewards(const FrameObjects& appeared) {
    for (economy::Resource* pickup : ComponentsOf<economy::Resource>(appeared)) {
        const Vector3 at = pickup->GetTransform().Position();
        for (const auto& [owner, trigger] : missions::QuestMissionTrigger::Instances()) {
            // Within 2.5 units counts as at the giver: a pick-up 2 along x and 1 along z away is
            // about 2.24 off and counts, one 2 and 2 away is about 2.83 off and does not.
            if (!trigger || Vector3::Distance(trigger->GetTransform().Position(), at) > 2.5f) continue;
            Tell(Format(CultureInfo::Invariant(), "a pick-up of {0} {1} drops at quest giver {2}",
                        pickup->Amount(), ser::NameOrNumber(pickup->Type()), owner));
            // Stops at the first giver in reach, so a pick-up between two givers is told once.
            break;
        }
    }
    // A blueprint the reward gives lies at the giver until the hero takes it; one the research lab hands
    // over drops at the hero's feet.
    for (scene::BlueprintResource* pickup : ComponentsOf<scene::BlueprintResource>(appeared)) {
        const Vector3 at = pickup->GetTransform().Position();
        std::string place;
        for (const auto& [owner, trigger] : missions::QuestMissionTrigger::Instances()) {
            if (!trigger || Vector3::Distance(trigger->GetTransform().Position(), at) > 2.5f) continue;
            place = "quest giver " + owner;
            break;
        }
        // The hero is tried after the givers and within a tighter 1 unit, so a blueprint near both
        // is put down to the giver.
        const session::Location* location = session::Location::Instance();
        const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        if (place.empty() && hero && Vector3::Distance(hero->GetTransform().Position(), at) <= 1.0f)
            place = "the hero";
        // A blueprint that lies elsewhere is not followed either, so its collection goes untold.
        if (place.empty()) continue;
        Tell("a blueprint pick-up (" + pickup->Type() + ") of " + pickup->Id() + " drops at " + place);
        // Starting from the current collected state keeps a blueprint that was already taken from
        // being told as picked up now.
        _blueprints.push_back({Ref<scene::BlueprintResource>(pickup), pickup->WasCollected()});
    }
    // Empty entries must go first, as the loop below uses the pickup without checking it.
    std::erase_if(_blueprints, [](const LyingBlueprint& lying) { return !lying.pickup; });
    for (LyingBlueprint& lying : _blueprints) {
        if (lying.collected || !lying.pickup->WasCollected()) continue;
        lying.collected = true;
        Tell("the hero picks up the blueprint " + lying.pickup->Id());
    }
}

void QuestWatch::WatchGivers() {
    for (const auto& [owner, trigger] : missions::QuestMissionTrigger::Instances()) {
        missions::QuestMissionIcon* icon = trigger ? trigger->Icon() : nullptr;
        // A missing trigger, a missing icon and a hidden icon all become -1, which the test below
        // tells apart from the icon's real states.
        const int state = icon && Shown(icon) ? static_cast<int>(icon->CurrentState()) : -1;
        auto it = _iconStates.find(owner);
        // Looking up with find matters: indexing would insert 0 for a new giver and could swallow
        // a first state whose value is 0.
        if (it != _iconStates.end() && it->second == state) continue;
        _iconStates[owner] = state;
        if (state < 0)
            Tell("quest giver " + owner + " shows no bubble");
        else
            Tell("quest giver " + owner +
                 " shows a bubble: " + StateName(static_cast<missions::QuestMissionIcon::State>(state)));
    }
}

void QuestWatch::WatchScreens() {
    screens::QuestScreen* screen = FindScreen<screens::QuestScreen>();
    // A screen without a valid quest counts as not open yet, since the opening line reads the
    // quest's id.
    if (screen && !screen->Quest().IsValid()) screen = nullptr;
    if (screen != _screen.Get()) {
        if (_screen.Get() == nullptr && screen) {
            const screens::QuestRoad& road = screen->Road();
            std::string buttons;
            // Joins the names of the visible buttons: with "take" and "not now" showing it gives
            // "take, not now", with none an empty text.
            auto add = [&buttons](const Component* button, const char* name) {
                if (!Shown(button)) return;
                if (!buttons.empty()) buttons += ", ";
                buttons += name;
            };
            add(screen->GetButton(), "take");
            add(screen->NoButton(), "not now");
            add(screen->ContinueButton(), "continue");
            add(screen->CancelButton(), "cancel");
            Tell(
                Format(CultureInfo::Invariant(),
                       "quest screen opens: {0} offers {1} of sequence {2}, road of {3} stages at stage {4}, "
                       "buttons {5}",
                       screen->Owner(), screen->Quest().Id(), screen->SequenceId(), road.StageCount(),
                       road.StageIndex(), buttons));
        } else if (!screen) {
            Tell("quest screen closes");
        }
        _screen.Reset(screen);
    }
    // The popup is tracked apart from the quest screen, so either can open or close without
    // touching the other's state.
    screens::QuestCancelScreen* cancel = FindScreen<screens::QuestCancelScreen>();
    if (cancel != _cancel.Get()) {
        Tell(cancel ? "quest cancel popup opens" : "quest cancel popup closes");
        _cancel.Reset(cancel);
    }
}

void QuestWatch::WatchSave() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    // Without a save group nothing is marked as seen, so the first save that can be read still
    // sets the starting point.
    if (!save) return;
    const std::string current = save->CurrentQuest();
    const bool reward = save->HasQuestReward();
    // The first look records silently, so a quest carried in from an earlier play is not told as
    // just taken.
    if (!_saveSeen) {
        _saveSeen = true;
        _currentQuest = current;
        _reward = reward;
        return;
    }
    // From empty to a quest is taken, from a quest to empty is over. The ending is named from the
    // remembered id, so that is overwritten after the line. A direct change from one quest to
    // another tells just the new one.
    if (current != _currentQuest) {
        if (!current.empty())
            Tell("quest taken: " + current);
        else
            Tell("quest " + _currentQuest + " is over");
        _currentQuest = current;
    }
    // A reward flag that drops is recorded without a line, so that its next rise is told.
    if (reward != _reward) {
        if (reward) Tell("quest " + current + " is done: its reward waits at the giver");
        _reward = reward;
    }
}

}  // namespace wf::tools
