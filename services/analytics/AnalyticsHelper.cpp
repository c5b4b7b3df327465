#include "services/analytics/AnalyticsHelper.h"

#include <string>

#include "engine/serialization/Enum.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"

namespace wf::services {

namespace {

// The enumeration member's name; a value without a member prints as its number.
template <class E>
std::string TypeName(E value) {
    auto name = ser::EnumNames<E>().NameOf(value);
    return name ? std::string(*name) : std::to_string(static_cast<std::int64_t>(value));
}

void TrackUpgrade(const char* eventName, settings::UpgradeType upgradeType) {
    const auto settings = settings::GameSettings::Instance();
    const int position = settings ? settings->UpgradeTypePosition(upgradeType) : -1;
    // The game context comes with the save's analytics contexts; until they exist it is sent empty.
    platform::CorvKit::TrackEvent(eventName, {{"eventParam1", std::int64_t{position}},
                                              {"eventParam2", std::int64_t{0}},
                                              {"eventParam3", TypeName(upgradeType)},
                                              {"eventParam4", std::string()}});
}

}  // namespace

void AnalyticsHelper::SkillUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("skill_upgrade", upgradeType);
}

void AnalyticsHelper::ConstructionUpgrade(settings::UpgradeType upgradeType, int) {
    TrackUpgrade("construction_upgrade", upgradeType);
}

void AnalyticsHelper::TrackExtraLevelStarted(const std::string& tag) { platform::CorvKit::TrackLevelExtraStarted(tag); }

void AnalyticsHelper::TrackExtraLevelCompleted(const std::string& tag) {
    platform::CorvKit::TrackLevelExtraCompleted(tag, 0);
}

void AnalyticsHelper::TrackTutorialQuest(const std::string& id) {
    platform::CorvKit::TrackTutorialStep("tutorial_quests", id);
}

void AnalyticsHelper::TrackItem(const std::string& id) { platform::CorvKit::TrackItem(id); }

}  // namespace wf::services
