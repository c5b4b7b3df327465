#pragma once
// Old mission records were keyed "<level id>_<three-digit level number>_<mission id>"; the migrations
// move their tracked flag onto the record of the plain mission id.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "storage/save/MissionRecord.h"

namespace wf::storage {

class MissionsMigrationHelper {
public:
    MissionsMigrationHelper() = delete;

    // Every key that parses as an old tracking key of a known level (the designer settings' level names)
    // is removed; when its record was tracked, the record of its mission id (made when missing, one for
    // all keys of the same mission) becomes tracked. Other keys stay.
    static void MergeTrackingData(std::map<std::string, MissionData>& missions);
    static void MergeTrackingData(std::map<std::string, MissionData>& missions,
                                  const std::set<std::string, std::less<>>& knownLevels);

    // Splits "<level id>_<ddd>_<mission id>" at the last underscore, three digits and underscore. The
    // outputs start empty and 0; false unless both ids are non-empty.
    static bool TryParseTrackingId(std::string_view value, std::string& levelId, int& levelNumber,
                                   std::string& missionId);
    // A cheap first test: an underscore with another one after it.
    static bool FastCheckForTrackingId(std::string_view id);
};

}  // namespace wf::storage
