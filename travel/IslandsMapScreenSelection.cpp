// The islands map's answers to the player: a tap on an island or on the black hole (the locked alert,
// the island info screen, the wild island's choice) and the closing with or without a chosen island.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/IslandsMapScreenInternal.h"
#include "travel/TravelAlerts.h"
#include "travel/TravelUi.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::session::travel {

using islands_map_detail::kHomeIsland;

namespace {
// Turns taps into one of three outcomes: an alert or quest hint, a question to the island info
// screen, or the closing of the map. Islands are looked up afresh in the settings by level name,
// and a confirmed trip goes through GoToIsland into Close, which carries the id as the result.
// Close sets _closing before anything else, and the tap handlers return early once it is set, so a
// single result leaves the screen. Callbacks that outlive a call hold a Ref to the screen and test
// it before use.
const settings::IslandMapContainer* FindIsland(const std::string& islandId) {
    auto settings = settings::GameSettings::Instance();
    if (!settings || islandId.empty()) return nullptr;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (island.LevelName() == islandId) return &island;
    return nullptr;
}
}  // namespace

void IslandsMapScreen::ShowIslandLockedAlert() {
    TravelAlerts::ShowMessage(kIslandLockedAlertKey, kIslandLockedAlertDuration);
}

void IslandsMapScreen::OnIslandSelected(const std::string& islandId, bool opened) {
    if (_closing) return;
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    auto settings = settings::GameSettings::Instance();
    // Looked up at the tap: a remote configuration applied meanwhile replaces the island list.
    const settings::IslandMapContainer* container = FindIsland(islandId);
    // Coming-soon slots arrive here with an empty id, locked islands with opened false, and an
    // island that has left the settings with no container. Only a container whose required id
    // names a quest leads to the quest hint; the others get the locked alert.
    if (!opened || !container) {
        settings::QuestMissionDescriptor quest;
        if (container && settings && !container->RequiredMissionId().empty() &&
            settings->TryGetQuest(container->RequiredMissionId(), quest)) {
            // Without a quest info screen the tap is only logged, and no alert is shown.
            if (_questInfoScreen) {
                _questInfoScreen->ShowQuestInfo(kQuestCaptionKey, kQuestDescriptionKey, quest, [](bool) {});
                return;
            }
            Debug::Log("IslandsMapScreen: island " + container->LevelName() + " waits for quest " +
                       quest.Id() + ".");
            return;
        }
        ShowIslandLockedAlert();
        return;
    }
    const std::string& id = container->LevelName();
    // Tested before the home island, so a tap on home while the hero is there closes without a
    // result instead of starting a trip.
    if (locations && id == locations->CurrentLocation()) {
        Close();
        return;
    }
    if (id == kHomeIsland) {
        GoToIsland(id);
        return;
    }
    // The raw this is usable because OpenIslandInfo checks its own Ref to the screen before it
    // calls onGo. The id is copied, so the callback does not depend on the settings entry.
    OpenIslandInfo(id, [this, id] { GoToIsland(id); });
}

// Declining the trip does nothing here, so the map stays open for another choice.
void IslandsMapScreen::OpenIslandInfo(const std::string& islandId, std::function<void()> onGo) {
    Ref<IslandsMapScreen> self(this);
    IslandInfoScreen::Show(IslandInfoInput{islandId}, [self, onGo](IslandInfoResult result) {
        if (self && result.GoToIsland && onGo) onGo();
    });
}

void IslandsMapScreen::OnBlackHoleClicked() {
    if (_closing) return;
    auto settings = settings::GameSettings::Instance();
    auto save = storage::RegisteredSave();
    if (!settings || !save) return;
    storage::SaveLocationMembers& locations = storage::SaveGroup<storage::SaveLocationMembers>(*save);
    storage::SaveMissionMembers& missions = storage::SaveGroup<storage::SaveMissionMembers>(*save);
    std::vector<const settings::IslandMapContainer*> wild;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers())
        if (island.PlaceType() == settings::IslandPlaceType::BlackHole) wild.push_back(&island);
    if (wild.empty()) return;

    const settings::IslandMapContainer* chosen = nullptr;
    // A wild island that was begun and not completed is offered again, without the mission check
    // below. If it is no longer among the black-hole places, it is still looked up by name; a
    // completed one is cleared so that a new choice is made.
    if (locations.IsCurrentWildIslandExist()) {
        const std::string current = locations.GetCurrentWildIslandId();
        if (locations.WasIslandCompleted(current)) {
            locations.ResetCurrentWildIsland();
        } else {
            for (const settings::IslandMapContainer* island : wild)
                if (island->LevelName() == current) chosen = island;
            if (!chosen) chosen = settings->GetIslandMapContainerByLevelName(current);
        }
    }
    if (!chosen) {
        const bool allCompleted =
            std::all_of(wild.begin(), wild.end(), [&](const settings::IslandMapContainer* island) {
                return locations.WasIslandCompleted(island->LevelName());
            });
        // With nothing new left, a completed island is drawn at random for another visit.
        if (allCompleted) {
            chosen = wild[static_cast<std::size_t>(Random::Range(0, static_cast<int>(wild.size())))];
        } else {
            // Takes the first uncompleted island in settings order; one must exist, because
            // allCompleted was false. With the first of three completed, the second is chosen, and
            // if its required mission has not started the alert follows and the third is not
            // tried.
            for (const settings::IslandMapContainer* island : wild) {
                if (locations.WasIslandCompleted(island->LevelName())) continue;
                chosen = island;
                break;
            }
            const std::string& required = chosen->RequiredMissionId();
            if (!required.empty() && !missions.IsMissionStarted(required)) {
                ShowIslandLockedAlert();
                return;
            }
        }
    }
    const std::string id = chosen->LevelName();
    Ref<IslandsMapScreen> self(this);
    OpenIslandInfo(id, [self, id] {
        if (!self) return;
        // The choice is saved only once the player agrees to go, so declining does not make this
        // the current wild island.
        if (auto locations = storage::SaveGroup<storage::SaveLocationMembers>())
            locations->SetCurrentWildIslandId(id);
        self->GoToIsland(id);
    });
}

void IslandsMapScreen::GoToIsland(const std::string& islandId) {
    Close(Result{islandId});
}

void IslandsMapScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // While input is off, during a scroll for instance, the press is suppressed and the map stays.
    if (Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void IslandsMapScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    ClosingStarted();
    StopAllRoutines();
    // Both kills come before the fade-out starts: it carries the same id and would be stopped
    // along with the fade-in.
    _contentPositionTweener.Kill();
    Tweening::Kill(TweenId(this));
    Ref<IslandsMapScreen> self(this);
    // Shared by both ways out, at once without a canvas group or after the fade, so the last
    // completed island is cleared in either case just before the screen closes.
    auto finish = [self, result] {
        if (!self) return;
        if (auto locations = storage::SaveGroup<storage::SaveLocationMembers>())
            locations->ClearLastCompletedIsland();
        // The qualified name reaches the base. A plain Close would come back to this override and
        // return at once, as _closing is set.
        self->UIScreen::Close(result);
    };
    CanvasGroup* group = RootCanvasGroup();
    if (!group) {
        finish();
        return;
    }
    FadeCanvasGroup(*group, 0.0f, 0.2f).SetUpdate(true).SetId(TweenId(this)).OnComplete(finish);
}

}  // namespace wf::session::travel
