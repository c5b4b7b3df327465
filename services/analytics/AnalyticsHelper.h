#pragma once
// The game's analytics vocabulary: one operation per happening, each turned into one call of the
// publisher kit at the moment its caller reports it. Main thread.

#include <string>

#include "settings/MissionTypes.h"

namespace wf::services {

class AnalyticsHelper {
public:
    // The save's level index changed. Sends nothing.
    static void LevelUp() {}
    // An upgrade level was added to a skill upgrade type: "skill_upgrade" with the type's position in the
    // upgrade screen list, 0, the type's name and the game context. The level is not sent.
    static void SkillUpgrade(settings::UpgradeType upgradeType, int upgradeLevel);
    // The same for every other upgrade type: "construction_upgrade".
    static void ConstructionUpgrade(settings::UpgradeType upgradeType, int upgradeLevel);
    // The current location changed to a location other than "Level" / away from one.
    static void TrackExtraLevelStarted(const std::string& tag);
    static void TrackExtraLevelCompleted(const std::string& tag);
    // A mission was completed for the first time: the kit's tutorial funnel "tutorial_quests".
    static void TrackTutorialQuest(const std::string& id);
    // A blueprint product was bought the first time: the kit's item tracking with the id.
    static void TrackItem(const std::string& id);
};

}  // namespace wf::services
