/*
 * Picks the scene of an arena, stores the place the hero returns to, and restarts the game on that
 * scene. The functions keep no state between them: they read the settings and write to the live
 * location or game manager, turning to the save only when that live object is absent.
 * ArenaSceneFor may return an empty name and RestartOnArena uses the name as given, so a caller
 * has to test it in between.
 */
#include "caves/raids/ArenaEntry.h"

#include "caves/CaveGenerator.h"
#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "caves/dungeons/DungeonSelectionScreen.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "travel/BaseGate.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::caves {

namespace {

class SelectionScreen final : public IDungeonSelection {
public:
    bool DungeonSelectionAvailable() override { return DungeonSelectionScreen::DungeonSelectionAvailable(); }
    void ShowDungeonSelection() override { DungeonSelectionScreen::Show(); }
};

}  // namespace

IDungeonSelection& GameDungeonSelection() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static SelectionScreen selection;
    return selection;
}

void RecordEntryWithoutSelection() {
    DungeonSelectionAnalytics::UpdateData(false, 0, 0, true);
}

std::string ArenaSceneFor(settings::EnemyLevelMode mode) {
    const auto* gameSettings = settings::GameSettings::Instance();
    const std::vector<settings::ArenaLevel>* levels =
        gameSettings ? &gameSettings->ArenaLevelList() : nullptr;
    if (!levels || levels->empty()) {
        Debug::LogError("Arena portal: the settings list no arena level.");
        return {};
    }
    const int count = int(levels->size());
    int index = CaveGenerator::GetArenaLevelIndex(mode);
    // With 3 levels, an index of 0 to 2 is kept, while -1 or 3 is replaced by a draw from the
    // mode's generator.
    if (index < 0 || index >= count) {
        Rng random = CaveGenerator::CreateRandom(mode);
        index = random.Range(0, count);
    }
    return (*levels)[std::size_t(index)]._sceneName;
}

void StoreReturnPosition(Vector3 position) {
    if (session::Location* location = session::Location::Instance()) {
        // The save branch pairs with the outer test, so in a battle zone neither the location nor
        // the save is written.
        if (!location->IsBattleZone()) location->SetStoredPlayerCurrentPosition(position);
    } else if (auto save = storage::SaveGroup<storage::SaveLocationMembers>()) {
        save->SetCurrentPosition(position);
    }
}

void StoreReturnPoint(const Transform* returnPoint, const char* portal) {
    if (!returnPoint) {
        Debug::LogError(std::string(portal) +
                        ": the portal has no return point; the hero's stored place is kept as it was.");
        return;
    }
    StoreReturnPosition(returnPoint->Position());
}

void PlayPortalVibration(services::HapticFeedbackType type) {
    if (auto haptics = ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>())
        haptics->DoFeedback(type);
}

void TrackIslandExit() {
    services::AnalyticsHelper::TrackIslandEvent("island_exit");
}

void RestartOnArena(const std::string& scene, settings::EnemyLevelMode mode,
                    session::travel::IGateServices& services) {
    // The restart parameters carry no scene name, so the current level has to be set before
    // RestartLevel is called.
    if (session::GameManager* manager = session::GameManager::Instance())
        manager->SetCurrentLevelName(scene);
    else if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
        save->SetCurrentLocation(scene);
    session::GameSession::Parameters parameters;
    parameters.EnemyLevelMode = mode;
    parameters.TransitionStyle = ui::SplashTransition::ViewStyle::Raid;
    parameters.GoToLevelIfNotDownloaded = false;
    services.RestartLevel(parameters);
}

}  // namespace wf::caves
