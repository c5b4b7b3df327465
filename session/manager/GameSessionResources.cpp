// The session's reactions to the player's carried resources (the collect feedback, the trade of map parts
// for maps, the diamond tutorial counter) and the content downloads that completed missions unlock.
#include <string>

#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/manager/GameSession.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::session {

using settings::ResourceType;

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
            // Marking the first unopened mystery island joins with the islands map settings.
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
    // The offer blockers of resources with a special unlock join with the store settings.
    _analytics.OnPlayerResourceUpdated(type, amount, previousValue, placement);
    // The monument upgrade that a fossil completes joins with the monuments.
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
