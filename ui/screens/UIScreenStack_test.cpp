// The stack of open screens: copies of one screen, reloading, leaving and re-entering the stack, the
// designer's order and distance, and the canvas' layout.

#include "ui/screens/UIScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Find.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "ui/input/BackButtonController.h"
#include "ui/screens/UIScreenTestSupport.h"

namespace wf::ui::screentesting {
namespace {

TEST_F(UIScreenTest, TwoCopiesOfOneScreenAreBothOpenTheNewerOnTopAndFindGivesTheOlder) {
    TestScreen::Show(TestParameters{1});
    TestScreen::Show(TestParameters{2});
    std::vector<TestScreen*> open;
    // Both copies must have received their parameters, not merely exist, because the parameters
    // are what tells them apart below.
    ASSERT_TRUE(RunUntil([&] {
        open = FindObjectsOfType<TestScreen>();
        return open.size() == 2 && open[0]->loadedCount && open[1]->loadedCount;
    }));
    // Picks the copies by parameter, so the test does not depend on the order in which
    // FindObjectsOfType lists them.
    TestScreen* first = open[0]->loadedWith == 1 ? open[0] : open[1];
    TestScreen* second = first == open[0] ? open[1] : open[0];
    EXPECT_EQ(first->loadedWith, 1);
    EXPECT_EQ(second->loadedWith, 2) << "each load opens its own scene";
    EXPECT_EQ(ScreenScenes(), 2u);
    EXPECT_EQ(second->Order(), first->Order() + 1);
    EXPECT_LT(second->PlaneDistance(), first->PlaneDistance());
    EXPECT_EQ(UIScreenLayout::FindScreen<TestScreen>(), first);
    // One press reaches only the newest handler; the older copy must not see it.
    backButton->PropagateBackButtonPressed();
    EXPECT_EQ(second->backPresses, 1);
    EXPECT_EQ(first->backPresses, 0);
}

TEST_F(UIScreenTest, ReloadAndShowClosesTheOpenCopyFirstAndReopensFromItsScene) {
    // The same screen class under another scene name, so a reload by class name would show up as a
    // request for "TestScreen".
    scenes["Variant"] = ScreenScene("Variant");
    std::vector<std::string> journal;
    TestScreen::Show("Variant", TestParameters{1},
                     [&](int result) { journal.push_back("old closed " + std::to_string(result)); });
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    Frames(1);
    // Forgets the first load, so that the list holds only what the reload asks for.
    requested.clear();

    TestScreen::ReloadAndShow(
        TestParameters{2}, [&](int) { journal.push_back("new closed"); }, false, {},
        [&](TestScreen& screen) { journal.push_back("new shown " + std::to_string(screen.loadedWith)); });
    ASSERT_TRUE(RunUntil([&] { return journal.size() == 2; }));
    // The old copy is closed without a result of its own, so its opener gets the default 0, and
    // that happens before the new copy is shown. The new copy stays open, so "new closed" does not
    // appear.
    EXPECT_EQ(journal, (std::vector<std::string>{"old closed 0", "new shown 2"}));
    EXPECT_EQ(requested, std::vector<std::string>{"Variant"}) << "the new copy comes from the old scene";
    EXPECT_EQ(FindObjectsOfType<TestScreen>().size(), 1u);

    // Without an open copy it is Show with the class name.
    FindObjectOfType<TestScreen>()->Finish(0);
    // The old copy must be gone first, or the next call would find it and reopen "Variant" instead
    // of taking the class name.
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() == nullptr; }));
    requested.clear();
    TestScreen::ReloadAndShow(TestParameters{3});
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    EXPECT_EQ(requested, std::vector<std::string>{"TestScreen"});
}

TEST_F(UIScreenTest, AScreenDisabledAndEnabledAgainLeavesAndReentersTheStack) {
    TestScreen* first = Open(1);
    TestScreen* second = Open(2);
    ASSERT_TRUE(first && second);
    // Disabling takes the screen off both stacks without closing it, so the same object can come
    // back later.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(UIScreenLayout::Screens(), std::vector<IUIScreen*>{second});
    EXPECT_EQ(backButton->IndexOf(first), -1);
    // The other screen still has order 2, so this one comes back above it with order 3 and
    // distance 900 - 10 * 2 = 880 rather than its old place.
    first->GetGameObject().SetActive(true);
    EXPECT_EQ(first->Order(), 3) << "a new order on each enable";
    EXPECT_FLOAT_EQ(first->PlaneDistance(), 880);
    EXPECT_EQ(backButton->IndexOf(first), 1) << "now the newest handler";
}

TEST_F(UIScreenTest, ExcludedAndLockedScreensKeepTheirDesignerValues) {
    // The flag belongs to the screen component, while the order and distance are set on the first
    // component of the scene's root object.
    scenes["Excluded"] = ScreenScene("Excluded", "TestScreen", {{"_excludeFromLayout", true}});
    scenes["Excluded"]["objects"][0]["components"][0]["fields"] = {{"m_SortingOrder", 7},
                                                                   {"m_PlaneDistance", 42}};
    scenes["Locked"] = ScreenScene("Locked", "TestScreen", {{"_lockSortingOrder", true}});
    scenes["Locked"]["objects"][0]["components"][0]["fields"] = {{"m_SortingOrder", 50}};

    TestScreen::Show("Excluded", TestParameters{1});
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<TestScreen>() != nullptr; }));
    TestScreen* excluded = FindObjectOfType<TestScreen>();
    // The layout never touches an excluded screen, so both values are still those written in the
    // scene.
    EXPECT_EQ(excluded->Order(), 7);
    EXPECT_FLOAT_EQ(excluded->PlaneDistance(), 42);
    EXPECT_TRUE(UIScreenLayout::Screens().empty());
    EXPECT_EQ(backButton->Count(), 0) << "never asked by the back button";

    TestScreen::Show("Locked", TestParameters{2});
    TestScreen* next = Open(3);
    ASSERT_NE(next, nullptr);
    // FindScreen returns the oldest registered match. The excluded screen is not registered, so
    // this is the locked one, provided it was stacked before the next screen; the check below
    // confirms that.
    TestScreen* locked = UIScreenLayout::FindScreen<TestScreen>();
    ASSERT_NE(locked, next);
    EXPECT_EQ(locked->Order(), 50);
    // The locked 50 counts as the maximum and the excluded 7 does not: 50 + 1 = 51, and 900 - 10 *
    // 50 = 400.
    EXPECT_EQ(next->Order(), 51);
    EXPECT_FLOAT_EQ(next->PlaneDistance(), 400);
}

TEST_F(UIScreenTest, MissingDesignerPartsAreLoggedNotFatal) {
    // The root carries nothing but the screen component, so there is neither a canvas nor a canvas
    // group to find.
    scenes["Bare"] = {{"name", "Bare"},
                      {"objects", {{{"name", "BareRoot"}, {"components", {{{"type", "TestScreen"}}}}}}}};
    // Has to exist before Show, because the first message is expected from opening the screen.
    LogCapture log;
    TestScreen::Show("Bare", TestParameters{1});
    ASSERT_TRUE(RunUntil(
        [] { return FindObjectOfType<TestScreen>() && FindObjectOfType<TestScreen>()->loadedCount; }));
    TestScreen* screen = FindObjectOfType<TestScreen>();
    EXPECT_TRUE(log.Contains("BareRoot doesn't have root CanvasGroup! Please, fix!"));
    EXPECT_TRUE(screen->Interactable()) << "the flag is still stored";
    // With no canvas to rebuild, the call logs which screen and scene are affected and returns.
    screen->ForceRebuildLayoutImmediate();
    EXPECT_TRUE(log.Contains("Failed to find canvas of screen 'TestScreen' in scene 'Bare'."));
}

TEST_F(UIScreenTest, ForceRebuildLayoutImmediateRebuildsTheCanvasAtOnce) {
    TestScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    // The counter is shared by all rebuilds, so only its change matters. No frame runs between the
    // two readings, so the rebuild must happen within the call itself.
    const int before = LayoutRebuilder::RebuildCount();
    screen->ForceRebuildLayoutImmediate();
    EXPECT_GT(LayoutRebuilder::RebuildCount(), before);
}

}  // namespace
}  // namespace wf::ui::screentesting
