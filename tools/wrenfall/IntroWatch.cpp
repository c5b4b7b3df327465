/*
 * Once a frame, Watch compares what the intro objects do now with what was recorded on the call
 * before, and tells the differences. It works in three passes: it drops records whose objects are
 * gone, takes up newly appeared objects with their present state as the starting point, then
 * checks each record for a change. _followed holds every component already taken up, so an object
 * handed in twice gets no second record. The camera and the logo screen are looked up afresh each
 * time, with a flag for each.
 */
#include "tools/wrenfall/IntroWatch.h"

#include <algorithm>

#include "creatures/bosses/CthulhuTentacleSet.h"
#include "creatures/intro/BaseIntroScript.h"
#include "creatures/intro/IntroCharacters.h"
#include "creatures/intro/IntroScript.h"
#include "creatures/intro/StartLogoScreen.h"
#include "economy/boat/PlayerBoatActionTrigger.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "equipment/pets/IntroPet.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/player/PlayerActionTrigger.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

using Stage = creatures::IntroScript::Stage;

// The state a tentacle prop's animator enters on its rise.
constexpr const char* kRiseUpState = "RiseUp";

// Compares by identity, not by name, so two objects with the same name are followed separately.
bool Followed(const std::vector<Ref<Object>>& followed, const Object* component) {
    return std::any_of(followed.begin(), followed.end(),
                       [&](const Ref<Object>& f) { return f.Get() == component; });
}

// Stages without a case of their own share the default text about the rolling deck, so a newly
// added stage would be told that way until it gets a case.
const char* StageText(Stage stage) {
    switch (stage) {
        case Stage::FirstWave:
            return "the ship: the first wave climbs aboard";
        case Stage::DeckTentacle:
            return "the ship: a tentacle breaks through the deck hatch";
        case Stage::SecondWave:
            return "the ship: the second wave climbs aboard";
        case Stage::GiantTentacle:
            return "the ship: a giant tentacle rises beside the ship";
        case Stage::Armed:
            return "the ship: the giant tentacle waits for the hero";
        case Stage::Smashed:
            return "the ship: the giant tentacle smashes the ship, the hero floats among the bodies";
        default:
            return "the ship: the deck rolls";
    }
}

// Gives "?" when there is no current location, so a scene's line can still be told.
std::string LevelName() {
    const session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string("?");
}

}  // namespace

// _followed has to be emptied together with the record lists: a component left in it would be
// skipped by the next Watch although its record is gone. After this, objects handed in again are
// taken up with the state they have then.
void IntroWatch::Clear() {
    _followed.clear();
    _scripts.clear();
    _ships.clear();
    _figures.clear();
    _gifts.clear();
    _risings.clear();
    _triggers.clear();
    _placed.clear();
    // With the flag down, a camera look still under way at the next call is told as a new one.
    _cameraFocused = false;
}

void IntroWatch::Watch(const FrameObjects& appeared) {
    // The passes below call through these references without checking them, so records of
    // destroyed objects must go first.
    std::erase_if(_followed, [](const Ref<Object>& f) { return !f; });
    std::erase_if(_scripts, [](const Script& s) { return !s.script; });
    std::erase_if(_ships, [](const Ship& s) { return !s.script; });
    std::erase_if(_figures, [](const Shown& s) { return !s.object; });
    std::erase_if(_gifts, [](const Shown& s) { return !s.object; });
    // A rise needs both the tentacle and its animator; losing either ends the record.
    std::erase_if(_risings, [](const Rising& r) { return !r.tentacle || !r.animator; });
    std::erase_if(_triggers, [](const Trigger& t) { return !t.trigger; });
    std::erase_if(_placed, [](const Placed& p) { return !p.object; });

    for (creatures::BaseIntroScript* script : ComponentsOf<creatures::BaseIntroScript>(appeared)) {
        if (Followed(_followed, script)) continue;
        _followed.emplace_back(script);
        // The present state is the starting point: a scene that had already started when its
        // script appeared is not told as beginning. Ship stages and triggers are taken up the same
        // way.
        _scripts.push_back({Ref<creatures::BaseIntroScript>(script), script->ScriptStarted()});
    }
    for (creatures::IntroScript* ship : ComponentsOf<creatures::IntroScript>(appeared)) {
        if (Followed(_followed, ship)) continue;
        _followed.emplace_back(ship);
        _ships.push_back({Ref<creatures::IntroScript>(ship), static_cast<int>(ship->CurrentStage())});
    }
    // The owner marks the component as followed, while the figure is the object whose active flag
    // is watched; the two may be different objects.
    auto follow = [this](Component* owner, GameObject& figure) {
        _followed.emplace_back(owner);
        _figures.push_back({Ref<GameObject>(&figure), figure.ActiveSelf()});
    };
    // Each child of the escort is a figure of its own, so each one leaving gets its own line. The
    // Followed check stands before the child loop because the first follow call already marks the
    // escort, and a check inside would shut out the second child. With three children the escort
    // lands in _followed three times, which does no harm as only membership is asked.
    for (auto* escort : ComponentsOf<creatures::IntroNPCOctopulusWithEscort>(appeared)) {
        if (Followed(_followed, escort)) continue;
        Transform& root = escort->GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) follow(escort, root.GetChild(i)->GetGameObject());
    }
    // Here the pair's own object is the single figure, so the pair leaves with one line.
    for (auto* pair : ComponentsOf<creatures::IntroNPCOctopulusWithPrincess>(appeared)) {
        if (Followed(_followed, pair)) continue;
        follow(pair, pair->GetGameObject());
    }
    for (auto* gift : ComponentsOf<equipment::IntroPet>(appeared)) {
        if (Followed(_followed, gift)) continue;
        _followed.emplace_back(gift);
        _gifts.push_back({Ref<GameObject>(&gift->GetGameObject()), gift->GetGameObject().ActiveSelf()});
    }
    for (auto* tentacle : ComponentsOf<creatures::Tentacle>(appeared)) {
        // A tentacle that has no animator yet is passed over without being marked, so it can still
        // be taken up if it is handed in again.
        if (Followed(_followed, tentacle) || !tentacle->TentacleAnimator()) continue;
        _followed.emplace_back(tentacle);
        // The state starts at 0 rather than at the animator's current one, so a prop that is
        // already rising when it appears is told too.
        _risings.push_back({Ref<Object>(tentacle), Ref<Animator>(tentacle->TentacleAnimator()), 0});
    }
    for (auto* trigger : ComponentsOf<session::PlayerActionTrigger>(appeared)) {
        if (Followed(_followed, trigger)) continue;
        _followed.emplace_back(trigger);
        // Two unrelated trigger classes share this list through Ref<Object>. The last value says
        // which one it is, false for the hero's and true for the boat's, and the cast in the
        // checking pass relies on it.
        _triggers.push_back(
            {Ref<Object>(trigger), trigger->GetGameObject().Name(), trigger->WasTriggered(), false});
    }
    for (auto* trigger : ComponentsOf<economy::PlayerBoatActionTrigger>(appeared)) {
        if (Followed(_followed, trigger)) continue;
        _followed.emplace_back(trigger);
        _triggers.push_back(
            {Ref<Object>(trigger), trigger->GetGameObject().Name(), trigger->WasTriggered(), true});
    }
    // Records where the object stands now; the line is told only when it has moved from there. The
    // text ends in "at " because the new place is appended to it.
    auto place = [this](Component* component, const char* what) {
        _followed.emplace_back(component);
        _placed.push_back(
            {Ref<GameObject>(&component->GetGameObject()), component->GetTransform().Position(), what});
    };
    for (auto* tentacle : ComponentsOf<creatures::Intro5Tentacle>(appeared))
        if (!Followed(_followed, tentacle)) place(tentacle, "a tentacle rises from the sea at ");
    for (auto* cracked : ComponentsOf<creatures::IntroCrackedBoat>(appeared))
        if (!Followed(_followed, cracked)) place(cracked, "the boat breaks apart at ");

    for (Script& s : _scripts) {
        const bool started = s.script->ScriptStarted();
        // Only the step from not started to started is told. The record is updated on every call,
        // so a script that stays started gives one line.
        if (started && !s.started) Tell("the intro scene of " + LevelName() + " begins");
        s.started = started;
    }
    for (Ship& s : _ships) {
        const int stage = static_cast<int>(s.script->CurrentStage());
        // If the stage moves on more than once between two calls, only the one it has reached is
        // told.
        if (stage != s.stage) Tell(StageText(s.script->CurrentStage()));
        s.stage = stage;
    }
    for (Shown& f : _figures) {
        const bool active = f.object->ActiveSelf();
        // Only going from active to inactive is told. A figure that is shown again is recorded
        // silently, and its next leaving gives a new line.
        if (f.active && !active) Tell(f.object->Name() + " walks out of sight");
        f.active = active;
    }
    for (Rising& r : _risings) {
        const int state = r.animator->CurrentStateHash();
        // The first test keeps a rise that lasts many frames to one line; entering the state again
        // after leaving it is told again.
        if (state != r.state && state == Animator::StringToHash(kRiseUpState)) {
            const Transform* parent = r.animator->GetTransform().Parent();
            Tell((parent ? parent->gameObject()->Name() : r.animator->gameObject()->Name()) +
                 " rises from below");
        }
        r.state = state;
    }
    for (Shown& g : _gifts) {
        const bool active = g.object->ActiveSelf();
        if (g.active && !active)
            Tell("the pet waiting in " + g.object->Name() + " goes to the hero in a puff");
        g.active = active;
    }
    for (Trigger& t : _triggers) {
        // The boat flag must match the class stored when the trigger was taken up, since
        // static_cast does not check it.
        const bool fired =
            t.boat ? static_cast<economy::PlayerBoatActionTrigger*>(t.trigger.Get())->WasTriggered()
                   : static_cast<session::PlayerActionTrigger*>(t.trigger.Get())->WasTriggered();
        if (fired && !t.fired) Tell((t.boat ? "the boat reaches " : "the hero steps into ") + t.name);
        t.fired = fired;
    }
    // Each is placed once: told where it first moves to.
    std::erase_if(_placed, [](const Placed& p) {
        // An object that has not moved stays in the list. Once it moves it is told and its record
        // erased, but it remains in _followed, so it is not taken up a second time.
        const Vector3 now = p.object->GetTransform().Position();
        if (now == p.position) return false;
        Tell(p.what + Place(now));
        return true;
    });
    const session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // No camera counts as not focused, so a camera that vanishes during a look is told as being
    // back on the hero.
    const bool focused = camera && camera->FocusActionActive();
    if (focused != _cameraFocused)
        Tell(focused ? "the camera looks away from the hero" : "the camera is back on the hero");
    _cameraFocused = focused;
    const bool logo = FindScreen<creatures::StartLogoScreen>() != nullptr;
    if (logo != _logoShown)
        Tell(logo ? "the logo screen covers the way to the first island" : "the logo screen is gone");
    _logoShown = logo;
}

}  // namespace wf::tools
