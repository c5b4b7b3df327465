#include "missions/quests/BaseTaskCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/scene/GameObject.h"
#include "missions/MissionsTestSupport.h"
#include "services/ads/AdsService.h"

namespace wf::missions {
namespace {

class PendingAds final : public services::IAdsService {
public:
    Event<const services::IAdsImpressionResult&>& InterstitialImpressionCompleted() override { return _done; }
    Event<const services::IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return _done;
    }
    bool IsInterstitialAvailable(const std::string&) override { return true; }
    void ShowInterstitial(const std::string& placement, services::AdsImpressionCallback callback) override {
        requests.emplace_back(placement, std::move(callback));
    }
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string&, services::AdsImpressionCallback) override {}
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

    std::vector<std::pair<std::string, services::AdsImpressionCallback>> requests;

private:
    Event<const services::IAdsImpressionResult&> _done;
};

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

    // A second fill starts over in the task view.
    card->Initialize(Data(), false);
    EXPECT_FALSE(card->IsPerformed());
    EXPECT_FALSE(card->IsRewardViewActive());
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
        Object::Destroy(card->gameObject());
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
    services::AdsImpressionResult failed(false);
    _ads->requests[0].second(failed);  // whatever the result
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
    Frames(30);  // 0.5 s: the reward shows, the claim follows 0.2 s later
    EXPECT_EQ(completed, 0);
    Frames(12);
    EXPECT_EQ(completed, 1);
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

TEST_F(TaskCardTest, TheQuestCardClaimsOnlyWhileTheSideQuestIsInFocus) {
    QuestTaskCard* card = MakeCard<QuestTaskCard>();
    card->Initialize(Data(), false);
    int rewards = 0;
    card->GetMissionReward.Subscribe([&] { ++rewards; });
    Save()->SetIsSideQuestInFocus(false);
    card->GetReward();
    EXPECT_EQ(rewards, 0);
    card->OnRewardButtonClicked();  // an expanded card puts the quest in focus and claims
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Save()->IsSideQuestInFocus());
}

}  // namespace
}  // namespace wf::missions
