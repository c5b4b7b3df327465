/*
 * Records how the last dungeon was chosen and turns a chosen arena name into a level change. One
 * record, kept in a function's static, is overwritten as a whole by UpdateData and read through
 * Data. The selection screen calls UpdateData before LoadDungeonByName, so the record already
 * describes the new choice when the restart begins.
 */
#include "caves/dungeons/DungeonSelectionAnalytics.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/QuestMissionsManager.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"

namespace wf::caves {

namespace {

// Built on the first call and kept until the program ends, so a reference handed out by Data stays
// valid and shows later updates.
storage::DungeonSelectionAnalyticsData& Record() {
    static storage::DungeonSelectionAnalyticsData data;
    return data;
}

// Looks the game manager up on each call instead of keeping a pointer; with no manager both calls
// do nothing.
class GameManagerLevelLoader final : public IDungeonLevelLoader {
public:
    void SetCurrentLevelName(const std::string& levelName) override {
        if (session::GameManager* manager = session::GameManager::Instance())
            manager->SetCurrentLevelName(levelName);
    }
    void RestartLevel(const session::GameSession::Parameters& parameters) override {
        if (session::GameManager* manager = session::GameManager::Instance())
            manager->RestartLevel(parameters);
    }
};

}  // namespace

const storage::DungeonSelectionAnalyticsData& DungeonSelectionAnalytics::Data() {
    return Record();
}

void DungeonSelectionAnalytics::UpdateData(bool isSkipped, float skipTime, float skipPrice, bool isRandom) {
    storage::DungeonSelectionAnalyticsData& data = Record();
    data.Skip = isSkipped ? 1 : 0;
    data.SkipTime = skipTime;
    data.SkipPrice = skipPrice;
    data.IsRandom = isRandom ? 1 : 0;
    const missions::MissionsManager* missionsManager = missions::MissionsManager::Instance();
    const missions::Mission* mission = missionsManager ? missionsManager->CurrentMission() : nullptr;
    // With no manager or no current mission the id is emptied, so the previous choice's id doesn't
    // linger.
    data.ActiveHubMission = mission ? mission->Id() : std::string();
    const missions::QuestMissionsManager* quests = missions::QuestMissionsManager::Instance();
    const missions::QuestMission* quest = quests ? quests->CurrentQuest() : nullptr;
    data.ActiveHubQuest = quest ? quest->Descriptor().Id() : std::string();
    // Reads the quest id stored just above, so it has to come after that line.
    data.ActiveHubQuestSequence = GetQuestSequenceOfQuest(data.ActiveHubQuest);
}

std::string DungeonSelectionAnalytics::GetQuestSequenceOfQuest(const std::string& questId) {
    if (questId.empty()) return {};
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::QuestSequenceDescriptor* sequence =
        settings ? settings->GetQuestSequenceOfQuest(questId) : nullptr;
    return sequence ? sequence->Id() : std::string();
}

std::string DungeonSelectionAnalytics::ToString(const storage::DungeonSelectionAnalyticsData& data) {
    return Format(
        "Skip: {0}, SkipTime: {1}, SkipPrice: {2}, IsRandom: {3}, ActiveHubMission: {4}, ActiveHubQuest: "
        "{5}, "
        "ActiveHubQuestSequence: {6}",
        data.Skip, data.SkipTime, data.SkipPrice, data.IsRandom, data.ActiveHubMission, data.ActiveHubQuest,
        data.ActiveHubQuestSequence);
}

void DungeonSelector::LoadDungeonByName(const std::string& arenaName) {
    // Without a counter the arena is still entered, but its streak doesn't grow.
    if (_visitCounter) _visitCounter->AddVisit(arenaName);
    EnterDungeon(arenaName);
}

void DungeonSelector::EnterDungeon(const std::string& arenaName) {
    // The default is made only when no loader was set by the first entry.
    if (!_levelLoader) _levelLoader = std::make_shared<GameManagerLevelLoader>();
    // The parameters below carry no arena name, so the name has to be set before the restart.
    _levelLoader->SetCurrentLevelName(arenaName);
    session::GameSession::Parameters parameters;
    parameters.EnemyLevelMode = _enemyLevelMode;
    parameters.TransitionStyle = ui::SplashTransition::ViewStyle::Raid;
    parameters.GoToLevelIfNotDownloaded = false;
    _levelLoader->RestartLevel(parameters);
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::DungeonSelector, "DungeonSelector");
