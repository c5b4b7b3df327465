#pragma once
// A marker of a teleport map that shows by the level's built places. The markers belong to the quest
// layer above; the teleport screen's maps reach them through this.

#include <map>
#include <string>

namespace wf::economy {
class UnlockableByResource;
}

namespace wf::session::travel {

class ITeleportMapMarker {
public:
    virtual ~ITeleportMapMarker() = default;
    // The places by their product id.
    virtual void Initialize(const std::map<std::string, economy::UnlockableByResource*>& places) = 0;
};

}  // namespace wf::session::travel
