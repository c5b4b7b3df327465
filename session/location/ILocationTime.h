#pragma once
// What the level controller hands to the dungeon selection's part beside it: the end of a visit (the hero
// fell, or the level went away), which stamps a tracked dungeon's last visit, and the record of how the
// dungeon now played was chosen, for the raid's analytics context. The caves implement it on the
// component beside every level's controller; a level without one keeps no dates and reports an empty
// choice.

#include <string>

#include "storage/save/AnalyticsContexts.h"

namespace wf::session {

class ILocationTime {
public:
    virtual ~ILocationTime() = default;
    virtual void OnLocationExit(const std::string& sceneName) = 0;
    virtual storage::DungeonSelectionAnalyticsData DungeonSelectionData() const = 0;
};

}  // namespace wf::session
