// The session's task cards (the mission and quest cards the missions layer installs) and the HUD's show
// when the level starts running.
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

void GameSession::SetMissionCard(ITaskCard* card) {
    if (_missionCard == card) return;
    _missionCardConnection.Disconnect();
    _missionCard = card;
    if (!card) return;
    _missionCardConnection = card->GetMissionReward.Connect([this] { MissionCompleted.Invoke(); });
}

void GameSession::SetQuestCard(ITaskCard* card) {
    if (_questCard == card) return;
    _questCardConnection.Disconnect();
    _questCard = card;
    if (!card) return;
    _questCardConnection = card->GetMissionReward.Connect([this] { QuestCompleted.Invoke(); });
}

void GameSession::ShowUI() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    std::optional<settings::LevelCanvasSettings> level;
    if (gameSettings && save) level = gameSettings->GetLevelCanvasSettings(save->CurrentLocation());
    if (level && level->DontShowUI()) return;
    SetCanvasGroupsAlpha(1);
    const Location* location = Location::Instance();
    if (location && location->IsIntroScene()) return;
    float delay = 0.0f;
    ShowTaskCards(delay);
    if (_inventoryButton && !(level && level->HideInventoryButton())) {
        QueueButtonShow(*_inventoryButton, kInventoryButtonOrder, kHudButtonShowDuration, delay);
        delay += kHudButtonShowDuration;
        if (ui::UIInventoryButton* inventory = ui::UIInventoryButton::Instance()) inventory->RefreshCounter();
    }
    if (!(level && level->HideHeroButton())) UpdateHeroButton(kHudButtonShowDuration);
    if (!(level && level->HideStoreButton())) UpdateStoreButton(kHudButtonShowDuration);
    // The pass, free-or-paid offer, game-event, gems-offer and remote-offer buttons queue here with their
    // subsystems.
    if (_elementsActionScheduler) _elementsActionScheduler->SetIsExecuteActionsEnabled();
}

void GameSession::QueueButtonShow(ui::NimboButton& button, int order, float duration, float delay) {
    button.GetGameObject().SetActive(true);
    if (!_elementsActionScheduler) {
        Debug::LogError("GameSession: the session has no HUD element scheduler; the button shows at once.");
        if (CanvasGroup* group = button.Group()) group->SetAlpha(1);
        return;
    }
    _elementsActionScheduler->AddAction(
        std::make_shared<ui::CanvasElementShowingAction>(order, button.Group(), duration, delay));
}

bool GameSession::UpdateHeroButton(float actionDuration) {
    if (!_isRunning || !_heroButton) return false;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || !inventory->IsFirstEquippedItemWasCollected()) return false;
    if (_heroButton->GetGameObject().ActiveSelf()) return false;
    QueueButtonShow(*_heroButton, kHeroButtonOrder, actionDuration, 0);
    // The hero button's hint (the first equipped item's and the first sword's tutorial steps) joins with
    // the tutorial's shade and click hint.
    return true;
}

bool GameSession::UpdateStoreButton(float actionDuration) {
    if (!_isRunning || !_storeButton || _storeButton->GetGameObject().ActiveSelf()) return false;
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!store || !store->IsStoreAvailable() || !gameSettings || !gameSettings->IapStoreAvailable() ||
        !settings::CorvKitApp::purchasesEnabled)
        return false;
    QueueButtonShow(*_storeButton, kStoreButtonOrder, actionDuration, 0);
    if (!store->StoreTutorialWasShown()) store->SetStoreTutorialWasShown(true);
    return true;
}

RectTransform* GameSession::HeroButtonRect() const {
    ui::NimboButton* button = _heroButton.Get();
    return button ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

ui::ElementsActionScheduler* GameSession::ElementsActionScheduler() const {
    return _elementsActionScheduler.Get();
}

void GameSession::ShowTaskCard(float delay) {
    if (_missionCard) _missionCard->ShowCard(delay);
}

void GameSession::ShowTaskCards(float& delay) {
    if (_missionCard) _missionCard->TryShowTaskCardTutorial(delay, kQuestCardShowDelay);
    if (_questCard) _questCard->TryShowTaskCardTutorial(delay, kQuestCardShowDelay);
}

void GameSession::InitializeTaskCard(const TaskCardData& data) {
    if (_missionCard) _missionCard->Initialize(data, _isRunning);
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

void GameSession::HideQuestCard() {
    if (_questCard) _questCard->HideCard(0.15f);
}

void GameSession::ClaimTaskCardReward() {
    // The claim button exists only on a performed card.
    if (_missionCard && _missionCard->IsPerformed()) _missionCard->GetReward();
}

const std::optional<TaskCardData>& GameSession::TaskCard() const {
    static const std::optional<TaskCardData> none;
    return _missionCard ? _missionCard->Data() : none;
}

void GameSession::OnTutorialStarted(const std::string& /*missionId*/) {
    TryShowFirstQuestTutorial(true);
    // Waits for offers: the mission's timed offer.
}

void GameSession::TryShowFirstQuestTutorial(bool onMissionStart) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto* quests = dynamic_cast<IAvailableQuests*>(_availableQuests.Get());
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!gameSettings || !gameSettings->QuestsEnabled() || !quests || !save) return;
    if (onMissionStart) {
        if (save->QuestCameraTutorialShown()) return;
        auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
        Location* location = Location::Instance();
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
