/*
 * Works out when a dungeon opens again after a visit, and gathers the scenery, pictures, enemy
 * icons and target marks shown for it. Leaving a tracked scene stores the exit time in the arena
 * save group; that time is the block time, and the visit count stretches the cooldown added to it.
 * The visit counter reads the same stored exit time to decide whether a streak goes on, so a visit
 * has to be counted before its own exit overwrites that time. Lookups go through the game settings
 * by scene or arena name and yield null, zero or an empty list when something is absent.
 */
#include "caves/dungeons/DungeonData.h"

#include <algorithm>

#include "app/core/EnumUtils.h"
#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/QuestMissionsManager.h"
#include "settings/ArenaSettings.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::caves {

namespace {

std::shared_ptr<storage::SaveArenaMembers> Arenas() {
    return storage::SaveGroup<storage::SaveArenaMembers>();
}

// The result points into the settings' own list, so callers must not keep it beyond the life of
// that list. Null means either no settings or no level with this scene name.
const settings::ArenaLevel* FindLevel(const std::string& sceneName) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return nullptr;
    for (const settings::ArenaLevel& level : settings->ArenaLevelList())
        if (level._sceneName == sceneName) return &level;
    return nullptr;
}

const settings::ArenaEmemySet* FindEnemySet(const std::string& arenaName) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return nullptr;
    for (const settings::ArenaEmemySet& set : settings->ArenaEnemySets())
        if (set.Name() == arenaName) return &set;
    return nullptr;
}

// Empty atlas slots are skipped, and the first sprite with the name wins.
std::shared_ptr<Sprite> FindSprite(const std::vector<std::shared_ptr<Sprite>>& atlas,
                                   const std::string& name) {
    for (const std::shared_ptr<Sprite>& sprite : atlas)
        if (sprite && sprite->Name() == name) return sprite;
    return nullptr;
}

}  // namespace

// ---- the rules ----

DateTime UnblockTimeOf(DateTime blockTime, int visits, const settings::ArenaSkipTimeSettings& timing) {
    // The base cooldown applies at any visit count; the streak only adds to it.
    const DateTime start = blockTime.AddSeconds(timing.StartCooldown());
    if (visits <= 1) return start;
    const int streak = visits - 1;
    const std::vector<int>& manual = timing.ManualTimeProgression();
    if (manual.empty()) {
        // With a start cooldown of 60, an increment of 30 and at most 3 steps, the sixth visit has
        // a streak of 5, capped to 3 steps: 60 + 90 = 150 seconds after the block time. The outer
        // max keeps a negative step limit from shortening the cooldown.
        const int steps = std::max(0, std::min(streak, timing.MaxSteps()));
        return start.AddSeconds(static_cast<double>(timing.CooldownIncrement()) * steps);
    }
    // Streaks past the end of the table stay on its last entry. With {10, 20, 40}, visit 3 has
    // streak 2 and index 1, visit 9 has streak 8 and index 2. The streak is at least 1 and the
    // table is not empty here, so the subtraction cannot wrap.
    const std::size_t index = static_cast<std::size_t>(std::min<std::size_t>(streak, manual.size())) - 1;
    // An entry is the whole extra time for its streak, not an amount to sum with the entries
    // before it.
    return start.AddSeconds(manual[index]);
}

int NextVisitCount(int count, DateTime lastExit, DateTime now) {
    // Whole elapsed days count, not calendar dates: a gap of 23 hours continues the streak, 24
    // hours restarts it at 1. A last exit later than now gives no positive day count and also
    // continues it.
    const int days = (now - lastExit).Days();
    return days < 1 ? count + 1 : 1;
}

// ---- visit counter ----

int DungeonVisitCounter::GetVisitCount(const std::string& sceneName) const {
    auto arenas = Arenas();
    return arenas ? arenas->GetArenaVisitCount(sceneName) : 0;
}

void DungeonVisitCounter::AddVisit(const std::string& sceneName) {
    auto arenas = Arenas();
    if (!arenas) return;
    arenas->SetArenaVisitCount(sceneName, NextVisitCount(arenas->GetArenaVisitCount(sceneName),
                                                         arenas->GetArenaLastVisitDate(sceneName),
                                                         storage::ResourceMineContainer::GameClockNow()));
}

// ---- data provider ----

DateTime DungeonDataProvider::GetBlockTime(const std::string& arenaLevelSceneName) const {
    auto arenas = Arenas();
    // Without the save group the block time is the earliest date, so a cooldown counted from it
    // lies far in the past.
    return arenas ? arenas->GetArenaLastVisitDate(arenaLevelSceneName) : DateTime::MinValue();
}

DateTime DungeonDataProvider::GetUnblockTime(const std::string& arenaLevelSceneName) const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const DateTime block = GetBlockTime(arenaLevelSceneName);
    if (!settings) return block;
    const int visits = _visitCounter ? _visitCounter->GetVisitCount(arenaLevelSceneName) : 0;
    return UnblockTimeOf(block, visits, settings->ArenaSkipTimerSettings());
}

GameObject* DungeonDataProvider::GetSettingTemplateForArena(const std::string& arenaLevelSceneName) const {
    const settings::ArenaLevel* level = FindLevel(arenaLevelSceneName);
    // A scene name with no level falls back to the random dungeon's scenery, whereas
    // GetPreviewSprite returns null for it.
    const std::string wanted =
        level ? level->_settingPreview : std::string(DungeonConstants::RandomDungeonName);
    for (const Ref<GameObject>& setting : _settingTemplates)
        if (setting && setting->Name() == wanted) return setting.Get();
    return nullptr;
}

std::shared_ptr<Sprite> DungeonDataProvider::GetPreviewSprite(const std::string& arenaLevelSceneName) const {
    const settings::ArenaLevel* level = FindLevel(arenaLevelSceneName);
    if (!level || level->_settingPreview.empty()) return nullptr;
    return FindSprite(_settingsPreviewAtlas, level->_settingPreview);
}

std::vector<std::shared_ptr<Sprite>> DungeonDataProvider::GetPreviewsByArenaName(
    const std::string& arenaName) const {
    std::vector<std::shared_ptr<Sprite>> icons;
    const settings::ArenaEmemySet* set = FindEnemySet(arenaName);
    if (!set) return icons;
    for (const settings::ArenaEmemySet::Entry& entry : set->EnemyClasses()) {
        if (entry.Class == settings::AIEnemyClass::Boss) continue;
        const std::string& name = app::EnumUtils::GetNameOf(entry.Type);
        std::shared_ptr<Sprite> icon = FindSprite(_enemyPreviewAtlas, name);
        // A missing sprite is logged but still pushed as null, so that icon i keeps matching flag
        // i from GetEnemyMissionTargetState.
        if (!icon) Debug::LogError(Format(kMissingSpriteMessage, name));
        icons.push_back(std::move(icon));
    }
    return icons;
}

std::vector<bool> DungeonDataProvider::GetEnemyMissionTargetState(const std::string& arenaName) const {
    std::vector<bool> flags;
    const settings::ArenaEmemySet* set = FindEnemySet(arenaName);
    if (!set) return flags;
    // The arena mission marks every listed enemy alike, so it is looked up once before the loop;
    // the quest depends on the enemy type and is checked per entry.
    const bool arenaMission = GetMissionState(arenaName);
    for (const settings::ArenaEmemySet::Entry& entry : set->EnemyClasses()) {
        // Must skip the same entries as GetPreviewsByArenaName, or the marks shift onto other
        // icons.
        if (entry.Class == settings::AIEnemyClass::Boss) continue;
        flags.push_back(GetQuestMissionState(entry.Type) || arenaMission);
    }
    return flags;
}

bool DungeonDataProvider::GetQuestMissionState(settings::AIEnemyType enemyType) {
    const missions::QuestMissionsManager* quests = missions::QuestMissionsManager::Instance();
    missions::QuestMission* quest = quests ? quests->CurrentQuest() : nullptr;
    if (!quest) return false;
    missions::MissionCondition* condition = quest->Condition();
    if (!condition || quest->WasCompleted()) return false;
    // Other kinds of quest condition make the cast null and mark no enemy.
    const auto* kill = dynamic_cast<const missions::KillEnemyTypeMissionCondition*>(condition);
    return kill && kill->EnemyType() == enemyType;
}

bool DungeonDataProvider::GetMissionState(const std::string& arenaName) {
    const missions::MissionsManager* manager = missions::MissionsManager::Instance();
    missions::Mission* mission = manager ? manager->CurrentMission() : nullptr;
    if (!mission) return false;
    missions::MissionCondition* condition = mission->Condition();
    if (!condition || mission->WasCompleted()) return false;
    const auto* kill = dynamic_cast<const missions::KillArenaTypeEnemiesMissionCondition*>(condition);
    return kill && kill->ArenaType() == arenaName;
}

// ---- location time ----

void LocationTime::Awake() {
    // Keeps the address of the settings' list, not a copy, so the list has to outlive its use
    // here.
    if (const settings::GameSettings* settings = settings::GameSettings::Instance())
        _locationsToTrack = &settings->ArenaLevelList();
}

// Exits from scenes that are not in the level list, or while dungeon selection is unavailable,
// leave the stored date as it was and so start no cooldown.
void LocationTime::OnLocationExit(const std::string& sceneName) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!_locationsToTrack || !settings || !settings->IsDungeonSelectionAvailable()) return;
    const bool tracked =
        std::any_of(_locationsToTrack->begin(), _locationsToTrack->end(),
                    [&](const settings::ArenaLevel& level) { return level._sceneName == sceneName; });
    if (!tracked) return;
    if (auto arenas = Arenas())
        arenas->SetArenaLastVisitDate(sceneName, storage::ResourceMineContainer::GameClockNow());
}

storage::DungeonSelectionAnalyticsData LocationTime::DungeonSelectionData() const {
    return DungeonSelectionAnalytics::Data();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::DungeonVisitCounter, "DungeonVisitCounter");
WF_COMPONENT(wf::caves::DungeonDataProvider, "DungeonDataProvider");
WF_COMPONENT(wf::caves::LocationTime, "LocationTime");
