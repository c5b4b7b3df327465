#pragma once
// The data side of choosing a dungeon: the lock window each arena level gets from its visits (the count of
// entries within a day of the last exit, the date of that exit), the look of each dungeon (name key,
// scenery template, preview picture, enemy icons with their mission-target marks) and the record that
// carries one dungeon to the carousel. DungeonDataProvider and DungeonVisitCounter sit on the selection
// screen; LocationTime sits beside every level's controller and stamps the exit of a tracked dungeon.
// Every time is read from the game's trusted clock (ResourceMineContainer::GameClockNow: the server's time
// when the run has a server), never the device's, so moving the device clock lifts no lock. Main thread
// only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "session/location/ILocationTime.h"
#include "settings/MissionTypes.h"

namespace wf::settings {
class ArenaSkipTimeSettings;
struct ArenaLevel;
}  // namespace wf::settings

namespace wf::caves {

struct DungeonConstants {
    // The arena name of the carousel's random entry, and the scenery of an arena without its own.
    static constexpr const char* RandomDungeonName = "randomDungeon";
};

// One entry of the carousel.
struct DungeonPreviewModel {
    DungeonPreviewModel() = default;
    DungeonPreviewModel(std::string dungeonNameKey, std::shared_ptr<Sprite> settingPreview,
                        std::vector<std::shared_ptr<Sprite>> possibleEnemies, DateTime blockTime,
                        DateTime unblockTime, std::string arenaName, std::vector<bool> enemyQuestTargetState)
        : EnemyQuestTargetState(std::move(enemyQuestTargetState)),
          DungeonNameKey(std::move(dungeonNameKey)),
          SettingPreview(std::move(settingPreview)),
          PossibleEnemies(std::move(possibleEnemies)),
          BlockTime(blockTime),
          UnblockTime(unblockTime),
          ArenaName(std::move(arenaName)) {}

    // Flag i: enemy icon i is a target of the current mission or quest.
    std::vector<bool> EnemyQuestTargetState;
    std::string DungeonNameKey;
    std::shared_ptr<Sprite> SettingPreview;
    // In enemy-set order; an entry may be none (its icon stays hidden).
    std::vector<std::shared_ptr<Sprite>> PossibleEnemies;
    // The lock window: from the last exit until the unblock time (locked while that lies ahead).
    DateTime BlockTime;
    DateTime UnblockTime;
    std::string ArenaName;
};

// ---- the cooldown rules ----

// The end of the lock that began at blockTime for an arena entered `visits` times in a row: the start
// cooldown alone for one visit or none; else the start plus the manual entry of the streak (the last one
// repeating), or without a manual list one increment per extra visit, at most _maxSteps of them.
DateTime UnblockTimeOf(DateTime blockTime, int visits, const settings::ArenaSkipTimeSettings& timing);
// The visit count after an entry at `now`: one more while less than a whole day passed since the last
// exit (a clock set back counts as no time), else 1 again.
int NextVisitCount(int count, DateTime lastExit, DateTime now);

// ---- components ----

class DungeonVisitCounter : public Component {
public:
    int GetVisitCount(const std::string& sceneName) const;
    // Counts one entry into the arena (the save's count, against the save's last exit).
    void AddVisit(const std::string& sceneName);

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(DungeonVisitCounter)
};

class DungeonDataProvider : public Component {
public:
    static constexpr const char* kMissingSpriteMessage = "Not found sprite for {0}";

    DateTime GetBlockTime(const std::string& arenaLevelSceneName) const;
    DateTime GetUnblockTime(const std::string& arenaLevelSceneName) const;
    // The template named by the level's _settingPreview ("randomDungeon" for an unlisted level); none
    // when no template has that name.
    GameObject* GetSettingTemplateForArena(const std::string& arenaLevelSceneName) const;
    std::shared_ptr<Sprite> GetPreviewSprite(const std::string& arenaLevelSceneName) const;
    // The icons of the arena's enemy set, bosses left out; a type without an icon is logged and gives none.
    std::vector<std::shared_ptr<Sprite>> GetPreviewsByArenaName(const std::string& arenaName) const;
    // Parallel to the icons: the enemy is the current quest's kill target or the current mission kills in
    // this arena.
    std::vector<bool> GetEnemyMissionTargetState(const std::string& arenaName) const;
    static bool GetQuestMissionState(settings::AIEnemyType enemyType);
    static bool GetMissionState(const std::string& arenaName);

    const std::string& RandomDungeonNameKey() const { return _randomDungeonNameKey; }
    const std::shared_ptr<Sprite>& RandomEnemyPreview() const { return _randomEnemyPreview; }
    const std::shared_ptr<Sprite>& RandomPreviewSprite() const { return _randomPreviewSprite; }
    DungeonVisitCounter* VisitCounter() const { return _visitCounter.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<GameObject>> _settingTemplates;
    std::vector<std::shared_ptr<Sprite>> _settingsPreviewAtlas;
    std::vector<std::shared_ptr<Sprite>> _enemyPreviewAtlas;
    Ref<DungeonVisitCounter> _visitCounter;
    std::string _randomDungeonNameKey;
    std::shared_ptr<Sprite> _randomEnemyPreview;
    std::shared_ptr<Sprite> _randomPreviewSprite;

public:
    WF_SERIALIZABLE(DungeonDataProvider, WF_FIELD(_settingTemplates), WF_FIELD(_settingsPreviewAtlas),
                    WF_FIELD(_enemyPreviewAtlas), WF_FIELD(_visitCounter), WF_FIELD(_randomDungeonNameKey),
                    WF_FIELD(_randomEnemyPreview), WF_FIELD(_randomPreviewSprite))
};

// Beside the level controller: the exit of a tracked arena stamps its last visit while dungeon selection
// is on; the controller also reads the last dungeon choice here for the raid's analytics.
class LocationTime : public Component, public session::ILocationTime {
public:
    void OnLocationExit(const std::string& sceneName) override;
    storage::DungeonSelectionAnalyticsData DungeonSelectionData() const override;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The settings' arena level list, read when the component wakes; null before.
    const std::vector<settings::ArenaLevel>* _locationsToTrack = nullptr;

public:
    WF_SERIALIZABLE(LocationTime)
};

}  // namespace wf::caves
