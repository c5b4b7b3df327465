/*
 * Selects and deselects a real tab and checks its colours, its parent and the framework's own
 * event. The fixture builds two placements and a tab beside them, and each test starts from that
 * tab.
 */
#include "ui/skins/SkinnedTabs.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UITestSupport.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::ui::skins {
namespace {

class SkinnedTabsTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* root = GameObject::Create("Tabs");
        active = &MakeRect("Active", root, {0, 0}, {1, 1}, {});
        inactive = &MakeRect("Inactive", root, {0, 0}, {1, 1}, {});
        GameObject& object = MakeRect("Tab", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}).GetGameObject();
        // Kept inactive until the images, placements and colours are set, so nothing that runs on
        // activation sees a half-built tab.
        object.SetActive(false);
        back = object.AddComponent<RoundedRectImage>();
        stroke =
            MakeRect("Stroke", &object, {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<RoundedRectImage>();
        tab = object.AddComponent<TabButton>();
        tab->Setup(stroke, back, active, inactive);
        tab->SetActiveColors(kGold, kBrown);
        tab->SetInactiveColors(kGrey, kGrey);
        object.SetActive(true);
    }
    Transform* Parent() const { return tab->GetTransform().Parent(); }

    // Gold and brown differ, so swapping body and outline would be noticed on selection. The
    // inactive skin uses one grey for both.
    static constexpr Color kGold{1, 0.8f, 0, 1};
    static constexpr Color kBrown{0.4f, 0.2f, 0, 1};
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
    RectTransform* active = nullptr;
    RectTransform* inactive = nullptr;
    RoundedRectImage* back = nullptr;
    RoundedRectImage* stroke = nullptr;
    TabButton* tab = nullptr;
};

TEST_F(SkinnedTabsTest, SelectionRecoloursTheTabAndMovesItUnderItsPlacement) {
    int selected = 0;
    // The connection is held in a local for the whole test so that the handler stays attached.
    auto connection = tab->Selected.Connect([&](ui::TabButton&) { ++selected; });
    tab->SetIsSelected(true);
    EXPECT_EQ(selected, 1) << "the framework's selection still runs";
    EXPECT_EQ(back->GetColor(), kGold);
    EXPECT_EQ(stroke->GetColor(), kBrown);
    EXPECT_EQ(Parent(), &active->GetTransform());
    tab->SetIsSelected(false);
    // Deselecting applies the other skin and moves the tab to the other placement, not back to its
    // first parent.
    EXPECT_EQ(back->GetColor(), kGrey);
    EXPECT_EQ(Parent(), &inactive->GetTransform());
}

TEST_F(SkinnedTabsTest, ColoursSetOnASelectedTabWaitForTheNextSelection) {
    tab->SetIsSelected(true);
    const Color red{1, 0, 0, 1};
    tab->SetActiveColors(red, red);
    EXPECT_EQ(back->GetColor(), kGold);
    // Going off and on again is what makes the stored red reach the image; until then it stays
    // gold.
    tab->SetIsSelected(false);
    tab->SetIsSelected(true);
    EXPECT_EQ(back->GetColor(), red);
    tab->DisablePlacements();
    EXPECT_FALSE(active->GetGameObject().ActiveSelf());
    EXPECT_FALSE(inactive->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::ui::skins
