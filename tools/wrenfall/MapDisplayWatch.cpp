/*
 * Turns the frame-by-frame position of a minimap's image into two kinds of lines: one when the map
 * is first found following the hero, one each time it has moved and then stayed put. Watch keeps a
 * record per minimap between calls and counts rest in calls, so it has to run on each frame. Clear
 * drops the records, after which a map is told again only if it is handed in anew.
 */
#include "tools/wrenfall/MapDisplayWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/ui/RectTransform.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"
#include "travel/MapDisplay.h"

namespace wf::tools {

namespace {

// The hero's walk moves the map in steps a few frames apart; it is at rest after half a second unmoved.
constexpr int kRestFrames = 30;

// Tenths; a value that rounds to zero prints as 0.0, never -0.0.
float Tenths(float value) {
    return std::abs(value) < 0.05f ? 0.0f : value;
}

std::string MapPlace(Vector3 p) {
    return Format(CultureInfo::Invariant(), "({0:0.0}, {1:0.0})", Tenths(p.x), Tenths(p.y));
}

}  // namespace

void MapDisplayWatch::Watch(const FrameObjects& level) {
    for (session::travel::MiniMap* map : ComponentsOf<session::travel::MiniMap>(level))
        if (std::none_of(_maps.begin(), _maps.end(),
                         [map](const Followed& seen) { return seen.map.Get() == map; }))
            _maps.push_back(Followed{Ref<session::travel::MiniMap>(map), false, false, 0, Vector3()});
    // Records of destroyed minimaps go before the loop below, which dereferences each one.
    std::erase_if(_maps, [](const Followed& seen) { return !seen.map; });
    for (Followed& seen : _maps) {
        session::travel::MiniMap& map = *seen.map;
        RectTransform* image = map.Map();
        // A skipped map keeps its record untouched, so its first line waits until it has an image
        // and follows.
        if (!image || !map.FollowsHero()) continue;
        const Vector3 at = image->GetTransform().LocalPosition();
        if (!seen.following) {
            seen.following = true;
            seen.last = at;
            Tell("the minimap " + map.GetGameObject().Name() + " follows the hero over " +
                 map.LocationAnchor()->GetGameObject().Name() + ", its map at " + MapPlace(at));
            continue;
        }
        // The distance is squared: 1e-8 stands for a move of 0.0001 units, so smaller jitter
        // counts as rest.
        const bool moved = (at - seen.last).SqrMagnitude() > 1e-8f;
        seen.last = at;
        if (moved) {
            seen.moving = true;
            seen.still = 0;
            continue;
        }
        // Moving is set by a move and dropped here, so each stop gives one line, on the 30th
        // unmoved frame in a row.
        if (!seen.moving || ++seen.still < kRestFrames) continue;
        seen.moving = false;
        const session::Location* location = session::Location::Instance();
        const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        Tell("the minimap's map comes to rest at " + MapPlace(at) +
             (hero ? " under the hero marker, the hero at " + Place(hero->GetTransform().Position())
                   : std::string()));
    }
}

void MapDisplayWatch::Clear() {
    _maps.clear();
}

}  // namespace wf::tools
