/*
 * Opens the real leaderboard screen on a temporary save and checks its rows and its banner offset.
 * The fixture installs the save and a fresh settings instance before serving the bundled screens,
 * and undoes this in TearDown. Both tests pump the engine with RunUntil, because opening and
 * closing take several frames.
 */
#include "screens/leaderboard/LeaderboardScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "platform/corvkit/CorvKit.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

class LeaderboardScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Dropping the instance makes the next Instance call start from new settings, so remote
        // config applied by one test does not reach another.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        // Uninstalled while _data still exists, because the save was installed on that directory's
        // path.
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    // Returns what the last search found, which is null when no screen appeared in time; the
    // caller has to check it.
    LeaderboardScreen* Open() {
        LeaderboardScreen::Show();
        LeaderboardScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<LeaderboardScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    static bool Gone() {
        return RunUntil([] { return !ui::UIScreenLayout::FindScreen<LeaderboardScreen>(); });
    }

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// 101 rows: the player first with 149, "Player_2" with 148 ... place 101 with 49; only the top three wear
// the place colours and only the player's row the player's colours; the back button closes.
TEST_F(LeaderboardScreenTest, TheTableHasThePlayerFirstAndFallingScores) {
    // Set before Show, because the row copies the name while the screen loads and does not follow
    // later changes.
    storage::SaveGroup<storage::SaveCoreMembers>()->SetPlayerName("Wren");
    LeaderboardScreen::Show();
    LeaderboardScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        screen = ui::UIScreenLayout::FindScreen<LeaderboardScreen>();
        return screen && screen->Interactable();
    }));
    const auto& slots = screen->Slots();
    ASSERT_EQ(slots.size(), 101u);
    EXPECT_EQ(slots[0]->Name(), "Wren");
    EXPECT_EQ(slots[0]->Score(), 149);
    EXPECT_EQ(slots[1]->Name(), "Player_2");
    EXPECT_EQ(slots[1]->Score(), 148);
    EXPECT_EQ(slots[100]->Place(), 101);
    EXPECT_EQ(slots[100]->Score(), 49);
    // Index 3 is place 4, the first row without a place colour, so it serves as the reference for
    // the plain one.
    const Color plain = slots[3]->PlaceColor();
    for (int i : {0, 1, 2}) EXPECT_NE(slots[i]->PlaceColor(), plain) << "place " << i + 1;
    EXPECT_EQ(slots[50]->PlaceColor(), plain);
    EXPECT_NE(slots[0]->BackColor(), slots[1]->BackColor());
    // Places 2 and 3 differ in their place colour but share the back colour, which shows that the
    // back depends on being the player and not on rank.
    EXPECT_EQ(slots[1]->BackColor(), slots[2]->BackColor());
    screen->Close();
    EXPECT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<LeaderboardScreen>(); }));
}

// With the banner showing, the bottom area stands 200 units higher than without, clear of it.
TEST_F(LeaderboardScreenTest, TheBannerLiftsTheBottomAreaByTwoHundred) {
    // Premium is off for both runs, so the remote config value is what differs between them.
    platform::CorvKit::SetPremium(false);
    float bottom[2] = {};
    // The loop value is also the index: 0 runs with "None" and fills bottom[0], 1 runs with
    // "Android" and fills bottom[1].
    for (int banner : {0, 1}) {
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_isBannerEnabled": ")") + (banner ? "Android" : "None") + "\"}");
        LeaderboardScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->BottomContent(), nullptr);
        bottom[banner] = screen->BottomContent()->AnchoredPosition().y;
        screen->Close();
        // The old screen has to be gone before the next pass, or Open could find it again and
        // measure the same offset twice.
        ASSERT_TRUE(Gone());
    }
    EXPECT_FLOAT_EQ(bottom[1] - bottom[0], 200.0f);
}

}  // namespace
}  // namespace wf::screens
