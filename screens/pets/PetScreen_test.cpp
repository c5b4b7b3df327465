#include "screens/pets/PetScreen.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

// The sample content's pet offer, opened the way the pet spawn point opens it.
class PetScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    PetScreen* Open(bool freePet) {
        equipment::PetScreenInput input;
        input.Time = 1800 / 60;
        input.HasTimer = true;
        input.FreePet = freePet;
        taken.reset();
        _opener.ShowPetScreen(input, [this](bool gotten) { taken = gotten; });
        PetScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<PetScreen>()) != nullptr; });
        return screen;
    }

    std::optional<bool> taken;

private:
    PetScreensOpener _opener;
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(PetScreenTest, AVideoLeftEarlyKeepsTheOfferOpenAndAWatchedOneTakesThePet) {
    PetScreen* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TimeText("stays {0} min"), "stays 30 min");
    screen->OnTicketAdUseCompleted(false, false);
    for (int i = 0; i < 30; ++i) Engine::Tick();
    EXPECT_FALSE(taken.has_value()) << "the offer stays";
    EXPECT_FALSE(screen->IsClosing());
    screen->OnTicketAdUseCompleted(false, true);
    ASSERT_TRUE(RunUntil([&] { return taken.has_value(); }));
    EXPECT_TRUE(*taken);
}

TEST_F(PetScreenTest, TheFreeFirstPetUsesUpTheFreePet) {
    PetScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    screen->TakeFreePet();
    ASSERT_TRUE(RunUntil([&] { return taken.has_value(); }));
    EXPECT_TRUE(*taken);
    EXPECT_TRUE(storage::SaveGroup<storage::SavePetMembers>()->FreePetWasGotten());
}

}  // namespace
}  // namespace wf::screens
