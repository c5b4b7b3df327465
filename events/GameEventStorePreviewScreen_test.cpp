#include "events/GameEventStorePreviewScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::events {
namespace {

using settings::RewardType;

// The sample content's reveal screen, opened as the event store opens it.
class GameEventStorePreviewScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    GameEventStorePreviewScreen* Open(GameEventStorePreviewParameters parameters) {
        closed = false;
        GameEventStorePreviewScreen::Show(std::move(parameters), [this](ui::NoValue) { closed = true; });
        GameEventStorePreviewScreen* screen = nullptr;
        RunUntil([&] {
            return (screen = ui::UIScreenLayout::FindScreen<GameEventStorePreviewScreen>()) != nullptr;
        });
        opened = Time::RealtimeSinceStartup();
        return screen;
    }
    double Since() const { return Time::RealtimeSinceStartup() - opened; }
    static GameEventStorePreviewParameters Chest(bool preview, bool rewards) {
        GameEventStorePreviewParameters parameters;
        parameters.IsPreviewEnabled = preview;
        parameters.IsRewardsEnabled = rewards;
        parameters.LootChestTemplate = "winter_gift_preview";
        parameters.Resources = {{settings::ResourceType::Money, 500}, {settings::ResourceType::Gold, 0}};
        parameters.Backpacks = {"bag_a"};
        return parameters;
    }

    bool closed = false;
    double opened = 0;
};

TEST_F(GameEventStorePreviewScreenTest, TheFourFlowsOfPreviewAndRewards) {
    struct Case {
        bool preview, rewards;
        bool gridAtOnce;
        bool firstTapCloses;
    };
    const Case cases[] = {
        {true, true, false, false},
        {true, false, false, true},
        {false, true, true, true},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "preview " << c.preview << " rewards " << c.rewards);
        GameEventStorePreviewScreen* screen = Open(Chest(c.preview, c.rewards));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsPreviewShown(), c.preview);
        EXPECT_EQ(screen->Preview()->Shown(), "winter_gift_preview");  // built even when hidden
        EXPECT_EQ(screen->IsGridShown(), c.gridAtOnce);
        // A backpack card, then the resources of 1 or more.
        ASSERT_EQ(screen->Cards().size(), c.rewards ? 2u : 0u);
        if (c.rewards) {
            EXPECT_EQ(screen->Cards()[0].kind, "Backpack");
            EXPECT_EQ(screen->Cards()[1].id, "Money");
            EXPECT_EQ(screen->Cards()[1].count, 500);
        }
        ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
        screen->SkipPreview();
        if (c.firstTapCloses) {
            EXPECT_TRUE(RunUntil([&] { return closed; }));
            continue;
        }
        EXPECT_TRUE(screen->IsFlashStarted());
        ASSERT_TRUE(RunUntil([&] { return screen->IsGridShown() && screen->IsInteractionEnabled(); }));
        EXPECT_FALSE(screen->IsPreviewShown());
        EXPECT_FALSE(closed);
        screen->SkipPreview();
        EXPECT_TRUE(RunUntil([&] { return closed; }));
    }
}

TEST_F(GameEventStorePreviewScreenTest, ATapDuringThePreviewStartsTheFlash) {
    GameEventStorePreviewScreen* screen = Open(Chest(true, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
    const double tapped = Time::RealtimeSinceStartup();
    screen->SkipPreview();
    Image* flash = screen->Flash();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return flash->GetAlpha() >= 1.0f; }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.2, 0.05);
    ASSERT_TRUE(RunUntil([&] { return flash->GetTransform().LocalScale().x >= 140.0f; }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.5, 0.05);
    EXPECT_FALSE(screen->IsPreviewShown());
    EXPECT_FALSE(screen->IsDescriptionShown());
    ASSERT_TRUE(RunUntil([&] { return !flash->GetGameObject().ActiveSelf(); }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - tapped, 0.8, 0.05);
    EXPECT_TRUE(screen->IsGridShown());
    screen->SkipPreview();  // taps are blocked until the last card has started
    EXPECT_FALSE(closed);
}

TEST_F(GameEventStorePreviewScreenTest, AChestWinsOverACharacterAndASkin) {
    GameEventStorePreviewParameters parameters = Chest(true, true);
    parameters.CharacterType = settings::WardrobeCharacterType::Hero;
    parameters.BuildingSkinTemplate = "winter_house_preview";
    GameEventStorePreviewScreen* screen = Open(parameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Preview()->Shown(), "winter_gift_preview");
    EXPECT_EQ(screen->DescriptionKind(), RewardType::Chest);
    EXPECT_EQ(screen->DescriptionKey(), "event_reveal_chest");
    EXPECT_TRUE(screen->IsDescriptionShown());
}

TEST_F(GameEventStorePreviewScreenTest, ASkinPreviewCompletesByItselfAfterTwoSeconds) {
    GameEventStorePreviewParameters parameters;
    parameters.IsPreviewEnabled = true;
    parameters.IsRewardsEnabled = true;
    parameters.BuildingSkinTemplate = "winter_house_preview";
    parameters.BuildingSkins = {"winter_house"};
    GameEventStorePreviewScreen* screen = Open(parameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->DescriptionKey(), "event_reveal_skin");
    ASSERT_TRUE(RunUntil([&] { return screen->IsFlashStarted(); }, 1200));
    // The canvas fades in over 0.4 s, then the preview runs its 2 s.
    EXPECT_NEAR(Since(), 2.4, 0.1);
    EXPECT_FALSE(closed);

    // A chest has no end of its own: only a tap leaves its preview.
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    screen = Open(Chest(true, true));
    ASSERT_NE(screen, nullptr);
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(screen->IsPreviewStage());
}

}  // namespace
}  // namespace wf::events
