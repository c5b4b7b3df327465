#include "engine/ui/Layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"

namespace wf {
namespace {

using LayoutTest = testing::UiTest;

// A child's rectangle as left, top, width, height measured from its parent's upper-left corner
// (the way layout groups place children).
Vector4 Placement(const RectTransform& parent, const RectTransform& child) {
    Rect pr = parent.GetRect();
    Vector3 local = child.GetTransform().LocalPosition();
    Rect cr = child.GetRect();
    float left = local.x + cr.xMin() - pr.xMin();
    float top = pr.yMax() - (local.y + cr.yMax());
    return {left, top, cr.width, cr.height};
}

void ExpectPlacement(const RectTransform& parent, const RectTransform& child, Vector4 expected) {
    SCOPED_TRACE(child.GetGameObject().Name());
    Vector4 p = Placement(parent, child);
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    EXPECT_NEAR(p.w, expected.w, 1e-3f);
}

RectTransform& Child(GameObject& parent, const char* name, float preferredHeight, float flexibleHeight = -1) {
    RectTransform& rt = testing::UiTest::MakeRect(name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* element = rt.GetGameObject().AddComponent<LayoutElement>();
    element->SetPreferredHeight(preferredHeight);
    element->SetFlexibleHeight(flexibleHeight);
    return rt;
}

TEST_F(LayoutTest, VerticalGroupStacksPreferredHeightsAndGivesTheRestToFlexibleChildren) {
    RectTransform& box = MakeRect("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 400});
    auto* group = box.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding(RectOffset(10, 10, 20, 30));
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    RectTransform& a = Child(box.GetGameObject(), "A", 50);
    RectTransform& b = Child(box.GetGameObject(), "B", 100);
    RectTransform& c = Child(box.GetGameObject(), "C", 50, 1);
    RectTransform& ignored = Child(box.GetGameObject(), "Ignored", 70);
    ignored.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Vector4 ignoredBefore = Placement(box, ignored);

    LayoutRebuilder::ForceRebuildLayoutImmediate(box);

    // Width: forced to expand over the inner width. Height: 20 padding, 50, 5, 100, 5, then C takes the
    // preferred 50 plus all 140 left over, ending at the 30 bottom padding.
    ExpectPlacement(box, a, {10, 20, 280, 50});
    ExpectPlacement(box, b, {10, 75, 280, 100});
    ExpectPlacement(box, c, {10, 180, 280, 190});
    ExpectPlacement(box, ignored, ignoredBefore);
    EXPECT_NEAR(group->PreferredHeight(), 50 + 50 + 100 + 50 + 10, 1e-3f);
    EXPECT_NEAR(group->FlexibleHeight(), 1, 1e-3f);

    // Too little room for the preferred sizes: children shrink from preferred toward their minimum (0).
    box.SetSizeDelta({300, 160});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // total min 60, total preferred 260: (160 - 60) / 200 = half of each preferred height.
    ExpectPlacement(box, a, {10, 20, 280, 25});
    ExpectPlacement(box, b, {10, 50, 280, 50});
    ExpectPlacement(box, c, {10, 105, 280, 25});
}

TEST_F(LayoutTest, HorizontalGroupWithoutSizeControlAlignsChildrenAsABlock) {
    RectTransform& row = MakeRect("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform& a = MakeRect("A", &row.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30});
    RectTransform& b = MakeRect("B", &row.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 30});

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // 160 wide in all, centred in 400: starts at 120.
    ExpectPlacement(row, a, {120, 35, 100, 30});
    ExpectPlacement(row, b, {230, 35, 50, 30});

    group->SetReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectPlacement(row, b, {120, 35, 50, 30});
    ExpectPlacement(row, a, {180, 35, 100, 30});
}

TEST_F(LayoutTest, TextPreferredSizeStandsInForFontMetrics) {
    RectTransform& rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* text = rt.GetGameObject().AddComponent<Text>();
    text->SetFontSize(20);
    EXPECT_EQ(text->PreferredWidth(), 0);
    EXPECT_EQ(text->PreferredHeight(), 0);
    text->SetText("Hello\nWorld!!");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 7 * 20 * 0.5f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2 * 20 * 1.2f);
    text->SetText("\xC3\xA9t\xC3\xA9");  // three code points in five bytes
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 3 * 20 * 0.5f);

    // Measuring at another size changes nothing of the text.
    const int changes = text->LayoutChangeCount();
    EXPECT_FLOAT_EQ(text->PreferredWidthAtSize(33), 3 * 33 * 0.5f);
    EXPECT_EQ(text->FontSize(), 20);
    EXPECT_EQ(text->LayoutChangeCount(), changes);
}

TEST_F(LayoutTest, ContentSizeFitterOnATextResizesAtTheEndOfTheFrameAfterAChange) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Label", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* text = rt.GetGameObject().AddComponent<Text>();
    auto* fitter = rt.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetFontSize(10);
    Frames(1);
    EXPECT_EQ(rt.Size(), Vector2(0, 0));  // an empty text

    int before = LayoutRebuilder::RebuildCount();
    text->SetText("abcd");
    EXPECT_EQ(rt.Size(), Vector2(0, 0));  // not before the canvas update
    Frames(1);
    EXPECT_EQ(rt.Size(), Vector2(20, 12));
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);

    // Setting the same text again is no change and queues nothing.
    text->SetText("abcd");
    Frames(1);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
}

TEST_F(LayoutTest, ChangesInsideAGroupRebuildTheWholeGroupOnce) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& box = MakeRect("Box", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 400});
    auto* group = box.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    RectTransform& a = Child(box.GetGameObject(), "A", 50);
    RectTransform& b = Child(box.GetGameObject(), "B", 100);
    Frames(1);
    ExpectPlacement(box, b, {0, 50, 300, 100});

    int before = LayoutRebuilder::RebuildCount();
    a.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(80);
    b.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(90);
    Frames(1);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
    ExpectPlacement(box, b, {0, 80, 300, 90});

    // A child switched off leaves the layout.
    a.GetGameObject().SetActive(false);
    Frames(1);
    ExpectPlacement(box, b, {0, 0, 300, 90});

    // A plain rectangle added in front (nothing on it asks for a layout) still joins the column.
    RectTransform& spacer = MakeRect("Spacer", &box.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    spacer.GetGameObject().SetSiblingIndex(0);
    Frames(1);
    ExpectPlacement(box, spacer, {0, 0, 300, 0});
    ExpectPlacement(box, b, {0, 0, 300, 90});
    spacer.GetGameObject().AddComponent<LayoutElement>()->SetPreferredHeight(15);
    Frames(1);
    ExpectPlacement(box, b, {0, 15, 300, 90});
}

// The groups look over their children every frame without any other request: a reorder, or one child
// switched off and another on in the same frame (the same count), still reaches the layout.
TEST_F(LayoutTest, ReorderedOrSwappedChildrenReachTheLayoutWithoutAnyOtherRequest) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& box = MakeRect("Box", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 400});
    auto* group = box.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    RectTransform& a = Child(box.GetGameObject(), "A", 50);
    RectTransform& b = Child(box.GetGameObject(), "B", 100);
    RectTransform& c = Child(box.GetGameObject(), "C", 20);
    c.GetGameObject().SetActive(false);
    Frames(1);
    ExpectPlacement(box, a, {0, 0, 300, 50});
    ExpectPlacement(box, b, {0, 50, 300, 100});

    b.GetGameObject().SetSiblingIndex(0);
    Frames(1);
    ExpectPlacement(box, b, {0, 0, 300, 100});
    ExpectPlacement(box, a, {0, 100, 300, 50});

    a.GetGameObject().SetActive(false);
    c.GetGameObject().SetActive(true);
    Frames(1);
    ExpectPlacement(box, b, {0, 0, 300, 100});
    ExpectPlacement(box, c, {0, 100, 300, 20});
}

// Both group kinds share their settings' document keys through their common base.
TEST_F(LayoutTest, GroupsReadTheirSettingsFromDocuments) {
    for (const char* type : {"HorizontalLayoutGroup", "VerticalLayoutGroup"}) {
        SCOPED_TRACE(type);
        nlohmann::json root = {
            {"id", "box"},
            {"name", "Box"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", type},
               {"fields",
                {{"m_Padding", {{"m_Left", 1}, {"m_Right", 2}, {"m_Top", 3}, {"m_Bottom", 4}}},
                 {"m_Spacing", 7},
                 {"m_ChildControlWidth", false},
                 {"m_ReverseArrangement", true}}}}}}};
        GameObject* box = Instantiate(Template("Box", root));
        auto* group = box->GetComponent<HorizontalOrVerticalLayoutGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Padding(), RectOffset(1, 2, 3, 4));
        EXPECT_FLOAT_EQ(group->Spacing(), 7);
        EXPECT_FALSE(group->ChildControlWidth());
        EXPECT_TRUE(group->ChildControlHeight());
        EXPECT_TRUE(group->ReverseArrangement());
    }
}

}  // namespace
}  // namespace wf
