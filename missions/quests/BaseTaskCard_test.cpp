#include "missions/quests/BaseTaskCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/events/EventSystem.h"
#include "missions/MissionActions.h"
#include "missions/MissionsTestSupport.h"
#include "missions/quests/AvailableQuestsButton.h"
#include "missions/quests/TaskCardsHandler.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "session/scheduler/GameSessionActionScheduler.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {
namespace {

using PendingAds = services::testing::PendingInterstitialAds;

class TaskCardTest : public testing::MissionsTest {
protected:
    void TearDown() override {
        app::AppHost::ResetForTests();
        services::AdsService::ResetForTests();
        MissionsTest::TearDown();
    }

    void InstallAds() {
        app::AppHost::ResetForTests();
        services::AdsService::ResetForTests();
        _host = std::make_shared<app::testing::ContainerOnlyHost>();
        app::CreateService(_host->container, _ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
        app::AppHost::AttachAppHost(_host);
    }

    // A card with every group and both views, as the HUD content gives it.
    template <class Card>
    Card* MakeCard() {
        GameObject* object = GameObject::Create("Card", &_session->GetTransform());
        auto* card = object->AddComponent<Card>();
        auto* rect = object->AddComponent<RectTransform>();
        auto group = [object](const char* name) {
            return GameObject::Create(name, &object->GetTransform())->AddComponent<CanvasGroup>();
        };
        _zoom = group("Zoom");
        _info = group("Info");
        _rewardInfo = group("RewardInfo");
        _notification = group("Notification");
        card->Setup(rect, object->AddComponent<CanvasGroup>(), _zoom, _info, _rewardInfo, _notification,
                    GameObject::Create("TaskView", &object->GetTransform()),
                    GameObject::Create("RewardView", &object->GetTransform()));
        _rect = rect;
        return card;
    }

    // The game manager's tutorial layer with only its tapping hand.
    static ClickTutorial* MakeHand() {
        GameObject* layer = GameObject::Create("TutorialLayer");
        layer->SetActive(false);
        layer->AddComponent<RectTransform>();
        GameObject* handObject = GameObject::Create("Hand", &layer->GetTransform());
        handObject->AddComponent<RectTransform>();
        auto* hand = handObject->AddComponent<ClickTutorial>();
        hand->Setup(handObject->AddComponent<Image>(), nullptr, nullptr);
        handObject->SetActive(false);
        layer->AddComponent<TutorialController>()->Setup(nullptr, nullptr, hand, nullptr);
        layer->SetActive(true);
        return hand;
    }

    // The session's queued actions of both phases.
    std::vector<session::GameSessionActionType> Queued() const {
        std::vector<session::GameSessionActionType> types;
        const session::GameSessionActionScheduler& scheduler = *_session->ActionScheduler();
        for (const auto& a : scheduler.BeforeGameplayStartsActions()) types.push_back(a->Type());
        for (const auto& a : scheduler.AfterGameplayStartsActions()) types.push_back(a->Type());
        return types;
    }

    static session::TaskCardData Data(bool autoReward = false) {
        session::TaskCardData data;
        data.DescriptionKey = "m_collect";
        data.TargetValue = 5;
        data.IsAutoGetReward = autoReward;
        return data;
    }

    std::shared_ptr<PendingAds> _ads = std::make_shared<PendingAds>();
    std::shared_ptr<app::testing::ContainerOnlyHost> _host;
    RectTransform* _rect = nullptr;
    CanvasGroup* _zoom = nullptr;
    CanvasGroup* _info = nullptr;
    CanvasGroup* _rewardInfo = nullptr;
    CanvasGroup* _notification = nullptr;
};

TEST_F(TaskCardTest, InitializeHidesTheCardAndMakePerformedShowsTheRewardAfterItsDelay) {
    TaskCard* card = MakeCard<TaskCard>();
    card->Initialize(Data(), false);
    CanvasGroup* canvas = card->GetGameObject().GetComponent<CanvasGroup>();
    EXPECT_EQ(canvas->Alpha(), 0.0f);
    EXPECT_EQ(canvas->GetTransform().LocalScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(card->IsRewardViewActive());

    card->MakePerformed(0.4f);
    EXPECT_TRUE(card->IsPerformed());
    Frames(18);  // 0.3 s
    EXPECT_FALSE(card->IsRewardViewActive());
    Frames(12);  // 0.5 s
    EXPECT_TRUE(card->IsRewardViewActive());
    EXPECT_EQ(canvas->Alpha(), 1.0f);

    // A second fill, once the performed routine has ended, starts over in the task view.
    Frames(12);
    card->Initialize(Data(), false);
    EXPECT_FALSE(card->IsPerformed());
    EXPECT_FALSE(card->IsRewardViewActive());
}

// A world whose quest giver "Keeper" has a task portrait.
class TaskCardIconTest : public TaskCardTest {
protected:
    nlohmann::json Settings() const override {
        return nlohmann::json::parse(R"({
            "_questSettings": {"_npcs": [{"_id": "Keeper", "_npcType": "Settler_02"}]},
            "_settlementSettings": {"_npcDescriptions": [{"_type": "Settler_02", "_taskSprite": "KeeperTask"}]}})");
    }
};

// Both views show the task's icon; the upgrade badges show only for an upgrade mission; an NPC icon sits
// in its wider insets. A quest's reward view shows its giver's portrait, in NPC insets, without the
// upgrade badge.
TEST_F(TaskCardIconTest, TheCardShowsTheTasksIconTheUpgradeBadgesAndAQuestGiversPortrait) {
    ASSERT_NE(settings::GameSettings::Instance()->GetQuestQuestNPCDescriptor("Keeper"), nullptr);
    TaskCard* card = MakeCard<TaskCard>();
    auto image = [card](const char* name) {
        GameObject* object = GameObject::Create(name, &card->GetTransform());
        object->AddComponent<RectTransform>();
        return object->AddComponent<Image>();
    };
    Image* icon = image("Icon");
    Image* badge = image("UpgradeIcon");
    Image* iconCompleted = image("IconCompleted");
    Image* badgeCompleted = image("UpgradeIconCompleted");
    card->SetupIcons(icon, badge, iconCompleted, badgeCompleted);
    const auto wood = Sprite::Named("WoodIcon");
    auto insets = [](Image* shown) {
        const RectTransform& rect = shown->GetRectTransform();
        return std::vector<float>{rect.OffsetMin().x, rect.OffsetMin().y, rect.OffsetMax().x,
                                  rect.OffsetMax().y};
    };
    const std::vector<float> task{12, 12, -12, -12}, npc{7, -2, -7, 9};

    session::TaskCardData data = Data();
    data.TargetIcon = wood;
    data.IsUpgradeMission = true;
    card->Initialize(data, false);
    EXPECT_EQ(icon->GetSprite(), wood);
    EXPECT_EQ(iconCompleted->GetSprite(), wood);
    EXPECT_TRUE(badge->gameObject()->ActiveSelf());
    EXPECT_TRUE(badgeCompleted->gameObject()->ActiveSelf());
    EXPECT_TRUE(badgeCompleted->IsEnabled());
    EXPECT_EQ(insets(icon), task);
    EXPECT_EQ(insets(iconCompleted), task);

    data.IsUpgradeMission = false;
    data.NPCTargetIcon = true;
    data.Owner = "Keeper";
    card->Initialize(data, false);
    EXPECT_EQ(icon->GetSprite(), wood);
    ASSERT_NE(iconCompleted->GetSprite(), nullptr);
    EXPECT_EQ(iconCompleted->GetSprite()->Name(), "KeeperTask");
    EXPECT_FALSE(badge->gameObject()->ActiveSelf());
    EXPECT_FALSE(badgeCompleted->IsEnabled());
    EXPECT_EQ(insets(icon), npc);
    EXPECT_EQ(insets(iconCompleted), npc);
}

TEST_F(TaskCardTest, CollapsedAndExpandedSizesAndPositions) {
    struct Case {
        bool collapse;
        bool animated;
        float width;
        float x;
        float infoAlpha;
    };
    for (const Case& c : {Case{true, false, 164, -85, 0}, Case{false, false, 466, 233, 1},
                          Case{true, true, 164, -85, 0}, Case{false, true, 466, 233, 1}}) {
        SCOPED_TRACE(std::string(c.collapse ? "collapse" : "expand") + (c.animated ? " animated" : ""));
        TaskCard* card = MakeCard<TaskCard>();
        card->Initialize(Data(), true);
        Frames(40);  // popped in
        // Start from the other state so that every value has to move.
        if (c.collapse)
            card->Expand(false);
        else
            card->Collapse(false);
        if (c.collapse)
            card->Collapse(c.animated);
        else
            card->Expand(c.animated);
        EXPECT_EQ(card->IsCollapsed(), c.collapse);
        if (c.animated) Frames(90);
        EXPECT_FLOAT_EQ(_rect->SizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(_rect->AnchoredPosition().x, c.x);
        EXPECT_EQ(_rect->Pivot(), Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(_rect->GetTransform().LocalScale().x, 1.0f);
        for (CanvasGroup* group : {_zoom, _info, _rewardInfo}) EXPECT_FLOAT_EQ(group->Alpha(), c.infoAlpha);
        EXPECT_FLOAT_EQ(_notification->Alpha(), 0.0f);  // no reward waits
        Object::Destroy(&card->GetGameObject());
        Frames(1);
    }
}

TEST_F(TaskCardTest, ACollapsedCardWithItsRewardShowsTheBadgeAndOnlyAsksToExpandOnATap) {
    TaskCard* card = MakeCard<TaskCard>();
    card->Initialize(Data(), false);
    card->MakePerformed(0);
    Frames(2);
    int expandAsks = 0, rewards = 0;
    card->OnNeedToExpand.Subscribe([&] { ++expandAsks; });
    card->GetMissionReward.Subscribe([&] { ++rewards; });
    card->Collapse(false);
    EXPECT_FLOAT_EQ(_notification->Alpha(), 1.0f);
    card->OnRewardButtonClicked();
    EXPECT_EQ(expandAsks, 1);
    EXPECT_EQ(rewards, 0);
    card->Expand(false);
    card->OnRewardButtonClicked();
    EXPECT_EQ(rewards, 1);
}

// Without an ads service nothing would ever end the interstitial: the claim must go on at once.
TEST_F(TaskCardTest, TheClaimHidesTheCardBeforeTheRewardAndNeverHangsWithoutAnAdsService) {
    TaskCard* card = MakeCard<TaskCard>();
    card->Initialize(Data(), true);
    card->MakePerformed(0);
    Frames(2);
    std::vector<std::string> order;
    card->VisibilityChanged.Subscribe(
        [&](session::ITaskCard&, bool visible) { order.push_back(visible ? "shown" : "hidden"); });
    card->GetMissionReward.Subscribe(
        [&] { order.push_back("reward performed=" + std::to_string(card->IsPerformed())); });
    card->OnRewardButtonClicked();
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "reward performed=1"}));
    EXPECT_FALSE(card->IsPerformed());
    Frames(30);
    EXPECT_EQ(card->GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(TaskCardTest, TheClaimWaitsForTheInterstitialAndIsAskedOnce) {
    InstallAds();
    TaskCard* card = MakeCard<TaskCard>();
    card->Initialize(Data(), true);
    card->MakePerformed(0);
    Frames(2);
    int rewards = 0;
    card->GetMissionReward.Subscribe([&] { ++rewards; });
    card->OnRewardButtonClicked();
    card->OnRewardButtonClicked();  // a second tap while the advert runs
    ASSERT_EQ(_ads->requests.size(), 1u);
    EXPECT_EQ(_ads->requests[0].first, "ad_interstitial_tutorial_get_reward");
    EXPECT_EQ(rewards, 0);
    _ads->Finish(false);  // whatever the result
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(card->IsPerformed());
}

TEST_F(TaskCardTest, AnAutoRewardCardClaimsByItselfAndTheSessionRaisesMissionCompleted) {
    TaskCard* card = MakeCard<TaskCard>();
    _session->SetMissionCard(card);
    int completed = 0;
    _session->MissionCompleted.Subscribe([&] { ++completed; });
    _session->InitializeTaskCard(Data(true));
    _session->MakeTaskCardPerformed(0.4f);
    // The claim follows 0.2 s after the reward view plus the settings' delay (1.5 s by default).
    Frames(120);  // 2.0 s
    EXPECT_TRUE(card->IsRewardViewActive());
    EXPECT_EQ(completed, 0);
    Frames(12);  // 2.2 s
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(_session->IsTaskCardPerformed());
}

// The HUD's own card: built from its template in the HUD's card column; its claim button answers only once
// the level runs (the HUD is hidden and inert until then), and then completes the mission.
TEST_F(TaskCardTest, TheSessionsCardComesFromItsTemplateAndItsClaimButtonClaimsOnceTheHudShows) {
    std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TaskCard.json",
                               _resources / "TaskCard.json");
    TaskCard* card = TaskCard::EnsureFor(*_session);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetTransform().Parent()->GetGameObject().Name(), TaskCard::kCardsRootName);
    EXPECT_EQ(TaskCard::EnsureFor(*_session), card);
    Button* claim = card->RewardViewButton();
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(card->TipButton(), nullptr);
    int completed = 0;
    _session->MissionCompleted.Subscribe([&] { ++completed; });
    _session->InitializeTaskCard(Data());
    _session->MakeTaskCardPerformed(0);
    Frames(2);
    ASSERT_TRUE(card->IsRewardViewActive());
    PointerEventData tap;
    tap.button = PointerEventData::InputButton::Left;
    claim->OnPointerClick(tap);
    EXPECT_EQ(completed, 0);  // the HUD's groups stay inert until the level runs
    _session->RunLevel();
    claim->OnPointerClick(tap);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(card->IsPerformed());
}

// The session's quest card comes from its own template beside the mission card, and the cards handler
// joins their column with the first card and arranges both.
TEST_F(TaskCardTest, TheQuestCardComesFromItsTemplateBesideTheMissionCardAndTheHandlerArrangesBoth) {
    for (const char* name : {"TaskCard.json", "QuestTaskCard.json"})
        std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / name, _resources / name);
    TaskCard* mission = TaskCard::EnsureFor(*_session);
    QuestTaskCard* quest = QuestTaskCard::EnsureFor(*_session);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(QuestTaskCard::EnsureFor(*_session), quest);
    EXPECT_EQ(_session->QuestCard(), quest);
    EXPECT_EQ(quest->GetTransform().Parent(), mission->GetTransform().Parent());
    ASSERT_NE(quest->RewardViewButton(), nullptr);
    EXPECT_EQ(quest->RewardViewButton()->GetGameObject().Name(), "QuestCardClaimButton");
    auto* handler = mission->GetTransform().Parent()->GetGameObject().GetComponent<TaskCardsHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(_session->GetGameObject().GetComponentsInChildren<TaskCardsHandler>(true).size(), 1u);
    // The HUD column's slot for the collapsed card, which the handler animates.
    ASSERT_NE(handler->CollapsedCardArea(), nullptr);
    EXPECT_EQ(handler->CollapsedCardArea()->GetGameObject().Name(), TaskCardsHandler::kCollapsedCardAreaName);

    // Shown one after the other: the later card expands and the first collapses.
    _session->InitializeTaskCard(Data());
    _session->InitializeQuestCard(Data());
    _session->RunLevel();
    Frames(30);
    ASSERT_TRUE(mission->IsShown());
    ASSERT_TRUE(quest->IsShown());
    EXPECT_NE(mission->IsCollapsed(), quest->IsCollapsed());
}

// The HUD column's available-quests button gets its press once, with the first card, and a press queues
// the tour of the waiting quest givers; a button of that name with nothing to press is logged and left out.
TEST_F(TaskCardTest, TheHudsAvailableQuestsButtonJoinsTheHandlerAndAPressQueuesTheGiversTour) {
    std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TaskCard.json",
                               _resources / "TaskCard.json");
    TaskCard* mission = TaskCard::EnsureFor(*_session);
    ASSERT_NE(mission, nullptr);
    auto* handler = mission->GetTransform().Parent()->GetGameObject().GetComponent<TaskCardsHandler>();
    ASSERT_NE(handler, nullptr);
    RectTransform* rect = handler->AvailableQuestsButton();
    ASSERT_NE(rect, nullptr);
    GameObject& object = rect->GetGameObject();
    EXPECT_EQ(object.Name(), TaskCardsHandler::kAvailableQuestsButtonName);
    QuestTaskCard::EnsureFor(*_session);
    EXPECT_EQ(handler->AvailableQuestsButton(), rect);
    EXPECT_EQ(object.GetComponents<AvailableQuestsButton>().size(), 1u) << "dressed once";

    _session->RunLevel();
    Frames(2);
    object.SetActive(true);
    auto* button = object.GetComponent<ui::NimboButton>();
    ASSERT_NE(button, nullptr);
    PointerEventData tap;
    tap.button = PointerEventData::InputButton::Left;
    button->OnPointerClick(tap);
    const std::vector<session::GameSessionActionType> queued = Queued();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), session::GameSessionActionType::ShowAvailableQuests),
              1);
}

TEST_F(TaskCardTest, AnAvailableQuestsButtonWithNothingToPressIsLoggedAndLeftOut) {
    Transform* root = nullptr;
    for (Transform* child : _session->GetGameObject().GetComponentsInChildren<Transform>(true))
        if (child->GetGameObject().Name() == TaskCardsHandler::kAvailableQuestsButtonName) root = child;
    ASSERT_NE(root, nullptr) << "the HUD holds the button";
    Object::DestroyImmediate(root->GetGameObject().GetComponent<ui::NimboButton>());
    std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TaskCard.json",
                               _resources / "TaskCard.json");
    LogCapture log;
    ASSERT_NE(TaskCard::EnsureFor(*_session), nullptr);
    auto* handler = _session->GetGameObject().GetComponentInChildren<TaskCardsHandler>(true);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->AvailableQuestsButton(), nullptr);
    EXPECT_TRUE(log.Contains("AvailableQuestsButton has no button"));
    EXPECT_EQ(root->GetGameObject().GetComponent<AvailableQuestsButton>(), nullptr);
}

// Without the template (or with a broken one) the session still gets a card, so claims keep working.
TEST_F(TaskCardTest, ABrokenCardTemplateIsLoggedAndABareCardStandsIn) {
    wf::testing::WriteFile(_resources / "TaskCard.json", "{ not json");
    TaskCard* card = TaskCard::EnsureFor(*_session);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->RewardViewButton(), nullptr);
    EXPECT_EQ(_session->MissionCard(), card);
}

TEST_F(TaskCardTest, TheQuestCardPopsAfterTheMissionCardWhenTheLevelRuns) {
    TaskCard* missionCard = MakeCard<TaskCard>();
    QuestTaskCard* questCard = MakeCard<QuestTaskCard>();
    _session->SetMissionCard(missionCard);
    _session->SetQuestCard(questCard);
    _session->InitializeTaskCard(Data());
    questCard->Initialize(Data(), false);
    CanvasGroup* missionCanvas = missionCard->GetGameObject().GetComponent<CanvasGroup>();
    CanvasGroup* questCanvas = questCard->GetGameObject().GetComponent<CanvasGroup>();
    EXPECT_EQ(missionCanvas->Alpha(), 0.0f);  // not running yet: hidden

    _session->RunLevel();
    Frames(6);  // 0.1 s
    EXPECT_GT(missionCanvas->Alpha(), 0.0f);
    EXPECT_EQ(questCanvas->Alpha(), 0.0f);
    Frames(6);  // 0.2 s
    EXPECT_GT(questCanvas->Alpha(), 0.0f);
}

TEST_F(TaskCardTest, AQuestCardWithoutItsQuestInFocusWaitsAndACollapsedOneAsksToExpand) {
    QuestTaskCard* card = MakeCard<QuestTaskCard>();
    card->Initialize(Data(true), false);
    int rewards = 0, expandAsks = 0;
    card->GetMissionReward.Subscribe([&] { ++rewards; });
    card->OnNeedToExpand.Subscribe([&] { ++expandAsks; });
    ASSERT_FALSE(SaveOf<storage::SaveQuestMembers>().IsSideQuestInFocus());  // no current quest
    card->MakePerformed(0);
    Frames(150);  // long past the auto-claim
    EXPECT_EQ(rewards, 0);
    card->Collapse(false);
    card->OnRewardButtonClicked();
    EXPECT_EQ(expandAsks, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(card->IsPerformed());  // the quest card's claim never clears it
}

TEST_F(TaskCardTest, TheQuestCardPulsesThreeTimesOnceAndStopsAtOnceWhenTapped) {
    QuestTaskCard* card = MakeCard<QuestTaskCard>();
    card->Initialize(Data(), false);
    Transform& transform = _rect->GetTransform();
    transform.SetLocalScale(Vector3::one);
    card->FocusOn();
    EXPECT_TRUE(card->IsFocused());
    Frames(24);  // 0.4 s: the top of the first pulse
    EXPECT_NEAR(transform.LocalScale().x, 1.1f, 1e-3f);
    card->FocusOn();  // once until it ends: no restart
    Frames(228);      // 4.2 s in all: three pulses and their pauses
    EXPECT_FALSE(card->IsFocused());
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);

    card->FocusOn();
    Frames(12);
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    card->OnTipButtonClicked();
    EXPECT_FALSE(card->IsFocused());
    EXPECT_EQ(transform.LocalScale(), Vector3::one);
    Frames(30);
    EXPECT_EQ(transform.LocalScale(), Vector3::one);  // the pulse was killed
}

// The claim of the expanded quest card while it pulses: the pulse stops at scale 1 and stays stopped, the
// hand goes, the claim is raised, and the quest's completion (the save has no current quest any more)
// makes the session hide the card.
TEST_F(TaskCardTest, TheQuestCardClaimedWhileItPulses) {
    ClickTutorial* hand = MakeHand();
    QuestTaskCard* card = MakeCard<QuestTaskCard>();
    _session->SetQuestCard(card);
    SaveOf<storage::SaveQuestMembers>().SetQuestStarted("q1", false);
    ASSERT_TRUE(SaveOf<storage::SaveQuestMembers>().IsSideQuestInFocus());
    card->Initialize(Data(), true);
    card->MakePerformed(0);
    Frames(30);  // popped in, reward view shown
    std::vector<std::string> order;
    card->VisibilityChanged.Subscribe(
        [&](session::ITaskCard&, bool visible) { order.push_back(visible ? "shown" : "hidden"); });
    _session->QuestCompleted.Subscribe([&] {
        order.push_back("claim");
        SaveOf<storage::SaveQuestMembers>().SetQuestCompleted("q1");
        SaveOf<storage::SaveQuestMembers>().ResetCurrentQuest();
    });

    card->FocusOn();
    Frames(12);
    Transform& transform = _rect->GetTransform();
    ASSERT_GT(transform.LocalScale().x, 1.0f);
    ASSERT_TRUE(hand->GetGameObject().ActiveSelf());

    card->OnRewardButtonClicked();
    EXPECT_FALSE(card->IsFocused());
    EXPECT_EQ(transform.LocalScale(), Vector3::one);
    EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
    EXPECT_EQ(order, (std::vector<std::string>{"claim", "hidden"}));
    Frames(6);  // 0.1 s, before the hide's 0.15 s delay: a live pulse would have grown the card again
    EXPECT_EQ(transform.LocalScale(), Vector3::one);
    Frames(30);
    EXPECT_EQ(card->GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 0.0f);
}

// The tip replays the task's camera move without delay, never while that move runs, and a collapsed card
// asks to be expanded first. A card without a tip action ignores the tip.
TEST_F(TaskCardTest, TheTipQueuesTheTasksCameraMoveUnlessItIsRunning) {
    TaskCard* card = MakeCard<TaskCard>();
    card->Initialize(Data(), false);
    card->OnTipButtonClicked();
    EXPECT_TRUE(Queued().empty());

    auto* tip = GameObject::Create("Show")->AddComponent<FocusCameraMissionAction>();
    session::TaskCardData data = Data();
    data.TipAction.Reset(tip);
    card->Initialize(data, false);
    int expandAsks = 0;
    card->OnNeedToExpand.Subscribe([&] { ++expandAsks; });
    tip->SetActive(true);
    card->OnTipButtonClicked();
    EXPECT_TRUE(Queued().empty());

    tip->SetActive(false);
    card->Collapse(false);
    card->OnTipButtonClicked();
    EXPECT_EQ(expandAsks, 1);
    EXPECT_EQ(Queued(),
              std::vector<session::GameSessionActionType>{session::GameSessionActionType::FocusCameraSimple});
}

// The sample card's bar: set at once by Initialize, counting along with each step of the task.
TEST_F(TaskCardTest, TheCardsBarIsSetAtOnceThenCountsAlong) {
    std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TaskCard.json",
                               _resources / "TaskCard.json",
                               std::filesystem::copy_options::overwrite_existing);
    TaskCard* card = TaskCard::EnsureFor(*_session);
    ASSERT_NE(card, nullptr);
    ui::UIProgressBar* bar = card->ProgressBar();
    ASSERT_NE(bar, nullptr) << "the card's template gives it a bar";
    session::TaskCardData data = Data();
    data.CurrentValue = 1;
    data.TargetValue = 4;
    card->Initialize(data, false);
    ASSERT_NE(bar->Counter(), nullptr);
    EXPECT_EQ(bar->Counter()->GetText(), "1 / 4");
    EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);
    card->UpdateValue(3);
    EXPECT_TRUE(bar->IsMoving()) << "animated";
    Frames(30);
    EXPECT_FALSE(bar->IsMoving());
    EXPECT_EQ(bar->Counter()->GetText(), "3 / 4");
    EXPECT_FLOAT_EQ(bar->Progress(), 0.75f);
    EXPECT_EQ(card->Data()->CurrentValue, 3);
}

}  // namespace
}  // namespace wf::missions
