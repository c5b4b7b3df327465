/*
 * Tells the water's tip, the boarding button, boarding, sailing, landing and swimming. The tip,
 * boarding and landing come from events connected when an object first appears; the button, the
 * boat's place and the swimming are polled each call. Boarding and the sailing report share one
 * next-report time, which holds the reports to whole seconds.
 */
#include "tools/wrenfall/BoatWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "caves/worldbuttons/WorldButtons.h"
#include "economy/boat/PlayerBoat.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/world/Water.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"

namespace wf::tools {

namespace {

// Water, triggers and boats share one list, so the component is compared as a plain Object.
template <class T>
bool Followed(const std::vector<Ref<Object>>& followed, T* component) {
    return std::any_of(followed.begin(), followed.end(),
                       [&](const Ref<Object>& f) { return f.Get() == static_cast<Object*>(component); });
}

}  // namespace

void BoatWatch::Clear() {
    _connections.clear();
    _followed.clear();
    _zones.clear();
    _boats.clear();
    _swimming = false;
    _nextBoatReport = 0;
}

void BoatWatch::Watch(const FrameObjects& appeared) {
    // The loops below use zones and boats unchecked, so those that are gone have to leave the
    // lists first.
    std::erase_if(_followed, [](const Ref<Object>& f) { return !f; });
    std::erase_if(_zones, [](const Zone& z) { return !z.trigger; });
    std::erase_if(_boats, [](const Ref<economy::PlayerBoat>& b) { return !b; });

    for (session::Water* water : ComponentsOf<session::Water>(appeared)) {
        if (Followed(_followed, water)) continue;
        _followed.emplace_back(water);
        _connections.push_back(water->TipChanged.Connect([](bool shown) {
            Tell(shown ? "the water is closed: the tip shows the SwimmingTool"
                       : "the SwimmingTool tip hides");
        }));
    }
    for (economy::BoatEnterTrigger* trigger : ComponentsOf<economy::BoatEnterTrigger>(appeared)) {
        if (Followed(_followed, trigger)) continue;
        _followed.emplace_back(trigger);
        // Starts from the button's present state: one already showing now is told only when it
        // hides.
        _zones.push_back({Ref<economy::BoatEnterTrigger>(trigger), trigger->ButtonShown()});
    }
    for (economy::PlayerBoat* boat : ComponentsOf<economy::PlayerBoat>(appeared)) {
        if (Followed(_followed, boat)) continue;
        _followed.emplace_back(boat);
        _boats.emplace_back(boat);
        Ref<economy::PlayerBoat> self(boat);
        // Captures this to set the report time, so the connection must not outlive the watch; it
        // is kept in _connections. The boat is held as a Ref and checked, since it may be gone
        // when the event comes.
        _connections.push_back(boat->PlayerGotOnBoat.Connect([this, self] {
            if (self) Tell("the hero boards the boat at " + Place(self->Position()));
            // Boarding at 12.3 s puts the first sailing report at 13 s or the first frame after
            // it.
            _nextBoatReport = std::floor(Time::RealtimeSinceStartup()) + 1;
        }));
        _connections.push_back(boat->PlayerGotOffBoat.Connect([self](Vector3 landing) {
            Tell("the hero steps ashore at " + Place(landing) +
                 (self ? ", the boat at " + Place(self->Position()) : std::string()));
        }));
    }

    for (Zone& zone : _zones) {
        const bool shown = zone.trigger->ButtonShown();
        if (shown != zone.buttonShown) {
            // The world button floats over the point its zone gave it.
            const auto* button = CachedCast<const caves::GetOnBoatButton>(zone.trigger->ShownButton());
            // Without a button of this type or an anchor, the line leaves out the place.
            const Transform* anchor = button ? button->Anchor() : nullptr;
            Tell(!shown   ? std::string("the boarding button hides")
                 : anchor ? "the boarding button shows over " + anchor->GetGameObject().Name()
                          : std::string("the boarding button shows"));
        }
        zone.buttonShown = shown;
    }
    const double now = Time::RealtimeSinceStartup();
    for (const Ref<economy::PlayerBoat>& boat : _boats) {
        // A boat without a rider is not reported and leaves the report time as it is.
        if (!boat->Rider() || now < _nextBoatReport) continue;
        Tell(Format(CultureInfo::Invariant(), "the boat sails at {0}, speed {1:0.00}",
                    Place(boat->Position()), boat->CurrentSpeed()));
        // Rounding down first keeps late frames from adding up: a report at 13.02 s sets the next
        // to 14 s, not 14.02 s.
        _nextBoatReport = std::floor(now) + 1;
    }
    // No location or no hero counts as not swimming.
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    const bool swimming = hero && hero->FisherState();
    if (swimming != _swimming) Tell(swimming ? "the hero swims" : "the hero walks on land again");
    _swimming = swimming;
}

}  // namespace wf::tools
