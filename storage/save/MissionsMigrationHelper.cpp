/*
 * Moves tracked flags from old composite mission keys to plain mission ids, editing the caller's
 * map in place. The one-argument merge gathers level names from the loaded settings and hands them
 * to the two-argument one, which parses each key, notes what to remove or create, and changes the
 * set of keys only after its walk. Running it again on a migrated map finds nothing more to move
 * for the same levels.
 */
#include "storage/save/MissionsMigrationHelper.h"

#include <cctype>
#include <unordered_map>
#include <vector>

#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::storage {

void MissionsMigrationHelper::MergeTrackingData(std::map<std::string, MissionData>& missions) {
    std::set<std::string, std::less<>> knownLevels;
    if (const auto* settings = settings::GameSettings::NullableInstance()) {
        for (const std::string& level : settings->EnumerateLevelNames()) knownLevels.insert(level);
    } else {
        // Without level names no key can be told to be an old one, so the map stays untouched.
        Debug::LogError("Missions tracking migration skipped: the game settings are not loaded.");
        return;
    }
    MergeTrackingData(missions, knownLevels);
}

void MissionsMigrationHelper::MergeTrackingData(std::map<std::string, MissionData>& missions,
                                                const std::set<std::string, std::less<>>& knownLevels) {
    // Erasing inside the range-for would invalidate its iterator, and inserting could make it
    // visit new records; both wait here until the walk ends.
    std::vector<std::string> toRemove;
    std::unordered_map<std::string, MissionData> created;
    created.reserve(100);
    for (auto& [key, record] : missions) {
        std::string levelId, missionId;
        int levelNumber = 0;
        if (!TryParseTrackingId(key, levelId, levelNumber, missionId)) continue;
        if (!knownLevels.contains(levelId)) continue;
        // Only the tracked flag carries over; an untracked old record never clears its mission's
        // flag.
        if (record.Tracked()) {
            MissionData* target = nullptr;
            if (auto it = missions.find(missionId); it != missions.end())
                target = &it->second;
            else
                target = &created[missionId];
            target->SetTracked(true);
        }
        toRemove.push_back(key);
    }
    for (const std::string& key : toRemove) missions.erase(key);
    // These ids were absent during the walk, so this adds records and overwrites none.
    for (auto& [id, record] : created) missions[id] = record;
}

bool MissionsMigrationHelper::FastCheckForTrackingId(std::string_view id) {
    const auto first = id.find('_');
    return first != std::string_view::npos && id.find('_', first + 1) != std::string_view::npos;
}

bool MissionsMigrationHelper::TryParseTrackingId(std::string_view value, std::string& levelId,
                                                 int& levelNumber, std::string& missionId) {
    levelId.clear();
    levelNumber = 0;
    missionId.clear();
    if (!FastCheckForTrackingId(value)) return false;
    // Greedy level id: the last "_ddd_" in the value splits it.
    for (std::size_t at = value.size(); at-- > 0;) {
        // The bounds test must precede the read at at + 4.
        if (value[at] != '_' || at + 4 >= value.size() || value[at + 4] != '_') continue;
        const std::string_view digits = value.substr(at + 1, 3);
        bool allDigits = true;
        // The cast matters: isdigit is undefined for negative char values.
        for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
        if (!allDigits) continue;
        // "forest_2_012_hunt" splits at index 8 into "forest_2", 12 and "hunt".
        const std::string_view level = value.substr(0, at);
        const std::string_view mission = value.substr(at + 5);
        if (level.empty() || mission.empty()) return false;
        levelId = std::string(level);
        levelNumber = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
        missionId = std::string(mission);
        return true;
    }
    return false;
}

}  // namespace wf::storage
