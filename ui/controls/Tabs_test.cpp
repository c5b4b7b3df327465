/*
 * Checks tab selection through a journal of events: each tab adds "+i" or "-i" and the control
 * adds "changed i", so one comparison shows which events were raised, how often and in what order.
 * Tabs are selected both from code and by simulated presses on named objects. The fixture
 * assembles the control on an inactive object and activates it last.
 */
#include "ui/controls/Tabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "ui/buttons/ButtonTestSupport.h"

namespace wf::ui {
namespace {

class TabsTest : public testing::ButtonTest {
protected:
    // A control of `count` tabs and pages, every page but the first inactive, as a scene would hold it.
    TabsControl* MakeControl(int count, int pages = -1) {
        if (pages < 0) pages = count;
        GameObject* root = GameObject::Create("Tabs", &canvas->GetTransform());
        // Inactive until the lists are set: Awake numbers the tabs and OnEnable subscribes to
        // them, and both need full lists.
        root->SetActive(false);
        std::vector<TabButton*> tabList;
        std::vector<TabPage*> pageList;
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Tab" + std::to_string(i), &root->GetTransform());
            GetRectTransform(*go).SetSizeDelta(Vector2(100, 50));
            // For three tabs x is -150, 0 and 150; each is 100 wide, so they do not overlap and a
            // press hits one.
            go->GetTransform().SetLocalPosition(Vector3(static_cast<float>(i - 1) * 150, 0, 0));
            go->AddComponent<Image>();
            TabButton* tab = go->AddComponent<TabButton>();
            tab->Selected.Subscribe([this, i](TabButton&) { journal.push_back("+" + std::to_string(i)); });
            tab->Deselected.Subscribe([this, i](TabButton&) { journal.push_back("-" + std::to_string(i)); });
            tabList.push_back(tab);
        }
        for (int i = 0; i < pages; ++i) {
            GameObject* go = GameObject::Create("Page" + std::to_string(i), &root->GetTransform());
            go->SetActive(i == 0);
            pageList.push_back(go->AddComponent<TabPage>());
        }
        TabsControl* control = root->AddComponent<TabsControl>();
        control->SetLists(tabList, pageList);
        control->SelectionChanged.Subscribe(
            [this](int idx) { journal.push_back("changed " + std::to_string(idx)); });
        root->SetActive(true);
        return control;
    }

    std::vector<std::string> journal;
};

TEST_F(TabsTest, AFirstSelectionDeselectsEveryTabOnceThenSelectsOneAndReportsItOnce) {
    TabsControl* control = MakeControl(3);
    EXPECT_EQ(control->SelectedIdx(), -1);
    EXPECT_EQ(control->GetButton(2)->Idx(), 2);
    EXPECT_EQ(control->GetPage(1)->Idx(), 1);

    control->SetSelectedIdx(2);
    // The index was -1, so all three tabs are told false first; their state was unset, so each
    // raises Deselected.
    EXPECT_EQ(journal, (std::vector<std::string>{"-0", "-1", "-2", "+2", "changed 2"}));
    EXPECT_TRUE(control->GetPage(2)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(control->GetPage(0)->GetGameObject().ActiveSelf()) << "pages keep the scene's state";

    journal.clear();
    control->SetSelectedIdx(2);
    EXPECT_TRUE(journal.empty()) << "the current index raises nothing";

    control->SetSelectedIdx(1);
    // An index was selected this time, so tab 2 alone is deselected and tab 0 is not touched.
    EXPECT_EQ(journal, (std::vector<std::string>{"-2", "+1", "changed 1"}));
    EXPECT_FALSE(control->GetPage(2)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(control->GetPage(1)->GetGameObject().ActiveSelf());
}

TEST_F(TabsTest, AClickSelectsAnUnlockedTabAndALockedOneOnlyByCode) {
    TabsControl* control = MakeControl(3);
    PressFor("Tab1", 0.05f);
    EXPECT_EQ(control->SelectedIdx(), 1);
    EXPECT_EQ(journal.back(), "changed 1");

    journal.clear();
    PressFor("Tab1", 0.05f);
    EXPECT_TRUE(journal.empty()) << "a click on the selected tab changes nothing";

    control->GetButton(0)->SetIsLocked(true);
    // The lock is checked in the click handler alone, so the later SetSelectedIdx(0) still selects
    // the tab.
    PressFor("Tab0", 0.05f);
    EXPECT_EQ(control->SelectedIdx(), 1);
    control->SetSelectedIdx(0);
    EXPECT_TRUE(control->GetButton(0)->IsSelected());
    EXPECT_FALSE(control->GetButton(1)->IsSelected());

    control->SetEnabled(false);
    // Disabling the control drops its subscriptions, while the tab's own click handler stays; the
    // state of tab 2 and the control's index now differ.
    PressFor("Tab2", 0.05f);
    EXPECT_TRUE(control->GetButton(2)->IsSelected()) << "the tab still selects itself";
    EXPECT_EQ(control->SelectedIdx(), 0) << "the disabled control no longer follows its tabs";
}

TEST_F(TabsTest, AFreshTabRunsItsFirstAssignmentEvenWhenItIsFalse) {
    GameObject* go = GameObject::Create("Lone", &canvas->GetTransform());
    TabButton* tab = go->AddComponent<TabButton>();
    int deselected = 0;
    tab->Deselected.Subscribe([&deselected](TabButton&) { ++deselected; });
    EXPECT_FALSE(tab->IsSelected());
    EXPECT_EQ(tab->Idx(), TabButton::kNoIdx);
    tab->SetIsSelected(false);
    // The first call changes unset to false and raises Deselected; this one finds false and does
    // nothing, hence one event.
    tab->SetIsSelected(false);
    EXPECT_EQ(deselected, 1);
}

TEST_F(TabsTest, MismatchedListsAreReportedAndTheControlDisablesItself) {
    // Must exist before MakeControl, whose SetActive(true) runs Awake and logs the error.
    LogCapture log;
    TabsControl* control = MakeControl(3, 2);
    EXPECT_TRUE(log.Contains("TabsControl (Tabs): Tabs and Pages don't match!"));
    EXPECT_FALSE(control->IsEnabled());
    // The control never subscribed, so the press changes the tab and the index stays -1.
    PressFor("Tab1", 0.05f);
    EXPECT_EQ(control->SelectedIdx(), -1);
    EXPECT_TRUE(control->GetButton(1)->IsSelected()) << "tabs stay clickable on their own";
}

}  // namespace
}  // namespace wf::ui
