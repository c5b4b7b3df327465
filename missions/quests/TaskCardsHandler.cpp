#include "missions/quests/TaskCardsHandler.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/IQuestScreens.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

void TaskCardsHandler::Setup(BaseTaskCard* taskCard, BaseTaskCard* questTaskCard,
                             RectTransform* availableQuestsButton) {
    _taskCard.Reset(taskCard);
    _questTaskCard.Reset(questTaskCard);
    _availableQuestsButton.Reset(availableQuestsButton);
    Subscribe();
}

void TaskCardsHandler::Awake() {
    Subscribe();
}

void TaskCardsHandler::Subscribe() {
    for (EventConnection& connection : _connections) connection.Disconnect();
    int next = 0;
    for (BaseTaskCard* card : {_taskCard.Get(), _questTaskCard.Get()}) {
        if (!card) continue;
        _connections[next++] = card->VisibilityChanged.Connect(
            [this, card](session::ITaskCard&, bool visible) { OnCardVisibilityChanged(*card, visible); });
        _connections[next++] = card->OnNeedToExpand.Connect([this] { SwapButtons(); });
    }
}

void TaskCardsHandler::OnDestroy() {
    for (EventConnection& connection : _connections) connection.Disconnect();
}

void TaskCardsHandler::OnCardVisibilityChanged(BaseTaskCard& card, bool visible) {
    if (visible)
        _visible.insert(&card);
    else
        _visible.erase(&card);
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    const bool questInFocus = save && save->IsSideQuestInFocus();
    BaseTaskCard* mission = _taskCard.Get();
    BaseTaskCard* quest = _questTaskCard.Get();
    const long long frame = Time::FrameCount();
    if (_visible.size() > 1) {
        if (_lastCardVisibilityChangedFrame == frame) {
            // Both appeared together: the card in focus is the expanded one, at once.
            BaseTaskCard* expanded = questInFocus ? quest : mission;
            BaseTaskCard* collapsed = questInFocus ? mission : quest;
            if (expanded) expanded->Expand(false);
            if (collapsed) collapsed->Collapse(false);
        } else {
            if (card.IsCollapsed()) card.Expand(false);
            for (BaseTaskCard* other : _visible)
                if (other != &card && !other->IsCollapsed()) other->Collapse(false);
            if (save && !save->IsSideQuestCardTutorialCompleted()) {
                if (IQuestScreens* screens = QuestMissionTrigger::Screens()) screens->ShowQuestCardTutorial();
                save->CompleteSideQuestCardTutorial();
            }
        }
        // Waits for the HUD's layout: the collapsed card's slot grows to (1000, 1000) over 0.2 s.
    } else {
        // Waits for the HUD's layout: the collapsed card's slot shrinks to (0, 0) over 0.2 s.
        for (BaseTaskCard* shown : _visible)
            if (shown->IsCollapsed()) shown->Expand(true, AnimationTime);
    }
    _lastCardVisibilityChangedFrame = frame;
    services::AnalyticsHelper::TrackActiveTaskWindow(questInFocus, true);
    HandleAvailableQuestsButton();
}

void TaskCardsHandler::SwapButtons() {
    BaseTaskCard* mission = _taskCard.Get();
    BaseTaskCard* quest = _questTaskCard.Get();
    const bool missionCollapsed = mission && mission->IsCollapsed();
    BaseTaskCard* focused = missionCollapsed ? mission : quest;
    BaseTaskCard* other = missionCollapsed ? quest : mission;
    if (focused) focused->Expand(true, SwapExpandDelay);
    if (other) other->Collapse(true);
    if (focused) focused->GetTransform().SetSiblingIndex(3);
    const bool questInFocus = !missionCollapsed;
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>())
        save->SetIsSideQuestInFocus(questInFocus);
    services::AnalyticsHelper::TrackActiveTaskWindow(questInFocus, false);
}

bool TaskCardsHandler::HasAwailableQuests() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!gameSettings || !save || !gameSettings->QuestsEnabled() || save->HasCurrentQuest()) return false;
    if (gameSettings->QuestHintInAllLocations()) return true;
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    const std::string here = locations ? locations->CurrentLocation() : std::string();
    for (const auto& [sequence, owner] : save->GetOwnersBySequence()) {
        const settings::NPCQuestDescriptor* npc = gameSettings->GetQuestQuestNPCDescriptor(owner);
        if (npc && !here.empty() && npc->Location() == here) return true;
    }
    return false;
}

bool TaskCardsHandler::ButtonShown() const {
    RectTransform* button = _availableQuestsButton.Get();
    return button && button->GetGameObject().ActiveSelf();
}

void TaskCardsHandler::HandleAvailableQuestsButton() {
    RectTransform* button = _availableQuestsButton.Get();
    if (!button) return;
    button->GetGameObject().SetActive(false);
    if (!HasAwailableQuests()) return;
    button->GetGameObject().SetActive(true);
    const float x = _visible.empty() ? 0.0f : ButtonBesideCardX;
    // Waits for the HUD's layout: the button slides to its place in 0.2 s while the slot makes room.
    Vector2 position = button->AnchoredPosition();
    position.x = x;
    button->SetAnchoredPosition(position);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TaskCardsHandler, "TaskCardsHandler");
