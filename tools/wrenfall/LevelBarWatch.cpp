/*
 * Follows the level bars, XP locks and the home upgrade screen, and tells the state of each once
 * it has stopped changing. Watch adds newly appeared components to _followed, then goes through
 * the whole list each frame: KeyOf reads a component into a small key, State words that key, and
 * the wording waits as the candidate until it has held long enough to be told. The kind stored
 * when a component is first followed decides both the cast in KeyOf and the wording in State, so
 * it must match the object's real type.
 */
#include "tools/wrenfall/LevelBarWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/Tweening.h"
#include "progression/hud/HomeProgressBar.h"
#include "progression/hud/LevelProgressBar.h"
#include "progression/hud/PlayerLevelProgressBar.h"
#include "progression/upgrade/UpgradeHomeScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// Frames a state has to hold before it is told: longer than one frame of a counter that counts up.
constexpr int kSettledFrames = 6;

bool Shown(const Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

// Which of the followed kinds a component is, known when it is first followed.
enum class Kind { IslandBar, Lock, PlayerBar, HomeBar, UpgradeScreen };

// What a component's state is worded from: two equal keys word the same state, so a state is worded only
// when its key changed.
LevelBarWatch::StateKey KeyOf(Object* object, int kind) {
    LevelBarWatch::StateKey key;
    switch (static_cast<Kind>(kind)) {
        case Kind::IslandBar: {
            auto* bar = static_cast<progression::LevelProgressBar*>(object);
            // A hidden bar leaves the other fields at their defaults, so text that changes while
            // it is hidden makes no new key.
            if (!(key.shown = Shown(*bar))) break;
            key.a = bar->LevelText();
            key.b = bar->CounterText();
            break;
        }
        case Kind::Lock: {
            auto* lock = static_cast<progression::LevelProgressLock*>(object);
            if (!(key.shown = Shown(*lock))) break;
            key.a = lock->PriceText();
            // Kept as a plain number, which State casts back to a ResourceType to name it.
            key.type = static_cast<int>(lock->Price().Type());
            key.b = lock->ReceiverStorageId();
            break;
        }
        case Kind::PlayerBar: {
            auto* bar = static_cast<progression::PlayerLevelProgressBar*>(object);
            if (!(key.shown = Shown(*bar))) break;
            key.a = bar->LevelText();
            key.b = bar->CounterText();
            break;
        }
        case Kind::HomeBar: {
            auto* bar = static_cast<progression::HomeProgressBar*>(object);
            // The home bar also counts as hidden while it is fully transparent, even if its object
            // is active.
            if (!(key.shown = Shown(*bar) && bar->Alpha() > 0)) break;
            key.a = bar->LevelText();
            key.b = bar->CounterText();
            key.scale = bar->ChestScale();
            break;
        }
        // This key never changes, so the screen is told as open once; its closing is noticed in
        // Watch when the component is gone.
        case Kind::UpgradeScreen:
            key.shown = true;
            break;
    }
    return key;
}

// The state as told, worded from its key.
std::string State(const LevelBarWatch::StateKey& key, int kind) {
    switch (static_cast<Kind>(kind)) {
        case Kind::IslandBar:
            if (!key.shown) return "hidden";
            return "level " + key.a + ", " + key.b;
        case Kind::Lock:
            if (!key.shown) return "hidden";
            return "shown, " + key.a + " " +
                   std::string(ser::NameOrNumber(static_cast<settings::ResourceType>(key.type))) +
                   " still to deliver into \"" + key.b + "\"";
        case Kind::PlayerBar: {
            if (!key.shown) return "hidden";
            // The console drops colour tags: an instance off the HUD says that its number is coloured.
            const bool coloured = key.a.find("<color=") != std::string::npos;
            return "\"" + key.a + "\", " + key.b + (coloured ? ", the level number in colour" : "");
        }
        case Kind::HomeBar:
            if (!key.shown) return "invisible (no home XP)";
            return Format(CultureInfo::Invariant(), "level {0}, {1}, chest icon at scale {2:0.##}", key.a,
                          key.b, key.scale);
        case Kind::UpgradeScreen:
            return "open";
    }
    return {};
}

// The level a bar's state names ("level 2, ..."), or nothing.
std::string LevelOf(const std::string& state) {
    // "level 2, 5/10" gives "level 2". "hidden" and the player bar's wording, which starts with a
    // quotation mark, give an empty string, which keeps them out of the level-switch message.
    if (!state.starts_with("level ")) return {};
    return state.substr(0, state.find(','));
}

}  // namespace

// Forgets every component silently: an upgrade screen that is still open is not told as closing.
void LevelBarWatch::Clear() {
    _followed.clear();
}

void LevelBarWatch::Watch(const FrameObjects& appeared) {
    // A component that is already followed is skipped, so being listed twice neither doubles its
    // messages nor restarts its frame count.
    auto follow = [&](Object* component, const char* name, Kind kind) {
        if (std::any_of(_followed.begin(), _followed.end(),
                        [&](const Followed& f) { return f.component.Get() == component; }))
            return;
        Followed followed;
        followed.component.Reset(component);
        followed.name = name;
        followed.kind = static_cast<int>(kind);
        _followed.push_back(std::move(followed));
    };
    for (auto* c : ComponentsOf<progression::LevelProgressBar>(appeared))
        follow(c, "island level bar", Kind::IslandBar);
    for (auto* c : ComponentsOf<progression::LevelProgressLock>(appeared)) follow(c, "XP lock", Kind::Lock);
    // The name is chosen once, here; a later change of IsLevelHUD does not rename the bar.
    for (auto* c : ComponentsOf<progression::PlayerLevelProgressBar>(appeared))
        follow(c, c->IsLevelHUD() ? "player level bar" : "player level bar off the HUD", Kind::PlayerBar);
    for (auto* c : ComponentsOf<progression::HomeProgressBar>(appeared))
        follow(c, "home level bar", Kind::HomeBar);
    for (auto* c : ComponentsOf<progression::UpgradeHomeScreen>(appeared))
        follow(c, "home upgrade screen", Kind::UpgradeScreen);
    // The loop header has no step because erase already returns the next element; each path
    // through the body moves the iterator itself.
    for (auto it = _followed.begin(); it != _followed.end();) {
        if (!it->component) {
            if (it->name == "home upgrade screen") Tell("the home upgrade screen closes");
            it = _followed.erase(it);
            continue;
        }
        // A bar playing its fill sequence is told once it has finished.
        if (Tweening::IsTweening(it->component.Get())) {
            // The count starts over, so the state has to hold for the full kSettledFrames after
            // the animation ends.
            it->stableFrames = 0;
            ++it;
            continue;
        }
        StateKey key = KeyOf(it->component.Get(), it->kind);
        // The keyed flag forces the first wording: a bar hidden from the start has a key equal to
        // the default one and would otherwise never be told as hidden.
        if (!it->keyed || key != it->key) {
            std::string state = State(key, it->kind);
            it->key = std::move(key);
            it->keyed = true;
            // Different keys can word alike: chest scales 1.001 and 1.002 both read as 1, and such
            // a change does not restart the count.
            if (state != it->candidate) {
                it->candidate = std::move(state);
                it->stableFrames = 0;
            }
        }
        // The frame of a change counts as the first, so a state is told on the sixth frame it
        // holds. A counter going 3, 4, 5 on successive frames restarts each time, and only 5 is
        // told. A state that returns to the told one before settling is not repeated.
        if (++it->stableFrames >= kSettledFrames && it->candidate != it->told) {
            // A level switch needs a level in both the old and the new wording: "level 2, 9/10" to
            // "level 3, 0/12" is one, "hidden" to "level 3, 0/12" is not.
            const std::string level = LevelOf(it->candidate);
            if (it->name == "home upgrade screen")
                Tell("the home upgrade screen opens");
            else if (!level.empty() && !LevelOf(it->told).empty() && level != LevelOf(it->told))
                Tell(it->name + " fills up, flashes and switches: " + it->candidate);
            else
                Tell(it->name + ": " + it->candidate);
            it->told = it->candidate;
        }
        ++it;
    }
}

}  // namespace wf::tools
