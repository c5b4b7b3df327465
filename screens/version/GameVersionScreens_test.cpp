#include "screens/version/GameVersionScreens.h"

#include <gtest/gtest.h>

#include "app/core/BuildInfo.h"
#include "ui/input/BackButtonController.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

class GameVersionScreensTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    template <class T>
    static T* Opened() {
        T* screen = nullptr;
        RunUntil([&] {
            return (screen = ui::UIScreenLayout::FindScreen<T>()) != nullptr && screen->Interactable();
        });
        return screen;
    }
    template <class T>
    static bool Closed() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<T>() == nullptr; });
    }
    static std::string Formatted(const services::LocalizedTextModule* text, const std::string& format) {
        return text && text->Formatter() ? text->Formatter()(nullptr, format) : std::string("(no formatter)");
    }
};

TEST_F(GameVersionScreensTest, TheLockStandsAboveEveryScreenHoldsAgainstBackPressesAndClosesWhenLifted) {
    GameVersionLockView view;
    view.ShowVersionLockScreen("1.5.0");
    GameVersionLockScreen* lock = Opened<GameVersionLockScreen>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->Order(), GameVersionLockScreen::kSortingOrder);
    EXPECT_EQ(Formatted(lock->MessageText(), "update to {0}"), "update to 1.5.0");
    // The layout restacking the screens does not move it under another.
    lock->SetOrder(3);
    EXPECT_EQ(lock->Order(), 1000);

    for (int press = 0; press < 3; ++press) backButton->PropagateBackButtonPressed();
    EXPECT_FALSE(Closed<GameVersionLockScreen>()) << "back presses do not close the lock";

    view.HideVersionLockScreen();
    EXPECT_TRUE(Closed<GameVersionLockScreen>());
    view.HideVersionLockScreen();  // a second lift finds nothing to close
}

// The lock lifted while its scene still loads must not leave it standing once it has loaded.
TEST_F(GameVersionScreensTest, ALockLiftedWhileItLoadsClosesOnceItHasOpened) {
    GameVersionLockView view;
    view.ShowVersionLockScreen("1.5.0");
    view.HideVersionLockScreen();
    ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<GameVersionLockScreen>() != nullptr; }));
    EXPECT_TRUE(Closed<GameVersionLockScreen>());
}

// The cloud-save check of an older build: the newer save's alert shows both versions and the player closes
// it with the back button.
TEST_F(GameVersionScreensTest, ACloudSaveOfANewerGameShowsTheAlertWhichBackCloses) {
    online::CloudSaveVersionCheck check(app::VersionNumber::TryParse("1.2.9"),
                                        std::make_shared<CloudSaveAlertView>());
    EXPECT_EQ(check.CheckCloudSaveVersion(std::string("v1.3.0")), online::SyncGameSaveResult::InvalidData);
    CloudSaveAlertScreen* alert = Opened<CloudSaveAlertScreen>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Formatted(alert->MessageText(), "{0} needs more than {1}"),
              "1.3.0 needs more than " + app::BuildInfo::FormatedVersion());
    EXPECT_NE(alert->Order(), GameVersionLockScreen::kSortingOrder);
    backButton->PropagateBackButtonPressed();
    EXPECT_TRUE(Closed<CloudSaveAlertScreen>());
}

}  // namespace
}  // namespace wf::screens
