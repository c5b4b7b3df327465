#pragma once
// What the player sees of the island's locked zones during a play: the emitters a zone keeps out of the
// workers' reach while it is locked, and the zone going free once its condition is met.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::creatures {
class IslandObjectsSet;
}  // namespace wf::creatures

namespace wf::tools {

class ZoneLockWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    Ref<creatures::IslandObjectsSet> _set;
    // Per zone set of the island, in its order: the locked emitters last told.
    std::vector<std::string> _told;
};

}  // namespace wf::tools
