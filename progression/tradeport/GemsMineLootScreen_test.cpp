// The gem mine's loot screen on its scene of the sample content: the gems fly in one after the other on
// the game's time, the frame fades in after the first flights, a tap sends them all to the backpack at
// once, and as a reveal screen it can preview a prize with the reveal's preview and its sound hook.
#include "progression/tradeport/GemsMineLootScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

class GemsMineLootScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    GemsMineLootScreen* Open(GemsMineLootScreenParameters parameters) {
        closed = false;
        GemsMineLootScreen::Show(std::move(parameters), [this](ui::NoValue) { closed = true; });
        GemsMineLootScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<GemsMineLootScreen>()) != nullptr; });
        opened = Time::TimeSinceStart();
        return screen;
    }
    static GemsMineLootScreenParameters Gems(int crystals) {
        GemsMineLootScreenParameters parameters;
        parameters.Resources = {{ResourceType::Crystal, crystals}, {ResourceType::Ruby, 0}};
        return parameters;
    }
    // Game seconds since the screen was found open.
    double Since() const { return Time::TimeSinceStart() - opened; }

    bool closed = false;
    double opened = 0;
};

TEST_F(GemsMineLootScreenTest, ThreeGemsLandOneAfterTheOtherAndLeaveTogetherOnATap) {
    GemsMineLootScreen* screen = Open(Gems(3));
    ASSERT_NE(screen, nullptr);
    // One card for the crystals (the ruby's 0 makes none), counting from 0, and one icon per gem.
    ASSERT_EQ(screen->ResourceCards().size(), 1u);
    economy::LootResourceIndicator* card = screen->ResourceCards()[0].Get();
    EXPECT_EQ(card->Count(), 0);
    EXPECT_EQ(screen->FlyingIcons(), 3);
    EXPECT_FALSE(screen->IsPreviewShown());
    // The icons leave at 0.2, 0.4 and 0.6 s and each lands 0.4 s later.
    std::vector<double> landed;
    ASSERT_TRUE(RunUntil(
        [&] {
            while (static_cast<int>(landed.size()) < card->Count()) landed.push_back(Since());
            return card->Count() == 3;
        },
        200));
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_NEAR(landed[0], 0.6, 0.05);
    EXPECT_NEAR(landed[1], 0.8, 0.05);
    EXPECT_NEAR(landed[2], 1.0, 0.05);
    // The frame fades in over 0.4 s after 0.6 s.
    ASSERT_TRUE(RunUntil([&] { return screen->Group()->Alpha() >= 1.0f; }, 200));
    EXPECT_NEAR(Since(), 1.0, 0.05);

    ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }));
    const double tapped = Time::TimeSinceStart();
    screen->SkipPreview();
    EXPECT_FALSE(screen->IsInteractionEnabled());
    // All three leave together 0.1 s after the tap: the count falls to 0 and the card hides.
    ASSERT_TRUE(RunUntil([&] { return card->Count() < 3; }, 100));
    EXPECT_NEAR(Time::TimeSinceStart() - tapped, 0.1, 0.03);
    EXPECT_EQ(card->Count(), 0);
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(RunUntil([&] { return closed; }, 200));
}

// A close while the gems still fly lands them first (each counted once), then sends them on.
TEST_F(GemsMineLootScreenTest, AClosingDuringTheFlightsLandsTheGemsBeforeTheyLeave) {
    GemsMineLootScreen* screen = Open(Gems(2));
    ASSERT_NE(screen, nullptr);
    economy::LootResourceIndicator* card = screen->ResourceCards()[0].Get();
    screen->Close();
    EXPECT_EQ(card->Count(), 2) << "both landed at the close";
    EXPECT_TRUE(screen->IsLeaving());
    ASSERT_TRUE(RunUntil([&] { return card->Count() == 0; }, 100));
    EXPECT_TRUE(RunUntil([&] { return closed; }, 200));
}

// As a reveal screen the loot can preview a prize first: the preview (with its sound hook) shows, the
// grid waits, a tap flashes into the cards, and the gems still fly in.
TEST_F(GemsMineLootScreenTest, APreviewComesBeforeTheGemCardsWithTheRevealsFlash) {
    GemsMineLootScreenParameters parameters = Gems(1);
    parameters.IsPreviewEnabled = true;
    parameters.LootChestTemplate = "gem_chest_preview";
    GemsMineLootScreen* screen = Open(parameters);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Preview(), nullptr);
    EXPECT_EQ(screen->Preview()->Shown(), "gem_chest_preview");
    EXPECT_NE(screen->Preview()->GetGameObject().GetComponent<events::GameEventProductPreviewSound>(),
              nullptr);
    EXPECT_TRUE(screen->IsPreviewShown());
    EXPECT_FALSE(screen->IsGridShown());
    ASSERT_TRUE(RunUntil([&] { return screen->IsInteractionEnabled(); }, 200));
    screen->SkipPreview();
    EXPECT_TRUE(screen->IsFlashStarted());
    EXPECT_FALSE(closed);
    ASSERT_TRUE(RunUntil([&] { return screen->IsGridShown() && screen->IsInteractionEnabled(); }, 200));
    EXPECT_FALSE(screen->IsPreviewShown());
    EXPECT_EQ(screen->ResourceCards()[0]->Count(), 1);
    screen->SkipPreview();
    EXPECT_TRUE(RunUntil([&] { return closed; }, 200));
}

}  // namespace
}  // namespace wf::progression
