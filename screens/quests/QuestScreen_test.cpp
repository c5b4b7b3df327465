/*
 * Drives the quest screen, its cancel popup and the card tutorial through their real opener
 * against a small quest config and a temporary save. SetUp builds that world and TearDown takes it
 * apart in reverse. A test usually calls Run to put a quest into the save, then Open to show the
 * screen, then presses a button and waits for the accept callback, which lands in the shared
 * optional answer. Frames advance only inside RunUntil, so each effect that takes time has to be
 * waited for before it is checked.
 */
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
#include "settings/SettingsHelpers.h"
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
    // The order matters: the save is installed on the temporary directory and the old settings
    // singleton dropped before Instance() builds a new one, so nothing carries over from an
    // earlier test. The config is applied to that new instance, before any screen asks for a
    // quest.
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::CorvKit::ResetForTests();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The sequences are shaped for the tests. k_two puts an autocomplete quest before a normal
        // one, story has a quest without a reward, and k_island holds resource, item and blueprint
        // rewards in front of a last quest. Road lengths, point indexes and icon checks below
        // depend on this order, so adding or moving a quest changes the expected numbers.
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
                 "_questTask": "q_story"},
                {"_id": "q_res", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                 "_questTask": "q_res", "_reward": {"_resources": [{"_type": "Money", "_count": 3}]}},
                {"_id": "q_item", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                 "_questTask": "q_item", "_reward": {"_equipmentItems": [{"_id": "bronze_sword"}]}},
                {"_id": "q_bp", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                 "_questTask": "q_bp", "_reward": {"_blueprint": "workshop_blueprint"}},
                {"_id": "q_last", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 1,
                 "_questTask": "q_last", "_reward": {"_resources": [{"_type": "Money", "_count": 9}]}}],
            "_questSequences": [
                {"_id": "g_one", "_ownerType": "Adult", "_quests": ["q_one"]},
                {"_id": "k_two", "_ownerType": "Keeper", "_quests": ["q_auto", "q_normal"]},
                {"_id": "story", "_ownerType": "Princess", "_quests": ["q_story"]},
                {"_id": "k_island", "_ownerType": "Keeper", "_quests": ["q_res", "q_item", "q_bp", "q_last"]}]
        }})");
        ServeBundledScreens();
    }
    // The settings go first, then the save, then the kit, with the base fixture last, which
    // mirrors SetUp.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        platform::CorvKit::ResetForTests();
        ScreenFixture::TearDown();
    }

    // The lookup's result is ignored, so a mistyped id does not fail here but shows up later in
    // the test that uses the descriptor.
    static settings::QuestMissionDescriptor QuestOf(const std::string& id) {
        settings::QuestMissionDescriptor quest;
        settings::GameSettings::Instance()->TryGetQuest(id, quest);
        return quest;
    }
    // The save's running quest of a giver, its reward waiting or not.
    void Run(const std::string& sequence, const std::string& quest, const std::string& owner, bool reward) {
        auto save = storage::SaveGroup<storage::SaveQuestMembers>();
        save->SetHasQuestReward(reward);
        // The quest already runs, so just the reward flag changes. The third road case relies on
        // this: q_normal is still running from the second case and merely gets its reward waiting.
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
        // Set again once the quest is in place, so the flag holds whatever the completions above
        // did to it.
        save->SetHasQuestReward(reward);
    }
    // Opens the screen through the givers' way in and waits until it takes taps.
    QuestScreen* Open(const settings::QuestMissionDescriptor& quest, const std::string& owner) {
        // An answer left from an earlier opening would make WaitAnswer return at once with the old
        // value.
        answer.reset();
        _opener.ShowQuestScreen(quest, owner, [this](bool accepted) { answer = accepted; });
        QuestScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<QuestScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    // Submits straight to the button, with no pointer position or hit test involved. The assertion
    // leaves just this helper on a null button; the calling test records the failure and goes on.
    static void Press(ui::NimboButton* button) {
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }
    // Looks at the active state through the whole hierarchy, so a button under a hidden parent
    // counts as not shown. A missing component counts as not shown too.
    static bool Shown(const Component* component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }
    // The wait can also end without an answer, which is why the tests assert has_value() before
    // reading it.
    void WaitAnswer() {
        RunUntil([&] { return answer.has_value(); });
    }

    // Empty until the screen reports back. True means the quest was taken; leaving, continuing,
    // cancelling and going back all report false.
    std::optional<bool> answer;
    QuestScreenOpener _opener;

private:
    // Members are destroyed in reverse order, so the directory goes before the save object.
    // TearDown has already uninstalled the save by then.
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// Checks the road for three states of a giver: the number of points, the point the giver stands
// on, the marker and the bar.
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
    // A normal quest takes two points, the quest and its reward, while the autocomplete quest
    // takes one. So g_one has 2 points and k_two has 1 + 2 = 3. The bar is the current index
    // divided by points - 1: 0/1 = 0, 1/2 = 0.5 and 2/2 = 1.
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
        // The point at the current index is scaled down to zero, and the others keep full size.
        for (int k = 0; k < c.points; ++k)
            EXPECT_EQ(screen->Points()[k]->GetTransform().LocalScale().x, k == c.index ? 0.0f : 1.0f) << k;
        EXPECT_EQ(Shown(screen->CurrentMarker()), c.marker);
        ASSERT_NE(screen->RoadBar(), nullptr);
        EXPECT_FLOAT_EQ(screen->RoadBar()->GetTransform().LocalScale().x, c.bar);
        // An offered quest has the No button and a running one has Continue. Either one leaves the
        // screen with a false answer, so the loop can close it the same way in each case.
        Press(screen->NoButton()->GetGameObject().ActiveSelf() ? screen->NoButton()
                                                               : screen->ContinueButton());
        WaitAnswer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
        // Waits until the screen is gone, or FindScreen in the next case could return the old one.
        RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestScreen>() == nullptr; });
    }
}

// Covers an offered quest first, then running quests of three owner types. In the config g_one
// belongs to an Adult and k_two to a Keeper, and both may be cancelled; story belongs to a
// Princess and may not.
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
    // The opener has to notice by itself that the screen has gone, since it was closed by a button
    // and not through the opener.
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

// Plays the cancel popup twice over the same quest screen, first with an unfinished video and then
// with a finished one. The popup's completion event is invoked directly, so no ad or ticket is
// needed.
TEST_F(QuestScreenTest, ACancelNeedsATicketOrAWatchedVideoAndThenDropsTheRunningQuest) {
    Run("g_one", "q_one", "Helper", false);
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    QuestScreen* screen = Open(QuestOf("q_one"), "Helper");
    ASSERT_NE(screen, nullptr);
    // Reused for both attempts. It waits until the popup takes input, so the popup has finished
    // opening before the test acts on it.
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
    // The popup has to know which quest screen it belongs to, because a successful cancel also
    // ends that screen.
    EXPECT_EQ(popup->Owner(), screen);
    ASSERT_NE(popup->CancelButton(), nullptr);
    EXPECT_EQ(popup->CancelButton()->AdsPlacement(), "ad_rewarded_cancel_quest");
    EXPECT_EQ(popup->CancelButton()->TicketPlacement(), "cancel_quest_ticket");

    // A video left early keeps the quest and the quest screen.
    popup->CancelButton()->TicketAdUseCompleted.Invoke(false, false);
    RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestCancelScreen>() == nullptr; });
    // The condition is never true, so this simply lets the game run for a while. A cancel that
    // happened late would show up in the two checks below.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(save->CurrentQuest(), "q_one");
    EXPECT_FALSE(screen->IsClosing());

    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // Still empty after the failed attempt, so the single event counted further down must come
    // from the second one.
    EXPECT_TRUE(platform::testing::TrackedEvents("cancel_quest").empty());
    // The arguments are whether a ticket was used and whether the video was watched, so this is a
    // fully watched video.
    popup->CancelButton()->TicketAdUseCompleted.Invoke(false, true);
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(save->CurrentQuest().empty());
    const auto canceled = platform::testing::TrackedEvents("cancel_quest");
    // Exactly one event, and its payload has to mention the quest that was dropped.
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_NE(canceled[0].dump().find("q_one"), std::string::npos) << canceled[0].dump();
}

// Calls the opener directly because Open would wait past the opening animation, which is the very
// phase under test.
TEST_F(QuestScreenTest, BackDuringTheOpeningIsHeldAndAfterItClosesWithoutTakingTheQuest) {
    _opener.ShowQuestScreen(QuestOf("q_one"), "Helper", [this](bool accepted) { answer = accepted; });
    QuestScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<QuestScreen>()); }));
    ASSERT_FALSE(screen->Interactable());
    backButton->PropagateBackButtonPressed();
    // Gives the press a moment to act, but ends while the screen is still opening.
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(screen->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    backButton->PropagateBackButtonPressed();
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

// An empty descriptor must still produce an answer and free the opener, so the caller is not left
// waiting for a screen that shows nothing.
TEST_F(QuestScreenTest, AScreenOpenedWithoutAQuestClosesAtOnceWithoutAccepting) {
    _opener.ShowQuestScreen(settings::QuestMissionDescriptor(), "Helper",
                            [this](bool accepted) { answer = accepted; });
    WaitAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(_opener.IsQuestScreenOpen());
}

// Follows the tutorial on the real-time clock through its locked start, the alternating cards and
// the closing tap.
TEST_F(QuestScreenTest, TheCardTutorialWaitsThenSwapsTheCardsUntilATapClosesIt) {
    _opener.ShowQuestCardTutorial();
    QuestCardTutorialScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<QuestCardTutorialScreen>()); }));
    // Taken when the screen is first found, so the limits below count from its appearance and not
    // from the request.
    const double opened = Time::RealtimeSinceStartup();
    // Nothing takes a tap during the first pause and the fade.
    RunUntil([&] { return Time::RealtimeSinceStartup() - opened > 3.6; }, 600);
    EXPECT_FALSE(screen->Interactable());
    // The window is narrow on purpose: at 3.6 s taps are still blocked, and when they are allowed
    // more than 3.7 s must have passed.
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }, 60));
    EXPECT_GT(Time::RealtimeSinceStartup() - opened, 3.7);
    // The cards take turns.
    const bool first = screen->QuestCardExpanded();
    // Two changes are awaited, away from the first state and back to it. One change alone would
    // also pass if the cards swapped once and stopped.
    ASSERT_TRUE(RunUntil([&] { return screen->QuestCardExpanded() != first; }, 120));
    ASSERT_TRUE(RunUntil([&] { return screen->QuestCardExpanded() == first; }, 120));

    BaseEventData data;
    ASSERT_NE(screen->RootCanvasGroup(), nullptr);
    ui::NimboButton* blocker = nullptr;
    // Keeps the last button found, which is the one that receives the closing tap.
    for (ui::NimboButton* button : screen->GetGameObject().GetComponentsInChildren<ui::NimboButton>(true))
        blocker = button;
    ASSERT_NE(blocker, nullptr);
    blocker->OnSubmit(data);
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(
        RunUntil([] { return ui::UIScreenLayout::FindScreen<QuestCardTutorialScreen>() == nullptr; }));
}

// Four normal quests give 4 x 2 = 8 points, with the quests at even indexes and their rewards at
// odd ones: q_res at 1, q_item at 3, q_bp at 5 and q_last at 7. Running q_last makes the first
// three past stages and leaves the reward at 7 in the future.
TEST_F(QuestScreenTest, PastStagesShowTheirRewardsPictureAndABlueprintExplainsItselfOnATap) {
    const settings::GameSettings& gameSettings = *settings::GameSettings::Instance();
    Run("k_island", "q_last", "Keeper", false);
    QuestScreen* screen = Open(QuestOf("q_last"), "Keeper");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->QuestIcon(), nullptr);
    // The large picture comes from the sequence, not from the running quest.
    const std::string* sequenceIcon = gameSettings.GetQuestSequenceIcon("k_island");
    ASSERT_NE(sequenceIcon, nullptr);
    ASSERT_NE(screen->QuestIcon()->GetSprite(), nullptr);
    EXPECT_EQ(screen->QuestIcon()->GetSprite()->Name(), *sequenceIcon);
    ASSERT_EQ(screen->Points().size(), 8u);

    // The sprite names of a point's icons, in child order ("" for none).
    auto icons = [](const RectTransform& point) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < point.GetTransform().ChildCount(); ++i) {
            const Image* image = point.GetTransform().GetChild(i)->GetGameObject().GetComponent<Image>();
            names.push_back(image && image->GetSprite() ? image->GetSprite()->Name() : "");
        }
        return names;
    };
    const std::string* money = gameSettings.GetResourceIcon(settings::ResourceType::Money);
    const std::optional<settings::AtlasSprite> sword = gameSettings.GetEquipmentIcon("bronze_sword");
    ASSERT_NE(money, nullptr);
    ASSERT_TRUE(sword.has_value());
    const std::vector<std::string> resourceStage = icons(*screen->Points()[1]);
    ASSERT_EQ(resourceStage.size(), 2u) << "the generic reward icon and the resource's own";
    EXPECT_EQ(resourceStage[1], *money);
    const std::vector<std::string> itemStage = icons(*screen->Points()[3]);
    ASSERT_EQ(itemStage.size(), 2u);
    EXPECT_EQ(itemStage[1], sword->name);
    EXPECT_EQ(icons(*screen->Points()[7]).size(), 1u) << "a future stage shows only the generic icon";

    RectTransform& blueprintPoint = *screen->Points()[5];
    ASSERT_EQ(blueprintPoint.GetTransform().ChildCount(), 1u) << "no second icon for a blueprint";
    Transform* first = blueprintPoint.GetTransform().GetChild(0);
    // The blueprint picture sits inside the generic icon, shifted 40 to the right, which is why
    // the point itself keeps a single child.
    Transform* inside = first->Find("BlueprintIcon");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->LocalPosition(), Vector3(40, 0, 0));
    auto* button = first->GetGameObject().GetComponent<ui::NimboButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Interactable());
    // The resource reward carries the same kind of button, but it has nothing to explain and stays
    // disabled.
    EXPECT_FALSE(screen->Points()[1]
                     ->GetTransform()
                     .GetChild(0)
                     ->GetGameObject()
                     .GetComponent<ui::NimboButton>()
                     ->Interactable());

    ui::MessageInfoUI* tip = screen->MessageInfo();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsVisible());
    Press(button);
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_EQ(tip->Anchor(), &blueprintPoint);
    EXPECT_NE(tip->ShownText().find(QuestScreen::kBlueprintHintKey), std::string::npos);
    // Lets the tip finish growing to full size, so the second press can be told apart from a fresh
    // showing.
    RunUntil([] { return false; }, 30);
    ASSERT_EQ(tip->GetTransform().LocalScale(), Vector3::one);
    // Showing the tip again would restart its growth and the scale would leave one, so an
    // unchanged scale proves the press was ignored.
    Press(button);  // the tip over the same point is already shown
    EXPECT_EQ(tip->GetTransform().LocalScale(), Vector3::one) << "not shown again";
    RunUntil([&] { return !tip->IsVisible(); }, 200);
    EXPECT_FALSE(tip->IsVisible()) << "the tip goes after 2.5 s";
}

}  // namespace
}  // namespace wf::screens
