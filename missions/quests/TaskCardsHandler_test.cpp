/*
 * Checks the arrangement of the two cards, the slot and the button against real card components,
 * fake quest screens and the quest save. Cards are shown and hidden directly, and their events
 * drive the handler. Frames steps the time, which decides both whether two cards count as
 * appearing together and how far an animation has come.
 */
#include "missions/quests/TaskCardsHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/IQuestScreens.h"
#include "missions/quests/QuestsTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {
namespace {

// Holds a small card column with the mission card, the quest card, the button and the slot under
// one root that carries the handler.
class TaskCardsHandlerTest : public testing::QuestsTest {
protected:
    void SetUp() override {
        QuestsTest::SetUp();
        QuestMissionTrigger::SetScreens(_screens);
        // The side quest's focus is kept per mission level.
        storage::SaveQuestMembers::SetMissionLevelQuery([] { return std::string("Level"); });
        GameObject* root = GameObject::Create("Cards");
        _mission = GameObject::Create("MissionCard", &root->GetTransform())->AddComponent<TaskCard>();
        _quest = GameObject::Create("QuestCard", &root->GetTransform())->AddComponent<QuestTaskCard>();
        GameObject* button = GameObject::Create("AvailableQuestsButton", &root->GetTransform());
        _button = button->AddComponent<RectTransform>();
        _slot = GameObject::Create("CollapsedCardArea", &root->GetTransform())->AddComponent<LayoutElement>();
        _handler = root->AddComponent<TaskCardsHandler>();
        // The handler is added before it knows its cards, so Setup is what connects it to their
        // events.
        _handler->Setup(_mission, _quest, _button, _slot);
    }
    storage::SaveQuestMembers& Quests() { return SaveOf<storage::SaveQuestMembers>(); }
    // The side quest can have the focus only while there is one.
    void StartQuest() {
        // The sequence is assigned to its giver before the quest becomes current. Having a current
        // quest also keeps the available-quests button hidden.
        settings::QuestMissionDescriptor quest;
        ASSERT_TRUE(settings::GameSettings::Instance()->TryGetQuest("q_wood", quest));
        ASSERT_TRUE(Quests().TryAssignQuestSequence("Helper"));
        Quests().SetCurrentQuest(quest);
        // A mission under way, so that the focus can also rest on the mission card.
        SaveOf<storage::SaveMissionMembers>().SetCurrentMission("M1");
    }

    // Counts the card tutorials opened, which tells the two ways of arranging two cards apart.
    std::shared_ptr<testing::FakeQuestScreens> _screens = std::make_shared<testing::FakeQuestScreens>();
    TaskCard* _mission = nullptr;
    QuestTaskCard* _quest = nullptr;
    RectTransform* _button = nullptr;
    LayoutElement* _slot = nullptr;
    TaskCardsHandler* _handler = nullptr;
};

TEST_F(TaskCardsHandlerTest, CardsShownInOneFrameExpandTheOneInFocusWithoutTheTutorial) {
    StartQuest();
    // Both focuses are tried on the same cards, so the second round also shows that an earlier
    // collapse does not stick.
    for (bool questInFocus : {true, false}) {
        SCOPED_TRACE(questInFocus ? "quest in focus" : "mission in focus");
        _mission->HideCard(0);
        _quest->HideCard(0);
        Frames(1);
        // Set before the cards are shown, because the handler reads the focus while it handles
        // their events.
        Quests().SetIsSideQuestInFocus(questInFocus);
        _mission->ShowCard(0);
        _quest->ShowCard(0);
        EXPECT_EQ(_quest->IsCollapsed(), !questInFocus);
        EXPECT_EQ(_mission->IsCollapsed(), questInFocus);
    }
    EXPECT_EQ(_screens->tutorials, 0);
    EXPECT_FALSE(Quests().IsSideQuestCardTutorialCompleted());
}

TEST_F(TaskCardsHandlerTest, ALaterQuestCardExpandsAndOpensTheCardTutorialOncePerSave) {
    _mission->ShowCard(0);
    // One frame between the two cards makes the quest card a later arrival instead of a joint one.
    Frames(1);
    _quest->ShowCard(0);
    EXPECT_FALSE(_quest->IsCollapsed());
    EXPECT_TRUE(_mission->IsCollapsed());
    EXPECT_EQ(_screens->tutorials, 1);
    EXPECT_TRUE(Quests().IsSideQuestCardTutorialCompleted());

    _quest->HideCard(0);
    Frames(1);
    // This showing takes the same path as the first, two cards in different frames, so only the
    // mark in the save holds the tutorial back.
    _quest->ShowCard(0);
    EXPECT_EQ(_screens->tutorials, 1) << "once per save";
}

// The collapsed card's slot grows to its full flexible size over 0.2 s while two cards show, and shrinks to
// nothing when one goes.
TEST_F(TaskCardsHandlerTest, TheCollapsedCardsSlotGrowsWithTwoCardsAndShrinksWithOne) {
    StartQuest();  // no available-quests button
    _mission->ShowCard(0);
    Frames(1);
    _quest->ShowCard(0);
    // Six frames are about 0.1 s, half of the animation, so the slot must be strictly between 0
    // and 1000. Eight more make 14 frames, past the 12 or so that 0.2 s takes.
    Frames(6);
    EXPECT_GT(_slot->FlexibleWidth(), 0.0f);
    EXPECT_LT(_slot->FlexibleWidth(), TaskCardsHandler::CollapsedCardAreaSize);
    Frames(8);
    EXPECT_FLOAT_EQ(_slot->FlexibleWidth(), TaskCardsHandler::CollapsedCardAreaSize);
    EXPECT_FLOAT_EQ(_slot->FlexibleHeight(), TaskCardsHandler::CollapsedCardAreaSize);
    _quest->HideCard(0);
    Frames(20);
    EXPECT_FLOAT_EQ(_slot->FlexibleWidth(), 0.0f);
    EXPECT_FLOAT_EQ(_slot->FlexibleHeight(), 0.0f);
}

// The focus is changed twice by swaps, and both the save and the reported event have to follow it.
TEST_F(TaskCardsHandlerTest, ArrangementsAreReportedByCardAndByWhetherThePlayerSwapped) {
    StartQuest();
    _mission->ShowCard(0);
    Frames(1);
    _quest->ShowCard(0);      // automatic
    _handler->SwapButtons();  // the player's tap: the mission card was collapsed, so it takes the focus
    EXPECT_FALSE(Quests().IsSideQuestInFocus());
    const auto events = KitEvents("active_task_window");
    // Two cards shown and one swap give at least three reports: the first comes from an automatic
    // arrangement and the last from the swap.
    ASSERT_GE(events.size(), 3u);
    const std::string last = events.back().dump();
    EXPECT_NE(last.find("\"level\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"1\""), std::string::npos) << "a swap by the player";
    const std::string automatic = events.front().dump();
    EXPECT_NE(automatic.find("\"0\""), std::string::npos) << automatic;
    // The quest card is the tab now, so a second swap brings the focus back to it.
    _handler->SwapButtons();
    EXPECT_TRUE(Quests().IsSideQuestInFocus());
    EXPECT_NE(KitEvents("active_task_window").back().dump().find("\"quest\""), std::string::npos);
}

// The button slides to its place over 0.2 s of real time; beside a card the slot makes room for it, alone
// the slot leaves the layout.
TEST_F(TaskCardsHandlerTest, TheAvailableQuestsButtonSitsAtZeroAloneAndBesideACard) {
    // With the time scale at 0, the animations can only move if they run on real time.
    Time::SetTimeScale(0);
    // No card is shown yet, so the button's target is x 0 and the slot is taken out of the layout.
    _handler->HandleAvailableQuestsButton();
    ASSERT_TRUE(_handler->ButtonShown()) << "quests on, no current quest, the hint shown everywhere";
    EXPECT_TRUE(_slot->IgnoreLayout());
    _mission->ShowCard(0);
    Frames(6);  // 0.1 s
    // Halfway through, x must lie strictly between 0 and -318, which shows a slide and not a jump.
    const float halfway = _button->AnchoredPosition().x;
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, TaskCardsHandler::ButtonBesideCardX);
    EXPECT_FALSE(_slot->IgnoreLayout());
    Frames(8);
    EXPECT_FLOAT_EQ(_button->AnchoredPosition().x, TaskCardsHandler::ButtonBesideCardX);
    EXPECT_FLOAT_EQ(_slot->FlexibleWidth(), TaskCardsHandler::CollapsedCardAreaSize);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);

    StartQuest();
    // Starting a quest raises no card event here, so the button is refreshed by hand.
    _handler->HandleAvailableQuestsButton();
    EXPECT_FALSE(_handler->ButtonShown()) << "the player has a quest";
}

}  // namespace
}  // namespace wf::missions
