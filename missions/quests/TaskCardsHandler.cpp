/*
 * Keeps the set of cards now shown and rearranges the column whenever one appears or goes. A
 * card's VisibilityChanged event leads to OnCardVisibilityChanged, which updates the set, expands
 * or collapses the cards, sizes the slot and ends in HandleAvailableQuestsButton. OnNeedToExpand
 * leads to SwapButtons, which moves the focus but leaves the set alone. The slot and button
 * animations both carry the handler as their id, so one Kill(this) stops them together.
 */
#include "missions/quests/TaskCardsHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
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
                             RectTransform* availableQuestsButton, LayoutElement* collapsedCardArea) {
    _collapsedCardArea.Reset(collapsedCardArea);
    _taskCard.Reset(taskCard);
    _questTaskCard.Reset(questTaskCard);
    _availableQuestsButton.Reset(availableQuestsButton);
    Subscribe();
}

void TaskCardsHandler::Awake() {
    Subscribe();
}

void TaskCardsHandler::Subscribe() {
    // Both Awake and Setup come here, so old connections go first; otherwise a card's event would
    // be handled twice. Two cards with two events each fill the four places, and a missing card
    // leaves its places unused.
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
    // The connected callbacks hold a bare pointer to this handler, so they are cut before it goes.
    for (EventConnection& connection : _connections) connection.Disconnect();
    Tweening::Kill(this);
}

void TaskCardsHandler::AnimateCollapsedCardArea(float size) {
    // Stops the slot's own animation only, so a slide of the button that is under way goes on.
    _collapsedCardAreaTweener.Kill();
    LayoutElement* area = _collapsedCardArea.Get();
    if (!area) return;
    // The animation holds a Ref and checks it at each step, because the slot may be destroyed
    // before the animation ends.
    Ref<LayoutElement> target(area);
    // A size of -1 (no opinion) counts as 0.
    _collapsedCardAreaTweener =
        Tweening::ToValue([target] { return target ? std::max(0.0f, target->FlexibleWidth()) : 0.0f; },
                          [target](float value) {
                              if (!target) return;
                              target->SetFlexibleWidth(value);
                              target->SetFlexibleHeight(value);
                          },
                          size, AnimationTime)
            .SetId(this)
            .SetUpdate(true);
}

// Chooses the arrangement from the number of shown cards and the frame of the previous change.
// With the mission card shown in frame 10, a quest card also in frame 10 lets the saved focus
// decide; in frame 11 the quest card itself is expanded. Without a save the focus counts as the
// mission's.
void TaskCardsHandler::OnCardVisibilityChanged(BaseTaskCard& card, bool visible) {
    Tweening::Kill(this);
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
            // The newcomer expands whatever the saved focus says, and the focus itself is not
            // changed here.
            if (card.IsCollapsed()) card.Expand(false);
            for (BaseTaskCard* other : _visible)
                if (other != &card && !other->IsCollapsed()) other->Collapse(false);
            if (save && !save->IsSideQuestCardTutorialCompleted()) {
                if (IQuestScreens* screens = QuestMissionTrigger::Screens()) screens->ShowQuestCardTutorial();
                // Marked in the save even when no screens are registered, so the tutorial is asked
                // for at most once.
                save->CompleteSideQuestCardTutorial();
            }
        }
        AnimateCollapsedCardArea(CollapsedCardAreaSize);
    } else {
        AnimateCollapsedCardArea(0);
        // At most one card is left here, and it must not stay a tab with nothing expanded beside
        // it.
        for (BaseTaskCard* shown : _visible)
            if (shown->IsCollapsed()) shown->Expand(true, AnimationTime);
    }
    // Stored after the comparison above, which needs the frame of the previous change.
    _lastCardVisibilityChangedFrame = frame;
    services::AnalyticsHelper::TrackActiveTaskWindow(questInFocus, true);
    HandleAvailableQuestsButton();
}

void TaskCardsHandler::SwapButtons() {
    BaseTaskCard* mission = _taskCard.Get();
    BaseTaskCard* quest = _questTaskCard.Get();
    const bool missionCollapsed = mission && mission->IsCollapsed();
    // The collapsed card is the one to bring forward: a collapsed mission card takes the focus,
    // otherwise the quest card does.
    BaseTaskCard* focused = missionCollapsed ? mission : quest;
    BaseTaskCard* other = missionCollapsed ? quest : mission;
    if (focused) focused->Expand(true, SwapExpandDelay);
    if (other) other->Collapse(true);
    if (focused) focused->GetTransform().SetSiblingIndex(3);
    const bool questInFocus = !missionCollapsed;
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>())
        save->SetIsSideQuestInFocus(questInFocus);
    // False marks a swap asked for by a card, against true for an arrangement made by the handler.
    services::AnalyticsHelper::TrackActiveTaskWindow(questInFocus, false);
}

bool TaskCardsHandler::HasAwailableQuests() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!gameSettings || !save || !gameSettings->QuestsEnabled() || save->HasCurrentQuest()) return false;
    if (gameSettings->QuestHintInAllLocations()) return true;
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    // An unknown location stays empty and matches no giver, so the answer is then false.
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
    LayoutElement* area = _collapsedCardArea.Get();
    if (area) area->SetIgnoreLayout(false);
    RectTransform* button = _availableQuestsButton.Get();
    if (!button) return;
    // Hidden first, so the return below leaves no button behind when there are no quests to offer.
    button->GetGameObject().SetActive(false);
    if (_visible.size() <= 1) AnimateCollapsedCardArea(0);
    if (!HasAwailableQuests()) return;
    button->GetGameObject().SetActive(true);
    // Stops the shrinking started just above, since the slot is about to leave the layout or grow
    // for the button.
    _collapsedCardAreaTweener.Kill();
    float x = 0.0f;
    if (_visible.empty()) {
        // With no card shown, the button stands alone at x 0 and the slot takes no part in the
        // layout.
        if (area) area->SetIgnoreLayout(true);
    } else {
        AnimateCollapsedCardArea(CollapsedCardAreaSize);
        x = ButtonBesideCardX;
    }
    // The button slides to its place while the slot makes room.
    Ref<RectTransform> target(button);
    // Starts from the button's present x, so a move from 0 to -318 passes about -159 halfway if
    // the easing is even; y is left as it is.
    Tweening::ToValue([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                      [target](float value) {
                          if (!target) return;
                          Vector2 position = target->AnchoredPosition();
                          position.x = value;
                          target->SetAnchoredPosition(position);
                      },
                      x, AnimationTime)
        .SetId(this)
        .SetUpdate(true);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TaskCardsHandler, "TaskCardsHandler");
