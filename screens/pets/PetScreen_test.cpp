/*
 * Opens both pet offers through the real opener and checks what the caller gets back for each way
 * of leaving them. Open and OpenVip clear the recorded answer, show the screen and run frames
 * until it is found. The optional values taken and action stay empty until the opener's callback
 * runs, which separates "no answer yet" from an answer of false or DoNothing. The fixture installs
 * a temporary save and fresh settings for each test, and one opener serves all the openings within
 * a test.
 */
#include "screens/pets/PetScreen.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "services/text/LocalizedTextModule.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"
#include "ui/buttons/NimboButton.h"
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
        // The old settings instance is dropped after the test save is installed, so the one
        // asserted on next is created with that save in place.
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
        // The input takes whole minutes: 1800 / 60 is 30, the number expected in the time text
        // below.
        input.Time = 1800 / 60;
        input.HasTimer = true;
        input.FreePet = freePet;
        taken.reset();
        _opener.ShowPetScreen(input, [this](bool gotten) { taken = gotten; });
        PetScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<PetScreen>()) != nullptr; });
        return screen;
    }

    PetVipScreen* OpenVip(bool freePet, bool hasPet) {
        action.reset();
        // The fields are filled by position, with hasPet before freePet. Both are bools, so
        // swapping them would compile and silently test the wrong case.
        _opener.ShowPetVipScreen({{}, hasPet, freePet}, [this](equipment::PetAction a) { action = a; });
        PetVipScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<PetVipScreen>()) != nullptr; });
        return screen;
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as not shown; a null
    // button does too.
    bool Shown(ui::NimboButton* button) { return button && button->GetGameObject().ActiveInHierarchy(); }
    template <class T>
    static T* Named(const char* name) {
        // Returns null when no live object has the name or when it lacks the component, which
        // Shown accepts.
        GameObject* object = PointerInjection::FindLive(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    std::optional<bool> taken;
    std::optional<equipment::PetAction> action;
    PetScreensOpener _opener;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

TEST_F(PetScreenTest, AVideoLeftEarlyKeepsTheOfferOpenAndAWatchedOneTakesThePet) {
    PetScreen* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TimeText("stays {0} min"), "stays 30 min");
    screen->OnTicketAdUseCompleted(false, false);
    // Waits some frames before looking, since an answer would arrive only after the closing has
    // run and an immediate check could miss it.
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
    screen->GetFreePet();
    ASSERT_TRUE(RunUntil([&] { return taken.has_value(); }));
    EXPECT_TRUE(*taken);
    // The caller's answer alone would not show this: the free pet must also be marked as used in
    // the save, or it would be offered again.
    EXPECT_TRUE(storage::SaveGroup<storage::SavePetMembers>()->FreePetWasGotten());
}

// The subscriber's pet screen: the get button when the pet is free for subscribers, else the video;
// the take-off button; walking away leaves the pet as it is.
TEST_F(PetScreenTest, TheVipScreenGivesTakesOffOrLeavesThePet) {
    PetVipScreen* screen = OpenVip(true, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(_opener.IsAnyOpen());
    EXPECT_EQ(screen->SkillText("VIP bonus: {0}"), "VIP bonus: <color=#fff000>x2</color>");
    ASSERT_NE(screen->TitleText(), nullptr);
    EXPECT_EQ(screen->TitleText()->Key(), "has_pet_screen_title_key") << "a pet is ridden already";
    EXPECT_TRUE(Shown(Named<ui::NimboButton>("PetVipGetButton")));
    // FreePet is true, so OnLoaded has hidden the video button, and a lookup by name finds no live
    // object.
    EXPECT_EQ(PointerInjection::FindLive("PetVipVideoOrTicket"), nullptr);
    // The press is retried over the frames until it is taken, as the screen may not accept input
    // at once.
    ASSERT_TRUE(RunUntil([&] { return PointerInjection::Press("PetVipGetButton"); }));
    ASSERT_TRUE(RunUntil([&] { return action.has_value(); }));
    EXPECT_EQ(*action, equipment::PetAction::Get);
    // The opener lowers its flag before it passes on the action, so no further frames are needed
    // here.
    EXPECT_FALSE(_opener.IsAnyOpen());

    // The first screen has answered and the flag is down. OpenVip clears action, so the answer
    // awaited below can only come from this second opening.
    screen = OpenVip(false, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PointerInjection::FindLive("PetVipGetButton"), nullptr);
    EXPECT_NE(PointerInjection::FindLive("PetVipVideoOrTicket"), nullptr);
    screen->OnTicketAdUseCompleted(false, false);
    for (int i = 0; i < 30; ++i) Engine::Tick();
    EXPECT_FALSE(action.has_value()) << "a video left early changes nothing";
    screen->OnTicketAdUseCompleted(false, true);
    ASSERT_TRUE(RunUntil([&] { return action.has_value(); }));
    EXPECT_EQ(*action, equipment::PetAction::Get);

    screen = OpenVip(false, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleText()->Key(), "has_pet_screen_title_key");
    ASSERT_TRUE(RunUntil([&] { return PointerInjection::Press("PetVipTakeOffButton"); }));
    ASSERT_TRUE(RunUntil([&] { return action.has_value(); }));
    EXPECT_EQ(*action, equipment::PetAction::TakeOff);

    ASSERT_NE(OpenVip(false, false), nullptr);
    // Stands for walking away from the pet. The callback must still run, with DoNothing, or the
    // caller would wait for an answer forever.
    _opener.CloseOpenScreens();
    ASSERT_TRUE(RunUntil([&] { return action.has_value(); }));
    EXPECT_EQ(*action, equipment::PetAction::DoNothing);
}

}  // namespace
}  // namespace wf::screens
