/*
 * Turns the state of travel and cave objects into play lines by comparing it, call by call, with
 * what the previous call stored. Watch first registers newly appeared objects with a starting
 * state, then runs one check per kind. The checks over lists drop entries whose object is gone,
 * tell what changed and store the new state. Screens work differently: a check finds their
 * opening, while their closing comes through an event whose connection is held until Clear.
 */
#include "tools/wrenfall/PortalWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "caves/portals/CrystalPortal.h"
#include "caves/raids/HeroRaidStartScreen.h"
#include "engine/animation/Animator.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "missions/quests/MapIndicators.h"
#include "scene/effects/AnimationVfxInvoker.h"
#include "scene/effects/SpiralFollower.h"
#include "screens/container/ContainerScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "travel/Teleport.h"
#include "travel/TeleportScreen.h"

namespace wf::tools {

namespace {

// None and a value outside the enum both leave the switch and end at "no page".
std::string PageName(screens::ContainerPageType type) {
    switch (type) {
        case screens::ContainerPageType::Inventory:
            return "the bag";
        case screens::ContainerPageType::Container:
            return "the chest";
        case screens::ContainerPageType::None:
            break;
    }
    return "no page";
}

// The points the shown map offers, the one the hero stands on marked.
std::string PointsText(const session::travel::TeleportScreen& screen) {
    // Inactive maps and buttons are skipped, so the list holds what the player can see. With
    // points A and B and the hero at B it gives "A, B (here)".
    std::string text;
    for (const Ref<session::travel::TeleportScreenMap>& map : screen.Maps()) {
        if (!map || !map->GetGameObject().ActiveInHierarchy()) continue;
        for (const Ref<session::travel::TeleportScreenButton>& button : map->Buttons()) {
            if (!button || !button->GetGameObject().ActiveInHierarchy()) continue;
            // The separator depends on what is already collected, not on the button's index, so
            // skipped buttons leave no stray comma.
            text += (text.empty() ? "" : ", ") + button->TeleportId() +
                    (button->TeleportId() == screen.Input().Current ? " (here)" : "");
        }
    }
    return text.empty() ? std::string("no points") : text;
}

// Each quest marker of the shown map: the icon it shows for its giver, or that it hides.
void TellQuestMarkers(const session::travel::TeleportScreen& screen) {
    for (const Ref<session::travel::TeleportScreenMap>& map : screen.Maps()) {
        if (!map || !map->GetGameObject().ActiveInHierarchy()) continue;
        // The argument true includes inactive children. Without it a hidden marker would be
        // missing from the list and its "hides" line could not be told.
        for (const missions::MapQuestIndicator* marker :
             map->GetGameObject().GetComponentsInChildren<missions::MapQuestIndicator>(true)) {
            const std::string point = marker->GetGameObject().Name();
            const Image* image = marker->GetImage();
            // A marker without an image has nothing to show, so it counts as hidden even while its
            // object is active.
            if (!marker->GetGameObject().ActiveInHierarchy() || !image) {
                Tell("teleport map: the marker of quest point " + point + " hides");
                continue;
            }
            // Icons are recognised by being the same sprite object, not by name. The null test
            // comes first, so a missing sprite can't match an icon that is itself unset, and the
            // last branch can read the name. If two of the marker's icons share one sprite, the
            // earlier branch wins: reward, then waiting, then quest.
            const std::shared_ptr<Sprite>& sprite = image->GetSprite();
            const std::string shown = !sprite                          ? "no icon"
                                      : sprite == marker->RewardIcon() ? "the reward icon: a reward waits"
                                      : sprite == marker->WaitingIcon()
                                          ? "the waiting icon: a quest under way"
                                      : sprite == marker->QuestIcon() ? "the quest icon: a quest on offer"
                                                                      : "the icon " + sprite->Name();
            Tell("teleport map: quest point " + point + " shows " + shown);
        }
    }
}

// Counts the stones whose own object is switched on. ActiveSelf ignores the parents, so hiding the
// whole portal doesn't change the count; an unset stone object counts as not placed.
int StonesShown(const caves::CrystalPortal& portal) {
    return static_cast<int>(std::count_if(portal.PortalStones().begin(), portal.PortalStones().end(),
                                          [](const caves::CrystalPortal::PortalStone& stone) {
                                              return stone._object && stone._object->ActiveSelf();
                                          }));
}

// True while either opening trigger is set on the portal's animator, the normal or the fast one; a
// portal without an animator reads as closed. This is a momentary state, which is why WatchPortals
// compares it with the previous call and tells just the change to open.
bool PortalOpened(const caves::CrystalPortal& portal) {
    const auto* animator = portal.GetComponent<Animator>();
    return animator &&
           (animator->IsTriggerSet(Animator::StringToHash(caves::CrystalPortal::kOpenTrigger)) ||
            animator->IsTriggerSet(Animator::StringToHash(caves::CrystalPortal::kFastOpenTrigger)));
}

}  // namespace

// Forgets objects, last states and event connections together. An object handed to Watch
// afterwards counts as newly seen, so a portal or barrier tells its state again.
void PortalWatch::Clear() {
    _containerScreens.clear();
    _containerScreen.Reset(nullptr);
    _teleportScreens.clear();
    _teleportScreen.Reset(nullptr);
    _raidScreens.clear();
    _raidScreen.Reset(nullptr);
    _teleports.clear();
    _teleportTarget.Reset(nullptr);
    _wayBack.Reset(nullptr);
    _portals.clear();
    _barriers.clear();
    _animationEffects.clear();
    _followers.clear();
    _connections.clear();
}

// Registration comes before the checks, so an object that appears in this call can already tell
// its first line in it. The searches by address keep one entry per object even when the feed hands
// the same one over again; a second entry would tell its lines twice.
void PortalWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    // The entry takes the teleport's present state. One that is already inactive at first sight
    // therefore tells no arrival.
    for (session::travel::Teleport* teleport : ComponentsOf<session::travel::Teleport>(level))
        if (std::none_of(_teleports.begin(), _teleports.end(),
                         [&](const TeleportSeen& seen) { return seen.teleport.Get() == teleport; }))
            _teleports.push_back({Ref<session::travel::Teleport>(teleport), teleport->Active()});
    // One target is kept; if several appear, the last one replaces the others.
    for (session::travel::TeleportTarget* target : ComponentsOf<session::travel::TeleportTarget>(level))
        _teleportTarget.Reset(target);
    for (caves::CrystalPortal* portal : ComponentsOf<caves::CrystalPortal>(level))
        if (std::none_of(_portals.begin(), _portals.end(),
                         [&](const PortalSeen& seen) { return seen.portal.Get() == portal; }))
            _portals.push_back({Ref<caves::CrystalPortal>(portal)});
    for (caves::CthulhuBound* barrier : ComponentsOf<caves::CthulhuBound>(level))
        if (std::none_of(_barriers.begin(), _barriers.end(),
                         [&](const BarrierSeen& seen) { return seen.barrier.Get() == barrier; }))
            _barriers.push_back({Ref<caves::CthulhuBound>(barrier)});
    // Counting starts from the plays made so far, so an effect that ran before its invoker was
    // seen isn't told as new.
    for (scene::AnimationVfxInvoker* invoker : ComponentsOf<scene::AnimationVfxInvoker>(level))
        if (std::none_of(_animationEffects.begin(), _animationEffects.end(),
                         [&](const AnimationEffectSeen& seen) { return seen.invoker.Get() == invoker; }))
            _animationEffects.push_back({Ref<scene::AnimationVfxInvoker>(invoker),
                                         invoker->GetVfx() ? invoker->GetVfx()->PlayCount() : 0});
    // The time of first sight starts the settling period that WatchFollowers waits for.
    for (scene::SpiralFollower* follower : ComponentsOf<scene::SpiralFollower>(level))
        if (std::none_of(_followers.begin(), _followers.end(),
                         [&](const FollowerSeen& seen) { return seen.follower.Get() == follower; }))
            _followers.push_back({Ref<scene::SpiralFollower>(follower), Time::RealtimeSinceStartup()});
    WatchScreens(screens);
    WatchTeleports();
    WatchPortals();
    WatchBarriers();
    WatchAnimationEffects();
    WatchFollowers();
}

namespace {

// A follower is measured once it has eased onto its way, and told after this long of circling.
constexpr double kFollowerSettleSeconds = 3;
// Counted from the end of the settling time, so a follower's line comes at the earliest 3 + 10 =
// 13 seconds after it was first seen.
constexpr double kFollowerWatchSeconds = 10;

}  // namespace

// Samples each follower once per call and sums its turning, then tells one line and leaves it
// alone. The result depends on frequent calls, since a turn is pieced together from the angles
// between samples.
void PortalWatch::WatchFollowers() {
    const double now = Time::RealtimeSinceStartup();
    std::erase_if(_followers, [](const FollowerSeen& seen) { return !seen.follower; });
    for (FollowerSeen& seen : _followers) {
        const scene::SpiralFollower& follower = *seen.follower;
        const Transform* target = follower.Target();
        // While the target is missing or the follower is disabled no sample is taken, but the
        // clock in since keeps running.
        if (seen.told || !target || !follower.IsActiveAndEnabled()) continue;
        if (now - seen.since < kFollowerSettleSeconds) continue;
        // Distance is measured on the ground plane (x and z) and height apart from it (y), so
        // bobbing up and down doesn't alter the distance.
        const Vector3 offset = follower.GetTransform().Position() - target->Position();
        const float distance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        const float angle = std::atan2(offset.x, offset.z);
        // The first sample sets the starting angle and both ranges. Ranges left at their initial 0
        // would report a nearest distance of 0 for a follower that never came close.
        if (!seen.measuring) {
            seen.measuring = true;
            seen.angle = angle;
            seen.nearest = seen.farthest = distance;
            seen.lowest = seen.highest = offset.y;
            continue;
        }
        // The angle jumps by a full turn where atan2 wraps, and remainder brings the step back to
        // between minus and plus half a turn. From 3.1 to -3.1 the raw step is -6.2, the corrected
        // one about 0.08. This holds while the follower moves less than half a turn between two
        // samples.
        float step = std::remainder(angle - seen.angle, 2 * static_cast<float>(M_PI));
        // The sum is signed, so swinging forth and back cancels out; the sign is dropped when the
        // turns are told.
        seen.turned += step;
        seen.angle = angle;
        seen.nearest = std::min(seen.nearest, distance);
        seen.farthest = std::max(seen.farthest, distance);
        seen.lowest = std::min(seen.lowest, offset.y);
        seen.highest = std::max(seen.highest, offset.y);
        if (now - seen.since < kFollowerSettleSeconds + kFollowerWatchSeconds) continue;
        seen.told = true;
        // A spread below 0.005 prints as one number, as the two ends would look alike at two
        // decimals: 1.200 and 1.203 give "1.20", 1.20 and 1.25 give "1.20 to 1.25".
        auto range = [](float low, float high) {
            return high - low < 0.005f ? Format(CultureInfo::Invariant(), "{0:0.00}", low)
                                       : Format(CultureInfo::Invariant(), "{0:0.00} to {1:0.00}", low, high);
        };
        // Radians become turns by dividing by 2 pi: a sum of -12.57 is told as 2.0 turns.
        Tell(Format(CultureInfo::Invariant(), "the {0} circle {1}: {2:0.0} turns in {3:0} s, ",
                    follower.GetGameObject().Name(), target->GetGameObject().Name(),
                    std::abs(seen.turned) / (2 * M_PI), kFollowerWatchSeconds) +
             range(seen.nearest, seen.farthest) + " from it, " + range(seen.lowest, seen.highest) +
             " above it");
    }
}

void PortalWatch::WatchAnimationEffects() {
    std::erase_if(_animationEffects, [](const AnimationEffectSeen& seen) { return !seen.invoker; });
    for (AnimationEffectSeen& seen : _animationEffects) {
        const ParticleSystem* effect = seen.invoker->GetVfx();
        // Compares play counts rather than asking whether the effect is playing, so a burst that
        // starts and ends between two calls is still noticed. Several plays between two calls give
        // one line.
        if (!effect || effect->PlayCount() <= seen.plays) continue;
        seen.plays = effect->PlayCount();
        Tell("the " + effect->GetGameObject().Name() + " of " + seen.invoker->GetGameObject().Name() +
             " play from an event of its animation");
    }
}

// New screens join the remembered lists first, then each kind is asked for one that is new and
// loaded. Storing the answer in the single Ref marks it as the screen already told.
void PortalWatch::WatchScreens(const FrameObjects& screens) {
    Remember(_containerScreens, screens);
    Remember(_teleportScreens, screens);
    Remember(_raidScreens, screens);
    if (caves::HeroRaidStartScreen* raid = NewLoadedScreen(_raidScreen, _raidScreens)) {
        _raidScreen.Reset(raid);
        Tell(Format(CultureInfo::Invariant(), "hero raid start screen opens for raid {0}", raid->Level()));
        // The closing line hangs on the screen's own event because the result, entered or not,
        // arrives with it. The callback captures nothing, so it doesn't depend on this watch's
        // state.
        _connections.push_back(raid->ScreenClosed.Connect([](caves::HeroRaidStartResult result) {
            Tell(result.IsEntered ? "hero raid start screen closes: the raid starts"
                                  : "hero raid start screen closes without an entry");
        }));
    }
    if (screens::ContainerScreen* container = NewLoadedScreen(_containerScreen, _containerScreens)) {
        _containerScreen.Reset(container);
        Tell("container screen opens on " + PageName(container->GetContainerPageType()));
        _connections.push_back(
            container->ScreenClosed.Connect([](ui::NoValue) { Tell("container screen closes"); }));
    }
    if (session::travel::TeleportScreen* teleport = NewLoadedScreen(_teleportScreen, _teleportScreens)) {
        _teleportScreen.Reset(teleport);
        Tell("teleport screen opens at " + teleport->Input().Current + " on " + teleport->Input().Level +
             ": " + PointsText(*teleport));
        // The markers are read once, right after the opening line; a marker that changes while the
        // map stays open isn't told.
        TellQuestMarkers(*teleport);
        _connections.push_back(
            teleport->ScreenClosed.Connect([](session::travel::TeleportScreenResult result) {
                Tell(result.Selected.empty() ? std::string("teleport screen closes without a choice")
                                             : "teleport screen closes: to " + result.Selected);
            }));
    }
}

void PortalWatch::WatchTeleports() {
    std::erase_if(_teleports, [](const TeleportSeen& seen) { return !seen.teleport; });
    for (TeleportSeen& seen : _teleports) {
        const bool active = seen.teleport->Active();
        // An arrival is read from the teleport going from active to inactive. The state is stored
        // on each call, so a teleport that becomes active again can tell a later arrival.
        if (seen.active && !active) Tell("the hero arrives at teleport " + seen.teleport->Id());
        seen.active = active;
    }
    // A pair's target remembers the teleport that sent the hero, to send him back there.
    const session::travel::TeleportTarget* target = _teleportTarget.Get();
    // Without a living target there is no way back, and the stored one is reset to null below. A
    // way back that vanishes is silent, but the same teleport set again after that is told anew.
    session::travel::Teleport* wayBack = target ? target->LastSource() : nullptr;
    if (wayBack && wayBack != _wayBack.Get())
        Tell(target->GetGameObject().Name() + ": the way back leads to teleport " + wayBack->Id());
    _wayBack.Reset(wayBack);
}

void PortalWatch::WatchPortals() {
    std::erase_if(_portals, [](const PortalSeen& seen) { return !seen.portal; });
    for (PortalSeen& seen : _portals) {
        const caves::CrystalPortal& portal = *seen.portal;
        const std::string name = portal.GetGameObject().Name();
        // The number of sockets is the size of the portal's stone list, so two shown stones out of
        // three read "2 of 3".
        const int stones = StonesShown(portal);
        const int sockets = static_cast<int>(portal.PortalStones().size());
        if (!seen.told || stones != seen.stones)
            Tell(Format(CultureInfo::Invariant(), "crystal portal {0}: {1} of {2} stones in their sockets",
                        name, stones, sockets));
        // The stored flag starts false, so a portal first seen at rest tells nothing here, while
        // one first seen in its cinematic tells the flight at once.
        if (portal.IsCinematicPlaying() != seen.cinematic)
            Tell("crystal portal " + name +
                 (portal.IsCinematicPlaying() ? ": the camera flies to it and the HUD fades out"
                                              : ": the camera is back and the HUD shows again"));
        const bool open = PortalOpened(portal);
        if (open && !seen.open) Tell("crystal portal " + name + " opens");
        // The state is stored after all the comparisons; storing it earlier would hide the change
        // from them.
        seen.told = true;
        seen.stones = stones;
        seen.cinematic = portal.IsCinematicPlaying();
        seen.open = open;
    }
}

void PortalWatch::WatchBarriers() {
    std::erase_if(_barriers, [](const BarrierSeen& seen) { return !seen.barrier; });
    for (BarrierSeen& seen : _barriers) {
        const caves::CthulhuBound& barrier = *seen.barrier;
        const std::string name = barrier.GetGameObject().Name();
        // The first sight tells the lock either way, so the log has a starting point for later
        // changes.
        if (!seen.told || barrier.Locked() != seen.locked)
            Tell("barrier " + name + (barrier.Locked() ? " blocks the way" : " lets the hero through"));
        // The tip has no such first line: it counts as hidden until it is seen, so a barrier
        // without it stays silent.
        if (barrier.TipShown() != seen.tip)
            Tell(barrier.TipShown() ? "the trident's tip shows over the hero at barrier " + name
                                    : "the trident's tip over the hero hides");
        seen.told = true;
        seen.locked = barrier.Locked();
        seen.tip = barrier.TipShown();
    }
}

}  // namespace wf::tools
