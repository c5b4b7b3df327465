#pragma once
// Pets during a play: the pet screen's offer, a rental that starts (the pet and its seconds), the hero
// getting on a pet (its pose, speed and the outfit the hero wears) or off it, a rental that runs out (the
// cooldown that starts) and the pet that is back at its spawn point after a rental, asleep or awake. Waiting
// pets are not told until a rental has been seen, so plays that never take one print nothing of pets.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "storage/save/CharacterPetSpawnPointId.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::equipment {
class CharacterPetSpawnPoint;
}

namespace wf::tools {

class PetWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    std::vector<EventConnection> _connections;
    storage::CharacterPetSpawnPointId _ridden;
    bool _heroSeen = false;
    Ref<Object> _hero;
    Ref<Object> _screen;
    Ref<Object> _vipScreen;
    bool _rentalSeen = false;
    // The spawn points and whether each showed a pet when last seen.
    std::vector<std::pair<Ref<Object>, bool>> _points;
};

}  // namespace wf::tools
