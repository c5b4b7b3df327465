// The session's reactions to the player's carried resources (the collect feedback, the trade of map parts
// for maps and the mystery island a map opens, the diamond tutorial counter, the special resource offers'
// blockers, the monument upgrades a fossil completes) and the content downloads that completed missions
// unlock.
#include <algorithm>
#include <string>

#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"
#include "settings/MonumentSettings.h"
#include "settings/ProductsSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::session {

using settings::ResourceType;

namespace {

// The placements that move resources without the player gathering them (the analytics' ignored ones).
bool IsIgnoredPlacement(const std::string& placement) {
    const auto& ignored = services::AnalyticsHelper::IgnorePlacements;
    return std::find(ignored.begin(), ignored.end(), placement) != ignored.end();
}

}  // namespace

// ---- reactions to the player's resources ----

void GameSession::OnResourceUpdated(ResourceType type, int amount, int previousValue,
                                    const std::string& placement) {
    const int change = amount - previousValue;
    if (change > 0)
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->PlayCollectResource(type);
    // The save through the two groups this reads (the same registered save, null together).
    auto playerStorage = storage::SaveGroup<storage::SaveStorageMembers>();
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    switch (type) {
        case ResourceType::SpecialMap:
            MarkFirstMysteryIslandOpened();
            break;
        case ResourceType::SpecialMapPart:
            if (change <= 0) break;
            if (amount >= MapPartsPerMap && playerStorage) {
                const int maps = amount / MapPartsPerMap;
                playerStorage->RemoveResource(kPlayerStorage, ResourceType::SpecialMapPart,
                                              MapPartsPerMap * maps, placement);
                playerStorage->AddResource(kPlayerStorage, ResourceType::SpecialMap, maps, placement, true);
            }
            if (_mysteryMapScreen) StartRoutine(ShowMysteryMapScreen(amount >= MapPartsPerMap));
            break;
        case ResourceType::Diamond:
            if (experience && !experience->CollectDiamondTutorial().empty())
                experience->SetTutorialCollectDiamondCounter(experience->TutorialCollectDiamondCounter() + 1);
            break;
        default:
            break;
    }
    if (change > 0 && !IsIgnoredPlacement(placement)) AddToOfferBlockers(type, change);
    _analytics.OnPlayerResourceUpdated(type, amount, previousValue, placement);
    if (change > 0 && storage::ResourceStorageContainer::IsFossil(type))
        MarkMonumentUpgradesAvailable(type, previousValue);
}

// A whole map opens the first mystery island of the map that is not open yet.
void GameSession::MarkFirstMysteryIslandOpened() {
    const auto* settings = settings::GameSettings::Instance();
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!settings || !locations) return;
    for (const settings::IslandMapContainer& island : settings->IslandMapContainers()) {
        if (island.PlaceType() != settings::IslandPlaceType::Mystery) continue;
        if (locations->WasMysteryIslandOpened(island.LevelName())) continue;
        locations->MysteryIslandWasOpened(island.LevelName());
        return;
    }
}

// The resource offers of resources with a special unlock wait until the player has gathered that much.
void GameSession::AddToOfferBlockers(ResourceType type, int growth) {
    const auto* settings = settings::GameSettings::Instance();
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!settings || !offers) return;
    for (ResourceType special : settings->ResourceOfferWithSpecialUnlock())
        if (special == type) offers->ChangeResourceOfferBlocker(type, growth);
}

// A fossil that has just completed a monument's next step makes that upgrade available: every fossil of the
// step is held now, and this fossil's part was not before.
void GameSession::MarkMonumentUpgradesAvailable(ResourceType fossil, int previousValue) {
    const auto* settings = settings::GameSettings::Instance();
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!settings || !patrol || !storage) return;
    storage::MonumentsData& monuments = patrol->Monuments();
    for (const settings::MonumentDescriptor& monument : settings->MonumentDescriptors()) {
        const int level = monuments.GetUpgradeLevel(monument.Id());
        const auto& upgrades = monument.Upgrades();
        if (level < 0 || level >= static_cast<int>(upgrades.size())) continue;
        bool covered = true;
        bool wasShort = false;
        for (const settings::ResourceSet& entry : upgrades[std::size_t(level)].RequiredFossils().Price()) {
            if (storage->GetResource(kPlayerStorage, entry.Type()) < entry.Count()) covered = false;
            if (entry.Type() == fossil && entry.Count() > previousValue) wasShort = true;
        }
        if (!covered || !wasShort) continue;
        services::AnalyticsHelper::TrackMonumentUpgradeAvailable(monument.Id(), level + 1);
        monuments.MonumentUpgradeStartAvailable(monument.Id());
    }
}

Routine GameSession::ShowMysteryMapScreen(bool mapCompleted) {
    co_await WaitForSeconds{kMysteryMapScreenDelay};
    if (_mysteryMapScreen) _mysteryMapScreen->Show(true, mapCompleted, {});
}

void GameSession::DownloadContentIfRequired() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!settings || !save) return;
    for (const settings::ContentDownloadTrigger& trigger : settings->GetContentDownloadTriggers()) {
        if (!save->IsMissionCompleted(trigger.Mission())) continue;
        const std::string key = trigger.Key();
        Task<bool> download = content::AddressableHelper::TryDownloadAsync(key);
        (void)download.ContinueWith([key](const Task<bool>& ended) {
            if (ended.IsFaulted()) {
                Debug::LogError("GameSession: the download of \"" + key + "\" failed.");
                Debug::LogException(ended.Exception());
            } else if (!ended.IsCanceled() && !ended.Result()) {
                Debug::LogWarning("GameSession: the content \"" + key + "\" could not be downloaded.");
            }
        });
    }
}

}  // namespace wf::session
