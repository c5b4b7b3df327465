/*
 * Fits a child rectangle under a canvas on a simulated 1080 by 1920 screen and reads back its
 * anchors. Build wakes the component, which fits at once unless told to wait, so each test sets
 * the safe area before calling it.
 */
#include "ui/hud/SafeAreaCanvas.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {
namespace {

class SafeAreaCanvasTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen settings are shared by all tests, so they are reset before and after each
        // one.
        Screen::Reset();
        Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }

    // A root overlay canvas over the whole screen with a child rectangle to fit.
    SafeAreaCanvas* Build(Vector4 margins, bool callInStart = false) {
        GameObject* root = GameObject::Create("Canvas");
        // The root stays inactive while it is put together; otherwise the component would wake and
        // try to fit before Setup has given it its references.
        root->SetActive(false);
        canvas = root->AddComponent<Canvas>();
        GameObject* child = GameObject::Create("SafeZone", &root->GetTransform());
        zone = &GetRectTransform(*child);
        auto* fit = root->AddComponent<SafeAreaCanvas>();
        fit->Setup(canvas, zone, callInStart, margins);
        root->SetActive(true);
        return fit;
    }

    // Both point to the objects of the latest Build call and are replaced by the next.
    Canvas* canvas = nullptr;
    RectTransform* zone = nullptr;
};

TEST_F(SafeAreaCanvasTest, AnchorsFollowTheSafeAreaWidenedByTheMargins) {
    struct Case {
        const char* name;
        Rect safeArea;
        Vector4 margins;  // left, top, right, bottom
        Vector2 min, max;
    };
    // For cut-outs on every edge the safe area spans 40..1040 by 60..1840. The margins move left
    // to 30, top to 1860, right to 1070 and bottom to 20, each then divided by the screen's size.
    const Case cases[] = {
        {"no cut-outs: the whole canvas, whatever the margins",
         {0, 0, 1080, 1920},
         {10, 30, 10, 10},
         {0, 0},
         {1, 1}},
        {"a top cut-out given back by 30 pixels",
         {0, 0, 1080, 1820},
         {0, 30, 0, 0},
         {0, 0},
         {1, 1850.0f / 1920}},
        {"a margin larger than the cut-out stops at the screen",
         {0, 0, 1080, 1820},
         {0, 200, 0, 0},
         {0, 0},
         {1, 1}},
        {"cut-outs on every edge",
         {40, 60, 1000, 1780},
         {10, 20, 30, 40},
         {30.0f / 1080, 20.0f / 1920},
         {1070.0f / 1080, 1860.0f / 1920}},
        {"margins never go past the left and bottom edges",
         {40, 60, 1000, 1780},
         {100, 0, 0, 100},
         {0, 0},
         {1040.0f / 1080, 1840.0f / 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSafeArea(c.safeArea);
        // A new canvas for each case, so no anchors carry over from the one before.
        Build(c.margins);
        EXPECT_NEAR(zone->AnchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(zone->AnchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(zone->AnchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(zone->AnchorMax().y, c.max.y, 1e-5f);
    }
}

TEST_F(SafeAreaCanvasTest, FittingInStartWaitsOneFrameAfterTheStart) {
    Screen::SetSafeArea({0, 0, 1080, 1820});
    Build({}, true);
    const Vector2 designed = zone->AnchorMax();
    // 0.5 is the anchor of a rectangle that has not been fitted, which tells waiting apart from a
    // fit.
    EXPECT_EQ(designed.y, 0.5f) << "nothing fitted when created";
    Frames(1);  // the start
    EXPECT_EQ(zone->AnchorMax().y, 0.5f);
    // The routine begun at the start resumes in this frame and fits: 1820 of 1920 pixels.
    Frames(1);
    EXPECT_NEAR(zone->AnchorMax().y, 1820.0f / 1920, 1e-5f);
}

TEST_F(SafeAreaCanvasTest, MissingDesignerReferencesAreLogged) {
    LogCapture log;
    // Nothing is set up, so the fit on waking finds neither reference and logs.
    GameObject::Create("Broken")->AddComponent<SafeAreaCanvas>();
    EXPECT_TRUE(log.Contains("needs a canvas and a rectangle to fit"));
}

}  // namespace
}  // namespace wf::ui
