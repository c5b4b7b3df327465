/*
 * Checks the safe-area fit and the invisible tap area on a simulated screen of 1080 x 2400 pixels.
 * The default safe area leaves 60 pixels free at the bottom and 90 at the top (2400 - 2310), and
 * most expected offsets follow from these two numbers. Adding the component to an active panel
 * already fits it once with default settings, so tests either change the settings and fit again,
 * or hold the panel inactive until it is set up.
 */
#include "ui/safearea/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/safearea/RaycastTargetArea.h"

namespace wf::ui {
namespace {

class SafeAreaTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The simulated screen is static state, so it is reset both before and after each test.
        Screen::Reset();
        Screen::SetResolution(1080, 2400);
        Screen::SetSafeArea(Rect::MinMaxRect(0, 60, 1080, 2310));
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }

    // A panel under the canvas, placed somewhere that is not yet fitted.
    SafeArea* AddPanel(Transform* parent) {
        GameObject* panel = GameObject::Create("Panel", parent);
        RectTransform& rect = GetRectTransform(*panel);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({100, 100});
        // Added last, after the rectangle has its size, so the first fit starts from a centred
        // panel of 100 x 100.
        return panel->AddComponent<SafeArea>();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(SafeAreaTest, InsetsEachSideByTheUnsafeMargin) {
    // One row of settings and screen data with the two corner offsets they must produce; the
    // upper-right offset is negative for an inset.
    struct Case {
        const char* name;
        float scaleFactor;
        bool ignoreBottom;
        RectOffset expandArea;  // left, right, top, bottom
        SafeArea::Platforms platforms;
        Rect safeArea;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    const Rect notch = Rect::MinMaxRect(0, 60, 1080, 2310);
    const auto iOS = SafeArea::Platforms::iOS;
    const auto both = SafeArea::Platforms::iOS | SafeArea::Platforms::Android;
    // The give-back rows show that the test runs as Android: 40 on iOS alone leaves the top at 90,
    // while both platforms make it 90 - 40 = 50. With the safe area up to 2370 the top margin is
    // 30, and giving back 40 stops at 0. In the fractions row the edges are cut first, so 1070.2
    // becomes 1070 and the right inset is 1080 - 1070 = 10.
    const Case cases[] = {
        {"plain", 1, false, {}, iOS, notch, {0, 60}, {0, -90}},
        {"scale factor multiplies", 2, false, {}, iOS, notch, {0, 120}, {0, -180}},
        {"bottom ignored", 1, true, {}, iOS, notch, {0, 0}, {0, -90}},
        {"expand on iOS only", 1, false, {0, 0, 40, 0}, iOS, notch, {0, 60}, {0, -90}},
        {"expand on Android", 1, false, {0, 0, 40, 0}, both, notch, {0, 60}, {0, -50}},
        {"expand never goes past the edge",
         1,
         false,
         {0, 0, 40, 0},
         both,
         Rect::MinMaxRect(0, 60, 1080, 2370),
         {0, 60},
         {0, 0}},
        {"sides without an inset stay 0", 1, true, {25, 25, 0, 25}, both, notch, {0, 0}, {0, -90}},
        {"fractions cut off",
         1,
         false,
         {},
         iOS,
         Rect::MinMaxRect(10.7f, 60.9f, 1070.2f, 2310.5f),
         {10, 60},
         {-10, -90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSafeArea(c.safeArea);
        canvas->SetScaleFactor(c.scaleFactor);
        SafeArea* area = AddPanel(&canvasObject->GetTransform());
        area->SetIgnoreBottom(c.ignoreBottom);
        area->SetExpandArea(c.expandArea);
        area->SetExpandPlatforms(c.platforms);
        // The setters only store their values, so the fit made on creation has to be repeated.
        area->UpdateRectTransform();

        RectTransform& rect = area->GetRectTransform();
        EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0));
        EXPECT_EQ(rect.AnchorMax(), Vector2(1, 1));
        EXPECT_EQ(rect.OffsetMin(), c.offsetMin);
        EXPECT_EQ(rect.OffsetMax(), c.offsetMax);
        // Removed at once, so that the next case changes the screen and the scale with no older
        // panel present.
        Object::DestroyImmediate(&area->GetGameObject());
    }
}

TEST_F(SafeAreaTest, FitsOnCreationAndRefitsWhenItsSizeChanges) {
    SafeArea* area = AddPanel(&canvasObject->GetTransform());
    RectTransform& rect = area->GetRectTransform();
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 60));  // the default triggers include creation
    EXPECT_TRUE(area->IsDrivingLayout());

    // A taller screen grows the canvas and so the panel, which fits itself to the new safe area.
    Screen::SetSafeArea(Rect::MinMaxRect(0, 80, 1080, 2500));
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 60));  // no size change, no fit
    // The resolution, unlike the safe area, changes the canvas's size; the stretched panel follows
    // it in the next frame and its size callback refits it. The top inset is then 2600 - 2500 =
    // 100.
    Screen::SetResolution(1080, 2600);
    Frames(1);
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 80));
    EXPECT_EQ(rect.OffsetMax(), Vector2(0, -100));
}

TEST_F(SafeAreaTest, TriggersChooseWhenItFits) {
    GameObject* panel = GameObject::Create("Panel", &canvasObject->GetTransform());
    panel->SetActive(false);  // set the trigger before the creation step runs
    auto* area = panel->AddComponent<SafeArea>();
    // Replaces the default flags, which would have fitted the panel as soon as it was activated.
    area->SetLayoutTrigger(SafeArea::LayoutTrigger::Started);
    panel->SetActive(true);
    EXPECT_EQ(area->LayoutWriteCount(), 0);  // neither created nor enabled fits
    Frames(1);
    EXPECT_EQ(area->LayoutWriteCount(), 1);  // the start step does
    EXPECT_EQ(area->GetRectTransform().OffsetMax(), Vector2(0, -90));
}

TEST_F(SafeAreaTest, SecondFitChangesNothingAndTheWriteDoesNotReenter) {
    SafeArea* area = AddPanel(&canvasObject->GetTransform());
    // Creation and enabling both ask for a fit, but the second finds the panel in place and writes
    // nothing. The first write resizes the panel from 100 x 100 to the stretched size, and the
    // lock drops the callback that follows.
    EXPECT_EQ(area->LayoutWriteCount(), 1);  // the size change of the write did not fit again
    area->UpdateRectTransform();
    EXPECT_EQ(area->LayoutWriteCount(), 1);
    EXPECT_EQ(area->GetRectTransform().OffsetMax(), Vector2(0, -90));
}

TEST_F(SafeAreaTest, DisabledPanelIsLeftAlone) {
    SafeArea* area = AddPanel(&canvasObject->GetTransform());
    area->SetEnabled(false);
    EXPECT_FALSE(area->IsDrivingLayout());
    Screen::SetSafeArea(Rect::MinMaxRect(0, 100, 1080, 2300));
    // Even a direct call does nothing while the component is disabled, so the bottom offset of 60
    // from the first fit remains.
    area->UpdateRectTransform();
    EXPECT_EQ(area->GetRectTransform().OffsetMin(), Vector2(0, 60));
    area->SetEnabled(true);  // the enable trigger fits again
    EXPECT_EQ(area->GetRectTransform().OffsetMin(), Vector2(0, 100));
}

TEST_F(SafeAreaTest, PanelOutsideAnyCanvasLogsAndKeepsItsLayout) {
    LogCapture log;
    GameObject* root = GameObject::Create("NoCanvas");
    SafeArea* area = AddPanel(&root->GetTransform());
    area->UpdateRectTransform();
    // Each attempt logs anew, because a failed canvas search is not remembered.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 3u);  // on creation, on enable and on the call
    EXPECT_TRUE(log.Contains("Cannot find canvas in parent."));
    // The anchors and size are still those given by AddPanel: the fit returns before it touches
    // the rectangle.
    EXPECT_EQ(area->GetRectTransform().AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(area->GetRectTransform().SizeDelta(), Vector2(100, 100));
}

TEST_F(SafeAreaTest, ScreenDataIsTheScreenSizeAndSafeArea) {
    Vector2Int size;
    Rect safe;
    SafeArea::GetScreenData(size, safe);
    EXPECT_EQ(size, Vector2Int(1080, 2400));
    EXPECT_EQ(safe.yMin(), 60);
    EXPECT_EQ(safe.yMax(), 2310);
}

// Records presses that reach it.
class PressRecorder : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(SafeAreaTest, RaycastTargetAreaCatchesTouchesButDrawsNothing) {
    GameObject* areaObject = GameObject::Create("TapArea", &canvasObject->GetTransform());
    GetRectTransform(*areaObject).SetSizeDelta({300, 300});
    auto* area = areaObject->AddComponent<RaycastTargetArea>();
    auto* recorder = areaObject->AddComponent<PressRecorder>();
    GameObject* imageObject = GameObject::Create("Visible", &canvasObject->GetTransform());
    GetRectTransform(*imageObject).SetAnchoredPosition({400, 0});  // beside the tap area
    auto* image = imageObject->AddComponent<Image>();

    // Changes the look of the area, to show that this leads to no rebuild either.
    area->SetColor(Color::red);
    Frames(1);
    EXPECT_TRUE(PointerInjection::Press("TapArea"));
    EXPECT_EQ(recorder->clicks, 1);

    // The ordinary image serves as the control: its count above 0 proves that the zeros below come
    // from the area itself and not from an update that never ran.
    EXPECT_GT(image->MeshRebuildCount(), 0);  // the canvas update did run
    EXPECT_EQ(area->MeshRebuildCount(), 0);
    EXPECT_EQ(area->MaterialRebuildCount(), 0);
    EXPECT_EQ(area->GetMesh().VertexCount(), 0);
}

TEST_F(SafeAreaTest, DocumentsCreateBothComponentsWithTheirDesignerFields) {
    // The platforms value 3 combines the flags iOS (1) and Android (2). The expand area names only
    // its top, so its other sides stay 0.
    constexpr const char* kHud = R"({
      "name": "Hud",
      "root": {
        "name": "Hud", "components": [ { "type": "Canvas" } ],
        "children": [
          { "name": "Safe", "components": [ { "type": "RectTransform" }, { "type": "SafeArea", "fields": {
              "_ignoreBottom": true, "_expandArea": { "m_Top": 40 }, "_expandPlatforms": 3 } } ] },
          { "name": "Tap", "components": [ { "type": "RaycastTargetArea" } ] }
        ]
      }
    })";
    GameObject* hud = Instantiate(Template::Parse(kHud, "Templates/Hud"));
    auto* area = hud->FindChild("Safe")->GetComponent<SafeArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IgnoreBottom());
    EXPECT_EQ(area->ExpandArea(), RectOffset(0, 0, 40, 0));
    // No fit is called for here, so the offsets come from the panel's own triggers and show that
    // the document's fields were in place by then: the bottom is ignored and gives 0, the top is
    // 90 - 40 = 50.
    EXPECT_EQ(area->GetRectTransform().OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(area->GetRectTransform().OffsetMax(), Vector2(0, -50));
    EXPECT_EQ(area->Expand(), RectOffset(0, 0, 40, 0));
    EXPECT_NE(hud->FindChild("Tap")->GetComponent<RaycastTargetArea>(), nullptr);
}

}  // namespace
}  // namespace wf::ui
