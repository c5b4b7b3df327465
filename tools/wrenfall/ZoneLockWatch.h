#pragma once
// What the player sees of the island's locked zones during a play: the emitters a zone keeps out of the
// workers' reach while it is locked, and the zone going free once its condition is met.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::creatures {
class IslandObjectsSet;
}  // namespace wf::creatures

namespace wf::tools {

class ZoneLockWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    Ref<creatures::IslandObjectsSet> _set;
    // Per zone set of the island, in its order: the locked emitters last told.
    std::vector<std::string> _told;
    // Per zone set: its locked emitters as last seen, each with its name, place (the bits of its x and z)
    // and its words.
    struct LockedEmitter {
        std::string name;
        std::uint32_t x = 0;
        std::uint32_t z = 0;
        std::string text;
    };
    std::vector<std::vector<LockedEmitter>> _locked;
};

}  // namespace wf::tools
