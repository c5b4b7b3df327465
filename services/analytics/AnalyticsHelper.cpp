// The text sources, the quests and islands, the opening story, the level funnel and the development log
// lines. The save is reached through its groups here; the events that need the whole save are in
// AnalyticsHelper_World.cpp, the economy in AnalyticsHelper_Economy.cpp.

#include "services/analytics/AnalyticsHelper.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelperInternal.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/IslandStepData.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::services {

namespace analytics_detail {

// Turns mission, quest, intro and level happenings into kit events at the moment of the call.
// Island and quest events fill a record that lives inside the save, send it as JSON and only then
// clear it; the texts they need are pulled from installed source functions at that moment. Intro
// events are guarded by preference flags. The level funnel shares two static numbers, _level and
// _stage, where a negative value means that nothing is open, so a level has to be started before
// its chunks, and a completed level closes its chunk before itself.
std::shared_ptr<storage::GameSaveData> Save() {
    return storage::RegisteredSave();
}

// Gives 0 when no save is registered, so a caller can send its event without checking for one.
std::int64_t LevelNumber() {
    const auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    return save ? save->LevelNumber() : 0;
}

// The function-local static is built on first use, so a source can be installed at any point of
// start-up. The reference lets the setter and the readers work on the same object.
AnalyticsHelper::TextSource& MissionLevelSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

std::string Read(const AnalyticsHelper::TextSource& source) {
    // Calling an empty std::function throws, hence the test. The source runs again on every read,
    // so nothing is cached here.
    return source ? source() : std::string();
}

}  // namespace analytics_detail

namespace {

using platform::CorvKit;
using namespace analytics_detail;

// The one event type that TrackIslandEvent acts on; the comparison is exact and case-sensitive.
constexpr const char* MissionCompleteEvent = "mission_complete";
// Sent as the location of the quest records when the level name is empty. The island step record
// does not use it and sends the empty text.
constexpr const char* UnknownLevel = "UnknownLevel";

AnalyticsHelper::TextSource& CurrentQuestSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

AnalyticsHelper::TextSource& CurrentLevelSource() {
    static AnalyticsHelper::TextSource source;
    return source;
}

std::string CurrentLevelName() {
    // An installed source wins even when it returns an empty text; the active scene is asked only
    // when no source is installed.
    if (CurrentLevelSource()) return CurrentLevelSource()();
    const Scene* active = SceneManager::GetActiveScene();
    return active ? active->Name() : std::string();
}

// Sent once per installation: the flag is set before the event goes out.
void TrackOnce(const char* preferenceKey, const char* eventName) {
    // An absent key reads as 0, and any other value silences the event. Renaming a key would
    // therefore send its event a second time on installations that already have the old flag.
    if (Preferences::GetInt(preferenceKey, 0) != 0) return;
    Preferences::SetInt(preferenceKey, 1);
    SendN(eventName);
}

// The 1-based position of the mission in the list the settings hold for the mission level; 0 when there
// is no such list or the mission is not in it.
int MissionStep(const std::string& missionLevel, const std::string& mission) {
    const auto settings = settings::GameSettings::Instance();
    const settings::MissionsList* list = settings ? settings->GetMissionsListFor(missionLevel) : nullptr;
    if (!list) return 0;
    const auto& missions = list->Missions();
    const auto it = std::find(missions.begin(), missions.end(), mission);
    // The third mission of the list is at offset 2 and gives 3. The shift by one keeps 0 free for
    // "not found"; a mission listed twice gives its first position.
    return it == missions.end() ? 0 : static_cast<int>(it - missions.begin()) + 1;
}

}  // namespace

bool AnalyticsHelper::IsIgnoredPlacement(std::string_view placement) {
    return std::find(IgnorePlacements.begin(), IgnorePlacements.end(), placement) != IgnorePlacements.end();
}

// Replaces the source installed before. The function is kept and called at later events, so
// whatever it captures must stay alive until it is replaced or removed.
void AnalyticsHelper::SetMissionLevelSource(TextSource source) {
    MissionLevelSource() = std::move(source);
}

void AnalyticsHelper::SetCurrentQuestSource(TextSource source) {
    CurrentQuestSource() = std::move(source);
}

void AnalyticsHelper::SetCurrentLevelSource(TextSource source) {
    CurrentLevelSource() = std::move(source);
}

// ---- missions, quests and the opening story ----

void AnalyticsHelper::TrackTutorialStep(const std::string& name) {
    CorvKit::TrackTutorialStep("main_funnel", name);
}

void AnalyticsHelper::TrackTutorialQuest(const std::string& id) {
    CorvKit::TrackTutorialStep("tutorial_quests", id);
}

void AnalyticsHelper::TrackSpecialQuestStarted(const std::string& id) {
    SendT("special_quest_started", id);
}

void AnalyticsHelper::TrackSpecialQuestCompleted(const std::string& id) {
    SendT("special_quest_completed", id);
}

void AnalyticsHelper::TrackSpecialQuestStageStarted(const std::string& questSequenceId,
                                                    const std::string& questId, int stage) {
    SendITT("special_quest_stage_started", stage, questSequenceId, questId);
}

void AnalyticsHelper::TrackSpecialQuestStageCompleted(const std::string& questSequenceId,
                                                      const std::string& questId, int stage) {
    SendITT("special_quest_stage_completed", stage, questSequenceId, questId);
}

void AnalyticsHelper::TrackCancelQuestEvent(const std::string& questID) {
    // Sent even without a save, then with level number 0.
    SendIT("cancel_quest", LevelNumber(), questID);
}

void AnalyticsHelper::TrackActiveTaskWindow(bool isQuestCard, bool autoswap) {
    SendTT("active_task_window", isQuestCard ? "quest" : "level", autoswap ? "0" : "1");
}

void AnalyticsHelper::TrackIslandEvent(const std::string& eventType) {
    // Without a save there is no step record to send.
    if (const auto save = Save()) TrackIslandEvent(*save, eventType);
}

void AnalyticsHelper::TrackIslandEvent(storage::GameSaveData& save, const std::string& eventType) {
    // Other event types leave the record as it is: neither filled nor cleared.
    if (eventType != MissionCompleteEvent) return;
    storage::SaveCoreMembers& core = storage::SaveGroup<storage::SaveCoreMembers>(save);
    // A reference into the save, not a copy, so the lines below write to the save itself. Fields
    // not set here are sent with the values they already hold.
    storage::IslandStepData& record = core.IslandStepData();
    record.currentMission = storage::SaveGroup<storage::SaveMissionMembers>(save).CurrentMission();
    record.currentMissionLevel = Read(MissionLevelSource());
    record.currentLocation = CurrentLevelName();
    // Reads the two fields just filled, so it has to follow them. If the mission source names a
    // level whose list lacks the current mission, the step is 0.
    record.step = MissionStep(record.currentMissionLevel, record.currentMission);
    SendT("island_step", Dump(ser::ToJson(record)));
    // Must come after the record was turned into text, or the collected values would be lost
    // before they are sent.
    core.ClearIslandStepData();
}

void AnalyticsHelper::TrackIslandInfoEvent() {
    // The local pointer is held for the whole call, because the overload works on plain references
    // into the save.
    if (const auto save = Save()) TrackIslandInfoEvent(*save);
}

void AnalyticsHelper::TrackIslandInfoEvent(storage::GameSaveData& save) {
    storage::SaveCoreMembers& core = storage::SaveGroup<storage::SaveCoreMembers>(save);
    // The lambda may capture core by reference because it is run before the base method returns
    // and is not stored.
    TrackQuestIslandEventBase("island_info", core.IslandInfoData(),
                              [&core] { core.ClearIslandQuestStepData(); });
}

void AnalyticsHelper::TrackIslandQuestStepEvent() {
    if (const auto save = Save()) TrackIslandQuestStepEvent(*save);
}

void AnalyticsHelper::TrackIslandQuestStepEvent(storage::GameSaveData& save) {
    storage::SaveCoreMembers& core = storage::SaveGroup<storage::SaveCoreMembers>(save);
    TrackQuestIslandEventBase("island_quest_step", core.IslandQuestStepData(),
                              [&core] { core.ClearIslandQuestStepData2(); });
}

void AnalyticsHelper::TrackQuestIslandEventBase(const std::string& eventName,
                                                storage::IslandQuestStepData& questStepData,
                                                const std::function<void()>& clearData) {
    questStepData.currentQuest = Read(CurrentQuestSource());
    // Emptied first, so that a sequence from an earlier fill cannot survive when there is no
    // quest, no settings object or no sequence holding the quest.
    questStepData.currentQuestSequence.clear();
    if (!questStepData.currentQuest.empty()) {
        const auto settings = settings::GameSettings::Instance();
        const settings::QuestSequenceDescriptor* sequence =
            settings ? settings->GetQuestSequenceOfQuest(questStepData.currentQuest) : nullptr;
        if (sequence) questStepData.currentQuestSequence = sequence->Id();
    }
    std::string level = CurrentLevelName();
    questStepData.currentLocation = level.empty() ? std::string(UnknownLevel) : std::move(level);
    SendT(eventName, Dump(ser::ToJson(questStepData)));
    // An empty function is allowed; the record then keeps the values that were just sent.
    if (clearData) clearData();
}

// The preference key and the event name are separate texts and may differ in case or wording, so
// changing one does not change the other. The same holds for the intro events below.
void AnalyticsHelper::TrackIntroLevelJoystickTouched() {
    TrackOnce(INTRO_LEVEL_JOYSTICK_TOUCHED, "Intro_Level_Joystick_Touched");
}

void AnalyticsHelper::TrackIntroLevelZone1Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_1_PASSED, "Intro_Level_Zone_1_Passed");
}

void AnalyticsHelper::TrackIntroLevelZone2Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_2_PASSED, "Intro_Level_Zone_2_Passed");
}

void AnalyticsHelper::TrackIntroLevelZone3Passed() {
    TrackOnce(INTRO_LEVEL_ZONE_3_PASSED, "Intro_Level_Zone_3_Passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone7Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_7_PASSED, "intro_4_island_pier_zone_7_passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone8Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_8_PASSED, "intro_4_island_pier_zone_8_passed");
}

void AnalyticsHelper::TrackIntro4IslandPierZone9Passed() {
    TrackOnce(INTRO_4_ISLAND_PIER_ZONE_9_PASSED, "intro_4_island_pier_zone_9_passed");
}

void AnalyticsHelper::TrackIntroBoatUse() {
    TrackOnce(INTRO_BOAT_USE, "intro_4_island_pier_boat_use");
}

// ---- level funnel ----

void AnalyticsHelper::TrackLevelStarted(int level, const std::string& tag) {
    // With level 3 open, starting 2 reports 3 as completed with score 0 and an empty tag, while
    // starting 3 again or 4 reports it as failed.
    if (_level >= 0) {
        if (level < _level)
            TrackLevelCompleted(0, std::string());
        else
            TrackLevelFailed(0);
    }
    // Set only after the old level was closed, since the closing calls report the number held in
    // _level. The chunk number is dropped as well because the failing path leaves it in place.
    _level = level;
    _stage = -1;
    CorvKit::TrackLevelStarted(tag, level);
}

// Ignored while no level is open. The chunk is closed first and its numbering reset; _level is
// cleared last because the kit call still needs it, and a second call then does nothing.
void AnalyticsHelper::TrackLevelCompleted(int score, const std::string& tag) {
    if (_level < 0) return;
    TrackLevelStageCompleted(true);
    CorvKit::TrackLevelCompleted(tag, _level, score);
    _level = -1;
}

void AnalyticsHelper::TrackLevelFailed(int score) {
    if (_level < 0) return;
    TrackLevelStageFailed();
    CorvKit::TrackLevelFailed(_level, score);
}

void AnalyticsHelper::TrackLevelStageStarted(const std::string& name, int startNumber) {
    if (_level < 0) return;
    if (name.empty()) {
        Debug::LogError("Trying to log level chunk start without NAME!");
        return;
    }
    // The first chunk takes the caller's number, raised to at least 1; later ones count on and
    // ignore the argument. Start numbers 0, 7, 7 give chunks 1, 2, 3, and a first start number of
    // 4 gives 4, then 5.
    _stage = _stage < 0 ? std::max(startNumber, 1) : _stage + 1;
    CorvKit::TrackChunkStarted(name, _stage);
}

void AnalyticsHelper::TrackLevelStageCompleted(bool resetSequence) {
    if (_stage < 0) return;
    CorvKit::TrackChunkCompleted();
    // Without the reset the next chunk continues the count; with it the next chunk takes its own
    // start number again.
    if (resetSequence) _stage = -1;
}

void AnalyticsHelper::TrackLevelStageFailed() {
    if (_stage >= 0) CorvKit::TrackChunkFailed();
}

// Forgets the open level without reporting an end to the kit, so the next TrackLevelStarted has
// nothing to close. Until then completed, failed and chunk-start calls are ignored.
void AnalyticsHelper::ResetLevelTracking() {
    _level = -1;
}

void AnalyticsHelper::TrackExtraLevelStarted(const std::string& tag) {
    CorvKit::TrackLevelExtraStarted(tag);
}

void AnalyticsHelper::TrackExtraLevelCompleted(const std::string& tag) {
    CorvKit::TrackLevelExtraCompleted(tag, 0);
}

// ---- development log lines ----

void AnalyticsHelper::LogMessage(const std::string& message) {
    Debug::Log(LogPrefix + message);
}

void AnalyticsHelper::LogWarning(const std::string& message) {
    Debug::LogWarning(LogPrefix + message);
}

void AnalyticsHelper::LogError(const std::string& message) {
    Debug::LogError(LogPrefix + message);
}

// Assigning nullptr empties a source, so mission level and quest read as empty text and the level
// name comes from the active scene again. The preference flags and the save are not touched: an
// intro event already marked as sent stays silent until its preference is cleared.
void AnalyticsHelper::ResetForTests() {
    _level = -1;
    _stage = -1;
    LostItemsRestored.Clear();
    MissionLevelSource() = nullptr;
    CurrentQuestSource() = nullptr;
    CurrentLevelSource() = nullptr;
    _purchaseTrackingData.reset();
    _iapInProgress = PurchaseTrackingData();
    _iapService.reset();
}

}  // namespace wf::services
