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
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// Frames a state has to hold before it is told: longer than one frame of a counter that counts up.
constexpr int kSettledFrames = 6;

bool Shown(const Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

std::string State(Object* object) {
    if (auto* bar = CachedCast<progression::LevelProgressBar>(object)) {
        if (!Shown(*bar)) return "hidden";
        return "level " + bar->LevelText() + ", " + bar->CounterText();
    }
    if (auto* lock = CachedCast<progression::LevelProgressLock>(object)) {
        if (!Shown(*lock)) return "hidden";
        const settings::ResourceSet& price = lock->Price();
        return "shown, " + lock->PriceText() + " " + std::string(ser::NameOrNumber(price.Type())) +
               " still to deliver into \"" + lock->ReceiverStorageId() + "\"";
    }
    if (auto* bar = CachedCast<progression::PlayerLevelProgressBar>(object)) {
        if (!Shown(*bar)) return "hidden";
        // The console drops colour tags: an instance off the HUD says that its number is coloured.
        const std::string level = bar->LevelText();
        const bool coloured = level.find("<color=") != std::string::npos;
        return "\"" + level + "\", " + bar->CounterText() + (coloured ? ", the level number in colour" : "");
    }
    if (auto* bar = CachedCast<progression::HomeProgressBar>(object)) {
        if (!Shown(*bar) || bar->Alpha() <= 0) return "invisible (no home XP)";
        return Format(CultureInfo::Invariant(), "level {0}, {1}, chest icon at scale {2:0.##}",
                      bar->LevelText(), bar->CounterText(), bar->ChestScale());
    }
    if (auto* screen = CachedCast<progression::UpgradeHomeScreen>(object)) {
        (void)screen;
        return "open";
    }
    return {};
}

// The level a bar's state names ("level 2, ..."), or nothing.
std::string LevelOf(const std::string& state) {
    if (!state.starts_with("level ")) return {};
    return state.substr(0, state.find(','));
}

}  // namespace

void LevelBarWatch::Clear() {
    _followed.clear();
}

void LevelBarWatch::Watch(const FrameObjects& appeared) {
    auto follow = [&](Object* component, const char* name) {
        if (std::any_of(_followed.begin(), _followed.end(),
                        [&](const Followed& f) { return f.component.Get() == component; }))
            return;
        _followed.push_back({Ref<Object>(component), name, {}, 0, {}});
    };
    for (auto* c : ComponentsOf<progression::LevelProgressBar>(appeared)) follow(c, "island level bar");
    for (auto* c : ComponentsOf<progression::LevelProgressLock>(appeared)) follow(c, "XP lock");
    for (auto* c : ComponentsOf<progression::PlayerLevelProgressBar>(appeared))
        follow(c, c->IsLevelHUD() ? "player level bar" : "player level bar off the HUD");
    for (auto* c : ComponentsOf<progression::HomeProgressBar>(appeared)) follow(c, "home level bar");
    for (auto* c : ComponentsOf<progression::UpgradeHomeScreen>(appeared)) follow(c, "home upgrade screen");
    for (auto it = _followed.begin(); it != _followed.end();) {
        if (!it->component) {
            if (it->name == "home upgrade screen") Tell("the home upgrade screen closes");
            it = _followed.erase(it);
            continue;
        }
        // A bar playing its fill sequence is told once it has finished.
        if (Tweening::IsTweening(it->component.Get())) {
            it->stableFrames = 0;
            ++it;
            continue;
        }
        const std::string state = State(it->component.Get());
        if (state != it->candidate) {
            it->candidate = state;
            it->stableFrames = 0;
        }
        if (++it->stableFrames >= kSettledFrames && it->candidate != it->told) {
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
