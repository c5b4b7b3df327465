#include "screens/quests/QuestScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Time.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "screens/quests/QuestCardTutorialScreen.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

// The sample content's quest screens, opened the way a giver opens them.
class QuestScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::CorvKit::ResetForTests();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_questSettings": {
            "_questsEnabled": true,
            "_quests": [
                {"_id": "q_one", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 3,
                 "_questTask": "q_one", "_reward": {"_resources": [{"_type": "Money", "_count": 12}]}},
                {"_id": "q_auto", "_autocomplete": true, "_type": "CollectResources", "_resourceType": "Wood",
                 "_resourceCount": 1, "_questTask": "q_auto",
                 "_reward": {"_resources": [{"_type": "Money", "_count": 5}]}},
                {"_id": "q_normal", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 2,
                 "_questTask": "q_normal", "_reward": {"_resources": [{"_type": "Money", "_count": 7}]}},
                {"_id": "q_story", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 2,
                 "_questTask": "q_story"}],
            "_questSequences": [
                {"_id": "g_one", "_ownerType": "Adult", "_quests": ["q_one"]},
                {"_id": "k_two", "_ownerType": "Keeper", "_quests": ["q_auto", "q_normal"]},
                {"_id": "story", "_ownerType": "Princess", "_quests": ["q_story"]}]
        }})");
        ServeBundledScreens();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        platform::CorvKit::ResetForTests();
        ScreenFixture::TearDown();
    }

    static settings::QuestMissionDescriptor QuestOf(const std::string& id) {
        settings::QuestMissionDescriptor quest;
        settings::GameSettings::Instance()->TryGetQuest(id, quest);
        return quest;
    }
    // The save's running quest of a giver, its reward waiting or not.
    void Run(const std::string& sequence, const std::string& quest, const std::string& owner, bool reward) {
        auto save = storage::SaveGroup<storage::SaveQuestMembers>();
        save->SetHasQuestReward(reward);
        if (save->CurrentQuest() == quest) return;
        save->SetSequenceOwner(sequence, owner);
        // The quests of the sequence before this one are done.
        for (const std::string& id :
             settings::GameSettings::Instance()->GetQuestSequence(sequence)->QuestsIds()) {
            if (id == quest) break;
            save->SetCurrentQuest(QuestOf(id));
            save->CompleteCurrentQuest();
        }
        save->SetCurrentQuest(QuestOf(quest));
        save->SetHasQuestReward(reward);
    }
    // Opens the screen through the givers' way in and waits until it takes taps.
    QuestScreen* Open(const settings::QuestMissionDescriptor& quest, const std::string& owner) {
        answer.reset();
        _opener.ShowQuestScreen(quest, owner, [this](bool accepted) { answer = accepted; });
        QuestScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<QuestScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    static void Press(ui::NimboButton* button) {
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }
    static bool Shown(const Component* component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }
    void WaitAnswer() {
        RunUntil([&] { return answer.has_value(); });
    }

    std::optional<bool> answer;
    QuestScreenOpener _opener;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(QuestScreenTest, TheRoadShowsTheStagesTheMarkerAndTheFilledBarOfTheGiversSequence) {
    struct Case {
        const char* name;
        const char* sequence;
        const char* offered;
        const char* running;  // "" for none
        bool reward;
        int points;
        int index;
        bool marker;
        float bar;
    };
    const Case cases[] = {
        {"one quest offered", "g_one", "q_one", "", false, 2, 0, true, 0.0f},
        {"autocomplete then a normal quest running", "k_two", "q_normal", "q_normal", false, 3, 1, true,
         0.5f},
        {"its reward waiting fills the bar", "k_two", "q_normal", "q_normal", true, 3, 2, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string owner = std::string("Giver_") + c.sequence;
        if (*c.running) Run(c.sequence, c.running, owner, c.reward);
        QuestScreen* screen = Open(QuestOf(c.offered), owner);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->SequenceId(), c.sequence);
        ASSERT_EQ(static_cast<int>(screen->Points().size()), c.points);
        for (int k = 0; k < c.points; ++k)
            EXPECT_EQ(screen->Points()[k]->GetTransform().LocalScale().x, k == c.index ? 0.0f : 1.0f) << k;
        EXPECT_EQ(Shown(screen->CurrentMarker()), c.marker);
        ASSERT_NE(screen->RoadBar(), nullptr);
        EXPECT_FLOAT_EQ(screen->RoadBar()->GetTransform().LocalScale().x, c.bar);
        Press(screen->NoButton()->GetGameObject().ActiveSelf() ? screen->NoButton()
                                                               : screen->ContinueButton());
        WaitAnswer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
        RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestScreen>() == nullptr; });
    }
}

TEST_F(QuestScreenTest,
       TheButtonsFollowWhetherTheGiversQuestRunsAndCancelIsOfferedOnlyForGeneratedAndKeeper) {
    // Offered: take it or leave it.
    QuestScreen* screen = Open(QuestOf("q_one"), "Helper");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->GetButton()));
    EXPECT_TRUE(Shown(screen->NoButton()));
    EXPECT_FALSE(Shown(screen->ContinueButton()));
    EXPECT_FALSE(Shown(screen->CancelButton()));
    Press(screen->GetButton());
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestScreen>() == nullptr; });
    EXPECT_FALSE(_opener.IsQuestScreenOpen());

    struct Case {
        const char* sequence;
        const char* quest;
        bool cancel;
    };
    for (const Case& c :
         {Case{"g_one", "q_one", true}, Case{"k_two", "q_normal", true}, Case{"story", "q_story", false}}) {
        SCOPED_TRACE(c.sequence);
        const std::string owner = std::string("Giver_") + c.sequence;
        Run(c.sequence, c.quest, owner, false);
        screen = Open(QuestOf(c.quest), owner);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Shown(screen->ContinueButton()));
        EXPECT_FALSE(Shown(screen->GetButton()));
        EXPECT_FALSE(Shown(screen->NoButton()));
        EXPECT_EQ(Shown(screen->CancelButton()), c.cancel);
        Press(screen->ContinueButton());
        WaitAnswer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
        RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestScreen>() == nullptr; });
    }
}

TEST_F(QuestScreenTest, ACancelNeedsATicketOrAWatchedVideoAndThenDropsTheRunningQuest) {
    Run("g_one", "q_one", "Helper", false);
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    QuestScreen* screen = Open(QuestOf("q_one"), "Helper");
    ASSERT_NE(screen, nullptr);
    auto openPopup = [&] {
        Press(screen->CancelButton());
        QuestCancelScreen* popup = nullptr;
        RunUntil([&] {
            popup = ui::UIScreenLayout::FindScreen<QuestCancelScreen>();
            return popup && popup->Interactable();
        });
        return popup;
    };
    QuestCancelScreen* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), screen);
    ASSERT_NE(popup->CancelButton(), nullptr);
    EXPECT_EQ(popup->CancelButton()->AdsPlacement(), "ad_rewarded_cancel_quest");
    EXPECT_EQ(popup->CancelButton()->TicketPlacement(), "cancel_quest_ticket");

    // A video left early keeps the quest and the quest screen.
    popup->CancelButton()->TicketAdUseCompleted.Invoke(false, false);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestCancelScreen>() == nullptr; });
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(save->CurrentQuest(), "q_one");
    EXPECT_FALSE(screen->IsClosing());

    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(platform::testing::TrackedEvents("cancel_quest").empty());
    popup->CancelButton()->TicketAdUseCompleted.Invoke(false, true);
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(save->CurrentQuest().empty());
    const auto canceled = platform::testing::TrackedEvents("cancel_quest");
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_NE(canceled[0].dump().find("q_one"), std::string::npos) << canceled[0].dump();
}

TEST_F(QuestScreenTest, BackDuringTheOpeningIsHeldAndAfterItClosesWithoutTakingTheQuest) {
    _opener.ShowQuestScreen(QuestOf("q_one"), "Helper", [this](bool accepted) { answer = accepted; });
    QuestScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<QuestScreen>()); }));
    ASSERT_FALSE(screen->Interactable());
    backButton->PropagateBackButtonPressed();
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(screen->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    backButton->PropagateBackButtonPressed();
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

TEST_F(QuestScreenTest, AScreenOpenedWithoutAQuestClosesAtOnceWithoutAccepting) {
    _opener.ShowQuestScreen(settings::QuestMissionDescriptor(), "Helper",
                            [this](bool accepted) { answer = accepted; });
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(_opener.IsQuestScreenOpen());
}

TEST_F(QuestScreenTest, TheCardTutorialWaitsThenSwapsTheCardsUntilATapClosesIt) {
    _opener.ShowQuestCardTutorial();
    QuestCardTutorialScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<QuestCardTutorialScreen>()); }));
    const double opened = Time::RealtimeSinceStartup();
    // Nothing takes a tap during the first pause and the fade.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 3.6; }, 600);
    EXPECT_FALSE(screen->Interactable());
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }, 60));
    EXPECT_GT(Time::RealtimeSinceStartup() - opened, 3.7);
    // The cards take turns.
    const bool first = screen->QuestCardExpanded();
    ASSERT_TRUE(RunUntil([&] { return screen->QuestCardExpanded() != first; }, 120));
    ASSERT_TRUE(RunUntil([&] { return screen->QuestCardExpanded() == first; }, 120));

    BaseEventData data;
    ASSERT_NE(screen->RootCanvasGroup(), nullptr);
    ui::NimboButton* blocker = nullptr;
    for (ui::NimboButton* button : screen->GetGameObject().GetComponentsInChildren<ui::NimboButton>(true))
        blocker = button;
    ASSERT_NE(blocker, nullptr);
    blocker->OnSubmit(data);
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(
        RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestCardTutorialScreen>() == nullptr; }));
}

}  // namespace
}  // namespace wf::screens
