/*
 * Keeps a list of the raid ships seen so far and tells a line when one is first found and again
 * when its arriving state flips. New ships join the list before the states are compared, so both
 * can happen in one call.
 */
#include "tools/wrenfall/RaidShipWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/Transform.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "travel/RaidHubShipMarker.h"
#include "travel/ShipGate.h"

namespace wf::tools {

namespace {

// Where the ship's model is (the gate's own place when it has none).
std::string Place(const session::travel::ShipGate& gate) {
    const Transform* mesh = gate.Mesh();
    const Vector3 at = mesh ? mesh->Position() : gate.GetTransform().Position();
    // Height is left out: a ship at (12.5, 3, -4) reads "(12.50, -4.00)".
    return Format(CultureInfo::Invariant(), "({0:0.00}, {1:0.00})", at.x, at.z);
}

}  // namespace

void RaidShipWatch::Watch(const FrameObjects& appeared) {
    using session::travel::ShipGate;
    for (ShipGate* gate : ComponentsOf<ShipGate>(appeared)) {
        if (!gate->IsRaidShip()) continue;
        if (std::any_of(_ships.begin(), _ships.end(), [&](const Ship& s) { return s.gate.Get() == gate; }))
            continue;
        // Stored as not arriving, so a ship already sailing in when found is told as coming in by
        // the loop below.
        _ships.push_back({Ref<ShipGate>(gate), false});
        const bool marked = gate->GetComponent<session::travel::RaidHubShipMarker>() != nullptr;
        Tell("the raid ship " + gate->GetGameObject().Name() + " is at the shore" +
             (marked ? ", marked as the hub's ship" : ""));
    }
    // Destroyed ships must go first, since the loop below uses its gates without a null check.
    std::erase_if(_ships, [](const Ship& s) { return !s.gate; });
    for (Ship& ship : _ships) {
        const ShipGate* gate = ship.gate.Get();
        const bool arriving = gate->IsArriving();
        if (arriving && !ship.arriving)
            Tell("the raid ship " + gate->GetGameObject().Name() + " is coming in from " + Place(*gate));
        else if (!arriving && ship.arriving)
            Tell("the raid ship " + gate->GetGameObject().Name() + " lies in at " + Place(*gate));
        ship.arriving = arriving;
    }
}

}  // namespace wf::tools
