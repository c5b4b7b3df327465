#pragma once
// What the player meets of the chest, the teleports, the crystal portal and the barrier during a play:
// the container screen opening over the player's chest (with the page it shows) and closing; the
// teleport screen opening (where the hero stands, the points it offers and the icon each quest marker
// of its map shows for its quest giver, or that the marker hides) and closing with the point chosen, and
// the hero arriving at a teleport; the crystal portal's stones in their sockets, its
// cinematic and its opening; the barrier's lock and the trident's tip showing and hiding over the hero;
// the hero raid portal's start screen opening with the raid's number and closing, entered or not; each
// effect that an object's animation starts (the chest's sparkles as its lid opens), as it plays; each
// follower that circles a target (the portal's fireflies), once it has been watched for a while: how
// many turns it made, how far from the target and how high above it it kept.
// It only reads them.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class ContainerScreen;
}
namespace wf::session::travel {
class Teleport;
class TeleportTarget;
class TeleportScreen;
}  // namespace wf::session::travel
namespace wf::caves {
class CrystalPortal;
class CthulhuBound;
class HeroRaidStartScreen;
}  // namespace wf::caves

namespace wf::scene {
class AnimationVfxInvoker;
class SpiralFollower;
}  // namespace wf::scene

namespace wf::tools {

class PortalWatch {
public:
    // level: the level's objects that appeared since the last call (every active one when it starts
    // following the level); screens: likewise for the screens.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    void WatchScreens(const FrameObjects& screens);
    void WatchTeleports();
    void WatchPortals();
    void WatchBarriers();
    void WatchAnimationEffects();
    void WatchFollowers();

    std::vector<Ref<screens::ContainerScreen>> _containerScreens;
    Ref<screens::ContainerScreen> _containerScreen;
    std::vector<Ref<session::travel::TeleportScreen>> _teleportScreens;
    Ref<session::travel::TeleportScreen> _teleportScreen;
    std::vector<Ref<caves::HeroRaidStartScreen>> _raidScreens;
    Ref<caves::HeroRaidStartScreen> _raidScreen;

    struct TeleportSeen {
        Ref<session::travel::Teleport> teleport;
        bool active = true;
    };
    std::vector<TeleportSeen> _teleports;
    // A teleport pair's target, and the teleport it would send back to when last looked at.
    Ref<session::travel::TeleportTarget> _teleportTarget;
    Ref<session::travel::Teleport> _wayBack;
    struct PortalSeen {
        Ref<caves::CrystalPortal> portal;
        bool told = false;
        int stones = 0;
        bool cinematic = false;
        bool open = false;
    };
    std::vector<PortalSeen> _portals;
    struct BarrierSeen {
        Ref<caves::CthulhuBound> barrier;
        bool told = false;
        bool locked = false;
        bool tip = false;
    };
    std::vector<BarrierSeen> _barriers;
    // The effects that animation events start, with how many times each had played when last seen.
    struct AnimationEffectSeen {
        Ref<scene::AnimationVfxInvoker> invoker;
        int plays = 0;
    };
    std::vector<AnimationEffectSeen> _animationEffects;
    // A circling follower from the time it has settled on its way: the turn so far (radians), its farthest
    // and nearest distance from the target on the ground and its lowest and highest height above it.
    struct FollowerSeen {
        Ref<scene::SpiralFollower> follower;
        double since = 0;
        bool measuring = false;
        bool told = false;
        float angle = 0;
        float turned = 0;
        float nearest = 0, farthest = 0, lowest = 0, highest = 0;
    };
    std::vector<FollowerSeen> _followers;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
