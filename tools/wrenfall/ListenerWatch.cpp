/*
 * Tells which listener the level is heard from and, while a listener on the hero's side is in use,
 * where hero and listener face after each turn. Watch keeps the controllers it has seen, works out
 * the current source from them and the sound manager, and tells it when it changes. It then counts
 * the frames the hero's facing holds, so a turn is told once, after it ends.
 */
#include "tools/wrenfall/ListenerWatch.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "services/audio/SoundManager.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "session/player/PlayerListenerController.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// A turn settles once the hero has kept its facing this many frames.
constexpr int kSettledFrames = 30;

std::string Direction(Vector3 v) {
    // Parts that would round to 0.00 become plain zero, so -0.003 does not print with a minus
    // sign.
    const auto hundredths = [](float value) { return std::abs(value) < 0.005f ? 0.0f : value; };
    return Format(CultureInfo::Invariant(), "({0:0.00}, {1:0.00}, {2:0.00})", hundredths(v.x),
                  hundredths(v.y), hundredths(v.z));
}

}  // namespace

void ListenerWatch::Watch(const FrameObjects& level) {
    for (session::PlayerListenerController* controller :
         ComponentsOf<session::PlayerListenerController>(level))
        if (std::none_of(_controllers.begin(), _controllers.end(),
                         [controller](const auto& seen) { return seen.Get() == controller; }))
            _controllers.emplace_back(controller);
    std::erase_if(_controllers, [](const auto& seen) { return !seen; });

    const services::SoundManager* sound = services::SoundManager::Instance();
    const AudioListener* own = sound ? sound->Listener() : nullptr;
    const session::PlayerListenerController* taking = nullptr;
    // If several controllers are enabled, the last one in the list is taken.
    for (const auto& controller : _controllers)
        if (controller->IsActiveAndEnabled()) taking = controller.Get();

    std::string heardFrom;
    // The sound manager's listener comes first: while it is enabled, an enabled controller does
    // not change the source told.
    if (own && own->IsActiveAndEnabled())
        heardFrom = "the sound manager's own listener";
    else if (taking && taking->GetComponent<AudioListener>())
        heardFrom = "the listener " + taking->GetGameObject().Name() + " on the hero's side";
    else
        heardFrom = "no listener";
    if (!_heardFrom || *_heardFrom != heardFrom) {
        // The first look only tells a listener other than the sound manager's, which every level starts with.
        if (_heardFrom || heardFrom != "the sound manager's own listener")
            Tell("the level is heard from " + heardFrom);
        _heardFrom = heardFrom;
    }

    if (!taking) return;
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) return;
    const Vector3 facing = hero->GetTransform().Forward();
    // The limit is a change of 0.001 in length. _facing is replaced only when it is passed, so a
    // very slow turn still adds up and restarts the count.
    if ((facing - _facing).SqrMagnitude() > 1e-6f) {
        _facing = facing;
        _still = 0;
        return;
    }
    // Equality lets only the thirtieth still frame through; later frames of the same stand stop
    // here.
    if (++_still != kSettledFrames) return;
    // A hero who turns away and comes back to within 0.01 of the told facing is not told again.
    if (_toldFacing && (*_toldFacing - facing).SqrMagnitude() <= 1e-4f) return;
    _toldFacing = facing;
    Tell("the hero faces " + Direction(facing) + "; the listener " + taking->GetGameObject().Name() +
         " on its side faces " + Direction(taking->GetTransform().Forward()));
}

// With the told values gone, the next Watch reports the source as a first look, and a hero
// standing still is told again after thirty frames.
void ListenerWatch::Clear() {
    _controllers.clear();
    _heardFrom.reset();
    _toldFacing.reset();
    _still = 0;
}

}  // namespace wf::tools
