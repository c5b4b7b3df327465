#pragma once
// Entering a chosen dungeon and keeping, for the analytics of the run that follows, how it was chosen.
// DungeonSelector (on the selection screen) counts the visit first, so that the cooldown rule sees the
// streak, then makes the arena the current level and restarts the game on it with the raid splash.
// DungeonSelectionAnalytics holds the last choice of this run of the application (never saved): whether the
// wait was paid for, its seconds and price, whether the random entry was picked, and the island's mission,
// quest and quest sequence at that moment. Main thread only.

#include <memory>
#include <string>

#include "caves/dungeons/DungeonData.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/manager/GameSession.h"
#include "settings/SettingsEnums.h"
#include "storage/save/AnalyticsContexts.h"

namespace wf::caves {

class DungeonSelectionAnalytics {
public:
    // The last choice; all zero and empty until the first UpdateData.
    static const storage::DungeonSelectionAnalyticsData& Data();
    // Overwrites the record, taking the island's current mission and quest now.
    static void UpdateData(bool isSkipped, float skipTime, float skipPrice, bool isRandom);
    // The id of the quest sequence holding the quest; empty for an empty id or an unknown quest.
    static std::string GetQuestSequenceOfQuest(const std::string& questId);
    // "Skip: 1, SkipTime: 12.5, SkipPrice: 3, IsRandom: 0, ActiveHubMission: …, …", for the log.
    static std::string ToString(const storage::DungeonSelectionAnalyticsData& data);
};

// The level change a dungeon entry makes. The game manager's is used unless another is given.
class IDungeonLevelLoader {
public:
    virtual ~IDungeonLevelLoader() = default;
    virtual void SetCurrentLevelName(const std::string& levelName) = 0;
    virtual void RestartLevel(const session::GameSession::Parameters& parameters) = 0;
};

class DungeonSelector : public Component {
public:
    // Counts the visit, then enters.
    void LoadDungeonByName(const std::string& arenaName);
    // Makes the arena the current level and restarts on it in the selector's enemy level mode.
    void EnterDungeon(const std::string& arenaName);

    settings::EnemyLevelMode EnemyLevelMode() const { return _enemyLevelMode; }
    void SetLevelLoader(std::shared_ptr<IDungeonLevelLoader> loader) { _levelLoader = std::move(loader); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::EnemyLevelMode _enemyLevelMode = settings::EnemyLevelMode::Default;
    Ref<DungeonVisitCounter> _visitCounter;
    std::shared_ptr<IDungeonLevelLoader> _levelLoader;

public:
    WF_SERIALIZABLE(DungeonSelector, WF_FIELD(_enemyLevelMode), WF_FIELD(_visitCounter))
};

}  // namespace wf::caves
