#include "screens/cloudsave/SaveSelectionScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/input/BackButtonPressedEventArgs.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::screens {
namespace {

DateTime At(int hour) {
    return DateTime(2026, 3, 4, hour, 0, 0, 0, DateTimeKind::Local);
}

// The later slot holds the higher island level, then the later time; a full tie puts the cloud save there.
TEST(SaveSelectionOrderTest, TheMoreAdvancedSaveTakesTheLaterSlot) {
    struct Case {
        const char* what;
        SavePreview local, cloud;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {"local level 12, cloud 11, cloud newer", {12, At(8), false}, {11, At(9), true}, -1},
             {"local level 5, cloud 6, local newer", {5, At(9), false}, {6, At(8), true}, 1},
             {"equal levels, local newer", {3, At(9), false}, {3, At(8), true}, -1},
             {"equal levels, cloud newer", {3, At(8), false}, {3, At(9), true}, 1},
             {"full tie", {3, At(8), false}, {3, At(8), true}, 0}}) {
        EXPECT_EQ(SaveSelectionScreen::CompareSaves(c.local, c.cloud), c.expected) << c.what;
    }
}

class SaveSelectionScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        ScreenFixture::TearDown();
    }

    SaveSelectionScreen* Open(SavePreview local, SavePreview cloud, std::optional<bool>& chosen) {
        SaveSelectionInput input;
        input.CloudSave = cloud;
        input.LocalSave = local;
        SaveSelectionScreen::Show(input, [&chosen](bool useCloud) { chosen = useCloud; });
        SaveSelectionScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<SaveSelectionScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    SaveSelectionWarningScreen* Warning() {
        SaveSelectionWarningScreen* warning = nullptr;
        RunUntil([&] {
            warning = ui::UIScreenLayout::FindScreen<SaveSelectionWarningScreen>();
            return warning && warning->Interactable();
        });
        return warning;
    }
    template <class T>
    static T* Named(Component& screen, const std::string& name) {
        for (Transform* child : screen.GetGameObject().GetComponentsInChildren<Transform>(true))
            if (child->gameObject()->Name() == name) return child->gameObject()->GetComponent<T>();
        return nullptr;
    }
    static bool Gone() {
        return RunUntil([] { return !ui::UIScreenLayout::FindScreen<SaveSelectionScreen>(); });
    }
};

// The later button takes the later save at once; the game stands still while the choice is open and runs
// again after it; the sample scene shows each side where it sits.
TEST_F(SaveSelectionScreenTest, TheLaterButtonTakesTheMoreAdvancedSaveAtOnce) {
    std::optional<bool> chosen;
    SaveSelectionScreen* screen = Open({12, At(8), false}, {11, At(9), true}, chosen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_NE(Named<Text>(*screen, "LaterSaveSource"), nullptr);
    EXPECT_EQ(Named<Text>(*screen, "LaterSaveLevel")->GetText(), "Level 12");
    EXPECT_EQ(Named<Text>(*screen, "EarlierSaveLevel")->GetText(), "Level 11");
    EXPECT_EQ(Named<Text>(*screen, "EarlierSaveTime")->GetText(), "09:00");
    Named<ui::NimboButton>(*screen, "SaveSelectionLaterButton")->onClick.Invoke();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(chosen, false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// The earlier button asks first: declined, the choice stays open with both buttons working; accepted, the
// earlier save is taken. The back press is held on the choice and declines the question.
TEST_F(SaveSelectionScreenTest, TheEarlierSaveIsTakenOnlyAfterTheWarning) {
    std::optional<bool> chosen;
    SaveSelectionScreen* screen = Open({3, At(8), false}, {3, At(9), true}, chosen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->LaterSave().IsCloud);

    ui::BackButtonPressedEventArgs back;
    screen->OnBackButtonPressed(back);
    EXPECT_EQ(back.Result(), ui::BackButtonPressedEventResult::Suppress);

    screen->ChooseEarlier();
    SaveSelectionWarningScreen* warning = Warning();
    ASSERT_NE(warning, nullptr);
    Named<ui::NimboButton>(*warning, "SaveSelectionWarningDeclineButton")->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<SaveSelectionWarningScreen>(); }));
    EXPECT_FALSE(chosen);
    ASSERT_EQ(ui::UIScreenLayout::FindScreen<SaveSelectionScreen>(), screen);

    screen->ChooseEarlier();
    warning = Warning();
    ASSERT_NE(warning, nullptr);
    ui::BackButtonPressedEventArgs warningBack;
    warning->OnBackButtonPressed(warningBack);
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<SaveSelectionWarningScreen>(); }));
    EXPECT_FALSE(chosen);

    screen->ChooseEarlier();
    warning = Warning();
    ASSERT_NE(warning, nullptr);
    Named<ui::NimboButton>(*warning, "SaveSelectionWarningAcceptButton")->onClick.Invoke();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(chosen, false);
}

// The warning's canvas sits just above the selection's: a greater order and a nearer plane.
TEST_F(SaveSelectionScreenTest, TheWarningLiesJustAboveTheSelection) {
    std::optional<bool> chosen;
    SaveSelectionScreen* screen = Open({3, At(8), false}, {3, At(9), true}, chosen);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Canvas(), nullptr);
    EXPECT_EQ(screen->Canvas()->SortingOrder(), 50);
    EXPECT_FLOAT_EQ(screen->Canvas()->PlaneDistance(), 400);
    screen->ChooseEarlier();
    SaveSelectionWarningScreen* warning = Warning();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->Canvas(), nullptr);
    EXPECT_EQ(warning->Canvas()->SortingOrder(), 51);
    EXPECT_FLOAT_EQ(warning->Canvas()->PlaneDistance(), 390);
    warning->Close(false);
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<SaveSelectionWarningScreen>(); }));
    screen->ChooseLater();
    ASSERT_TRUE(Gone());
}

}  // namespace
}  // namespace wf::screens
