// The session's task cards (the mission and quest cards the missions layer installs).
#include <optional>
#include <string>

#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/LevelSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/UIInventoryButton.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::session {

// Installs the mission card, or removes it when given null; the forwarding methods below then do
// nothing. The session keeps a plain pointer and does not own the card, so whoever installed it
// must pass null before the card dies. The card's reward signal is relayed as the session's
// MissionCompleted, and the old card is disconnected first so that it can no longer raise it.
void GameSession::SetMissionCard(ITaskCard* card) {
    if (_missionCard == card) return;
    _missionCardConnection.Disconnect();
    _missionCard = card;
    if (!card) return;
    _missionCardConnection = card->GetMissionReward.Connect([this] { MissionCompleted.Invoke(); });
}

// Follows the same ownership and null rules as the mission card, but relays the reward as
// QuestCompleted.
void GameSession::SetQuestCard(ITaskCard* card) {
    if (_questCard == card) return;
    _questCardConnection.Disconnect();
    _questCard = card;
    if (!card) return;
    _questCardConnection = card->GetMissionReward.Connect([this] { QuestCompleted.Invoke(); });
}

void GameSession::ShowTaskCard(float delay) {
    if (_missionCard) _missionCard->ShowCard(delay);
}

// The delay is a running total passed by reference: each card may push it on by the shift, the
// mission card first, so what the caller queues next waits for both. A missing card adds nothing.
void GameSession::ShowTaskCards(float& delay) {
    if (_missionCard) _missionCard->TryShowTaskCardTutorial(delay, kQuestCardShowDelay);
    TryShowQuestCardTutorial(delay, kQuestCardShowDelay);
}

void GameSession::TryShowQuestCardTutorial(float& delay, float shift) {
    if (_questCard) _questCard->TryShowTaskCardTutorial(delay, shift);
}

// Without an installed card the data is dropped, not kept for a card set later. The card is also
// told whether the level is already running.
void GameSession::InitializeTaskCard(const TaskCardData& taskCardData) {
    if (_missionCard) _missionCard->Initialize(taskCardData, _isRunning);
}

void GameSession::UpdateTaskCardValue(int value) {
    if (_missionCard) _missionCard->UpdateValue(value);
}

void GameSession::UpdateQuestCardValue(int value) {
    if (_questCard) _questCard->UpdateValue(value);
}

void GameSession::InitializeQuestCard(const TaskCardData& data) {
    if (_questCard) _questCard->Initialize(data, _isRunning);
}

void GameSession::MakeQuestCardPerformed(float performDelay) {
    if (_questCard) _questCard->MakePerformed(performDelay);
}

void GameSession::MakeTaskCardPerformed(float performDelay) {
    if (_missionCard) _missionCard->MakePerformed(performDelay);
}

void GameSession::HideTaskCard() {
    if (_missionCard) _missionCard->HideCard(0.15f);
}

// Also reached from the save's CurrentQuestChanged event when no quest is current any more.
void GameSession::HideQuestCard() {
    if (_questCard) _questCard->HideCard(0.15f);
}

void GameSession::FocusOnQuestCard() {
    if (_questCard) _questCard->FocusOn();
}

// Only asks the card for its reward; MissionCompleted follows from the card's own signal, not from
// this call.
void GameSession::ClaimTaskCardReward() {
    // The claim button exists only on a performed card.
    if (_missionCard && _missionCard->IsPerformed()) _missionCard->GetReward();
}

const std::optional<TaskCardData>& GameSession::TaskCard() const {
    // Static because the method returns a reference, which would dangle if the empty value were a
    // local. With a card installed the reference is into that card, so it must not be kept beyond
    // the card's life.
    static const std::optional<TaskCardData> none;
    return _missionCard ? _missionCard->Data() : none;
}

// At a mission start the quests are shown once per save, and only on the base level with the first
// quest giver in priority and registered. At other times they are shown whenever no mission is
// incomplete and no quest is current, and nothing is recorded.
void GameSession::TryShowFirstQuestTutorial(bool onMissionStart) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Null both when nothing is installed and when the installed object does not implement
    // IAvailableQuests; either way the method gives up below.
    auto* quests = dynamic_cast<IAvailableQuests*>(_availableQuests.Get());
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!gameSettings || !gameSettings->QuestsEnabled() || !quests || !save) return;
    if (onMissionStart) {
        if (save->QuestCameraTutorialShown()) return;
        auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
        Location* location = Location::Instance();
        // Returning here leaves the shown flag unset, so a later mission start tries again.
        if (!locations || locations->CurrentLocation() != GameManager::BaseLevelName || !location ||
            !location->IsQuestOwnerInPriority(kFirstQuestGiver) ||
            !quests->IsQuestGiverRegistered(kFirstQuestGiver))
            return;
        quests->ShowAvailableQuests();
        save->SetQuestCameraTutorialShown(true);
    } else if (!quests->HasIncompleteMissions() && !save->HasCurrentQuest()) {
        quests->ShowAvailableQuests();
    }
}

}  // namespace wf::session
