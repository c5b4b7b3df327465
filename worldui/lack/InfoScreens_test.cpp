/*
 * Opens the two info screens through their Show calls, presses one of their buttons and checks the
 * answer that reaches the callback. Each test shows a screen, waits until it takes taps, presses,
 * then runs on until the callback has fired, because closing is delayed. A missing result and a
 * result with its flag set are told apart throughout.
 */
#include "worldui/lack/InfoScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {
namespace {

// The sample content's harbour and quest info screens.
class InfoScreensTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The save lives in the temporary directory, so TearDown uninstalls it before the
        // fixture's own teardown, in the reverse order of this setup.
        _save.Install(_data.Path());
        ServeBundledScreens();
    }
    void TearDown() override {
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // A failed assertion here leaves this helper but not the test that called it.
    static void Press(ui::NimboButton* button) {
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }
    template <class TScreen>
    TScreen* WaitInteractable() {
        TScreen* screen = nullptr;
        // The lookup is repeated on each poll because the screen may not exist yet right after
        // Show, and one that exists still refuses taps while it fades in.
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<TScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }

private:
    // Declared before the save so that it is destroyed after it: the directory outlasts its user.
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

// Which control closes the screen, and whether the answer is a search, no result, or no search offered.
TEST_F(InfoScreensTest, TheQuestInfoScreenOffersTheSearchOnlyForAQuest) {
    settings::QuestMissionDescriptor quest;
    ASSERT_TRUE(settings::GameSettings::Instance()->TryGetQuest("keeper_island_wood", quest));
    struct Case {
        const char* name;
        bool withQuest;
        bool search;
        std::optional<bool> expected;
    } cases[] = {
        {"quest, search", true, true, true},
        {"quest, close", true, false, std::nullopt},
        {"no quest, close", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A separate flag is needed because an empty result is a valid answer. Both locals are
        // fresh for each case and captured by reference, hence the wait for the answer before the
        // loop moves on.
        bool answered = false;
        std::optional<QuestInfoResult> result;
        QuestInfoScreen::Show(
            QuestInfoParameters{"quest_info_screen_caption_2", "quest_info_screen_description_2",
                                c.withQuest ? std::optional(quest) : std::nullopt},
            [&](std::optional<QuestInfoResult> answer) {
                answered = true;
                result = answer;
            });
        QuestInfoScreen* screen = WaitInteractable<QuestInfoScreen>();
        ASSERT_NE(screen, nullptr) << c.name;
        ASSERT_NE(screen->Title(), nullptr);
        EXPECT_EQ(screen->Title()->Key(), "quest_info_screen_caption_2") << c.name;
        EXPECT_EQ(screen->Description()->Key(), "quest_info_screen_description_2") << c.name;
        // Without a quest there is nothing to search for, so the button's object must be inactive.
        EXPECT_EQ(screen->SearchButton()->GetGameObject().ActiveSelf(), c.withQuest) << c.name;
        Press(c.search ? screen->SearchButton() : screen->TouchBlockerForTests());
        ASSERT_TRUE(RunUntil([&] { return answered; })) << c.name;
        // Mapping to an optional bool keeps "closed without a result" distinct from "answered
        // false".
        EXPECT_EQ(result ? std::optional<bool>(result->FocusOnQuest) : std::nullopt, c.expected) << c.name;
    }
}

TEST_F(InfoScreensTest, TheHarbourScreensSearchAsksForTheFocusAndItsCloseGivesNoResult) {
    for (bool search : {true, false}) {
        bool answered = false;
        std::optional<HarbourResourceInfoResult> result;
        HarbourResourceInfoScreen::Show(HarbourResourceInfoParameters{},
                                        [&](std::optional<HarbourResourceInfoResult> answer) {
                                            answered = true;
                                            result = answer;
                                        });
        HarbourResourceInfoScreen* screen = WaitInteractable<HarbourResourceInfoScreen>();
        ASSERT_NE(screen, nullptr);
        // The quest test closes through the touch blocker, this one through the close button, so
        // both ways out are covered.
        Press(search ? screen->SearchButton() : screen->CloseButtonForTests());
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        if (search) {
            ASSERT_TRUE(result.has_value());
            EXPECT_TRUE(result->FocusOn);
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

}  // namespace
}  // namespace wf::worldui
