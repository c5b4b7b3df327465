/*
 * Builds small canvas scenes, sends pointer input through EventSystem and PointerInjection, and
 * checks what was hit and who heard of it. The raycast tests compare object names, either the
 * front hit from TopAt or the whole list. The press and drag tests attach recorders that append
 * "object:event" to one log, so a single vector comparison checks both receivers and order. The
 * button tests count onClick calls instead. Images made without an offset are centred on (540,
 * 960), where the raycasts and drags start.
 */
#include "engine/ui/events/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

using EventSystemTest = testing::UiTest;

// Records the pointer events it hears, by name, in one shared log.
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

private:
    // Uses the name of the object holding the recorder, not the one that was hit, so a press on a
    // child without handlers is logged under the ancestor that received it. With no log set the
    // event is dropped.
    void Add(const std::string& what) {
        if (log) log->push_back(GetGameObject().Name() + ":" + what);
    }
};

// Takes presses and clicks only.
class PressRecorder : public UIBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Must be set before the first event, because the handlers write straight through it.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(GetGameObject().Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(GetGameObject().Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(GetGameObject().Name() + ":click"); }
};

std::string TopAt(Vector2 point) {
    auto hits = EventSystem::RaycastAll(point);
    return hits.empty() ? std::string("<none>") : hits.front().gameObject->Name();
}

// Two overlay canvases with a full-screen image each, and two overlapping images inside the lower one.
struct Scene2 {
    Canvas* low;
    Canvas* high;
    Image* lowBack;
    Image* lowFront;
    Image* highPanel;
};

// The images share one centre and shrink towards the front: half widths are 200 for LowBack, 100
// for LowFront and 50 for HighPanel. LowFront is made after LowBack, and that sibling order puts
// it on top within the canvas.
Scene2 MakeTwoCanvases() {
    Scene2 s{};
    s.low = testing::UiTest::MakeCanvas("Low", 0);
    s.lowBack = testing::UiTest::MakeImage("LowBack", &s.low->GetGameObject(), {400, 400});
    s.lowFront = testing::UiTest::MakeImage("LowFront", &s.low->GetGameObject(), {200, 200});
    s.high = testing::UiTest::MakeCanvas("High", 5);
    s.highPanel = testing::UiTest::MakeImage("HighPanel", &s.high->GetGameObject(), {100, 100});
    return s;
}

TEST_F(EventSystemTest, HitTestPicksTheTopmostRaycastTarget) {
    const Vector2 centre{540, 960};
    struct Case {
        const char* name;
        std::function<void(Scene2&)> change;
        const char* expected;
    };
    // The first row is the unchanged scene. Raising the low canvas from 0 to 9 lifts it past the
    // high one at 5, and LowFront wins there as the later sibling. Rows that only switch off part
    // of the high canvas expect LowFront too, since the hit falls through to the canvas below.
    const Case cases[] = {
        {"higher sorting order on top", [](Scene2&) {}, "HighPanel"},
        {"lower order raised above", [](Scene2& s) { s.low->SetSortingOrder(9); }, "LowFront"},
        {"raycast target off", [](Scene2& s) { s.highPanel->SetRaycastTarget(false); }, "LowFront"},
        {"inactive object", [](Scene2& s) { s.highPanel->GetGameObject().SetActive(false); }, "LowFront"},
        {"disabled graphic", [](Scene2& s) { s.highPanel->SetEnabled(false); }, "LowFront"},
        {"group not blocking",
         [](Scene2& s) { s.high->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "LowFront"},
        {"raycaster off",
         [](Scene2& s) { s.high->GetGameObject().AddComponent<GraphicRaycaster>()->SetEnabled(false); },
         "LowFront"},
        {"earlier sibling moved last",
         [](Scene2& s) {
             s.highPanel->GetGameObject().SetActive(false);
             // Index 1 is the last of the two children, so LowBack now draws over LowFront.
             s.lowBack->GetGameObject().SetSiblingIndex(1);
         },
         "LowBack"},
        {"canvas disabled",
         [](Scene2& s) {
             s.high->SetEnabled(false);
             s.lowFront->SetEnabled(false);
         },
         "LowBack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row keeps one change from leaking into the next. The destruction
        // below is immediate for the same reason: leftover canvases would also be hit at the
        // centre.
        Scene2 s = MakeTwoCanvases();
        c.change(s);
        EXPECT_EQ(TopAt(centre), c.expected);
        Object::DestroyImmediate(&s.low->GetGameObject());
        Object::DestroyImmediate(&s.high->GetGameObject());
    }
}

TEST_F(EventSystemTest, HitTestRespectsRectangleEdgesAndReportsEveryHitTopFirst) {
    MakeTwoCanvases();
    auto hits = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "HighPanel");
    EXPECT_EQ(hits[1].gameObject->Name(), "LowFront");
    EXPECT_EQ(hits[2].gameObject->Name(), "LowBack");
    // HighPanel spans 490 to 590 across, and the edge itself counts as inside: 590 hits it, while
    // 591 falls through to LowFront, which ends at 640. At 690 only LowBack is left, and 741 is
    // one pixel past its edge.
    EXPECT_EQ(TopAt({540 + 50, 960}), "HighPanel");  // on the edge
    EXPECT_EQ(TopAt({540 + 51, 960}), "LowFront");
    EXPECT_EQ(TopAt({540 + 150, 960}), "LowBack");
    EXPECT_EQ(TopAt({540 + 201, 960}), "<none>");
}

// Within one sorting order the drawing order decides: a later root above an earlier one, a child above
// its parent, a later sibling above an earlier one and everything below it, at any depth; a graphic on
// the canvas object itself lies under all of its children.
TEST_F(EventSystemTest, HitsUnderOneSortingOrderComeInReverseDrawingOrder) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->GetGameObject().AddComponent<Image>();
    GameObject& a = MakeImage("A", &canvas->GetGameObject(), {300, 300})->GetGameObject();
    MakeImage("A1", &a, {200, 200});
    GameObject& a2 = MakeImage("A2", &a, {200, 200})->GetGameObject();
    MakeImage("A2a", &a2, {100, 100});
    MakeImage("B", &canvas->GetGameObject(), {50, 50});
    Canvas* later = MakeCanvas("Later");
    MakeImage("E", &later->GetGameObject(), {20, 20});
    auto names = [] {
        std::vector<std::string> out;
        for (const RaycastResult& hit : EventSystem::RaycastAll({540, 960}))
            out.push_back(hit.gameObject->Name());
        return out;
    };
    // Drawing order is Canvas, A, A1, A2, A2a, B, E, and the hits are that list backwards.
    EXPECT_EQ(names(), (std::vector<std::string>{"E", "B", "A2a", "A2", "A1", "A", "Canvas"}));

    // Moved: the earlier sibling last, and the later canvas first among the roots.
    a.GetChild(0)->SetSiblingIndex(1);
    later->GetGameObject().SetSiblingIndex(0);
    // The drawing order is now E, Canvas, A, A2, A2a, A1, B. A2a moves with its parent, so A1
    // comes out above both.
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A1", "A2a", "A2", "A", "Canvas", "E"}));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    std::vector<std::string> log;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage("A", &canvas->GetGameObject(), {100, 100}, {-200, 0});
    Image* b = MakeImage("B", &canvas->GetGameObject(), {100, 100}, {200, 0});
    // A handler on the parent of the hit image receives its events.
    Image* icon = MakeImage("Icon", &a->GetGameObject(), {20, 20});
    for (Image* img : {a, b}) img->GetGameObject().AddComponent<Recorder>()->log = &log;
    // A and B are centred 200 pixels to either side of 540. Icon sits at the centre of A, so onA
    // and onIcon are the same point; Icon has no recorder, and its events climb to A.
    const Vector2 onA{340, 960}, onB{740, 960}, onIcon{340, 960};
    (void)icon;

    EXPECT_TRUE(EventSystem::InjectPointerDown(onIcon));
    EXPECT_TRUE(EventSystem::InjectPointerUp(onA));
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));

    log.clear();
    EventSystem::InjectPointerDown(onA);
    EventSystem::InjectPointerUp(onB);
    // The release over B still sends the up event to A, which took the press. No click follows,
    // and B hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));

    log.clear();
    EventSystem::InjectPointerDown({10, 10});  // nothing there
    EventSystem::InjectPointerUp(onB);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsAPressOnAnotherObject) {
    std::vector<std::string> log;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* pad = MakeImage("Pad", &canvas->GetGameObject(), {600, 600});
    pad->GetGameObject().AddComponent<Recorder>()->log = &log;

    EventSystem::InjectPointerDown({540, 960});
    EventSystem::InjectPointerMove({545, 960});  // within the 10-pixel threshold
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down"}));
    EventSystem::InjectPointerUp({545, 960});
    EXPECT_EQ(log.back(), "Pad:click");

    // Dragging the object that was pressed still clicks it when released over it.
    log.clear();
    ASSERT_TRUE(EventSystem::InjectDrag({540, 960}, {640, 960}, 4));
    // Four steps cover 100 pixels, and the first already passes the threshold: begin comes once,
    // then one drag for each step. On release the order is up, click, end.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:drag",
                                             "Pad:drag", "Pad:up", "Pad:click", "Pad:end"}));

    // A key on the pad: pressing it and dragging releases the key without a click; the pad drags.
    Image* key = MakeImage("Key", &pad->GetGameObject(), {100, 100});
    key->GetGameObject().AddComponent<PressRecorder>()->log = &log;
    log.clear();
    EventSystem::InjectDrag({540, 960}, {560, 960}, 2);
    // The release at 560 is still over the key, whose right edge is at 590. The missing click
    // therefore comes from the press being cancelled when the drag began, not from where the
    // pointer ended.
    EXPECT_EQ(log, (std::vector<std::string>{"Key:down", "Pad:begin", "Key:up", "Pad:drag", "Pad:drag",
                                             "Pad:end"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractableAndTheEventSystemTakesInput) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Play", &canvas->GetGameObject(), {200, 100});
    auto* button = image->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    // No event system in the scenes: the first input makes one.
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_TRUE(PointerInjection::Press("Play"));
    EXPECT_EQ(clicks, 1);
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->CurrentSelectedGameObject(), &image->GetGameObject());

    button->SetInteractable(false);
    // The return value does not tell whether the button acted: it is true here while the count
    // stays at 1.
    EXPECT_TRUE(PointerInjection::Press("Play"));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, and blocks it although the button's own flag
    // is on again.
    canvas->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    PointerInjection::Press("Play");
    EXPECT_EQ(clicks, 1);
    canvas->GetGameObject().GetComponent<CanvasGroup>()->SetInteractable(true);

    es->SetEnabled(false);
    EXPECT_FALSE(PointerInjection::Press("Play"));
    EXPECT_EQ(clicks, 1);
    es->SetEnabled(true);

    BaseEventData submit;
    // Submit reaches onClick with no pointer involved. Going from 1 to 2 also shows that none of
    // the refused presses was kept for later.
    button->OnSubmit(submit);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressByNameGoesThroughTheHitTestAndCanBeHeldAcrossFrames) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Play", &canvas->GetGameObject(), {200, 100});
    auto* button = image->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    // The press outlives the frames in between, and the click waits for the release.
    Frames(20);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(PointerInjection::Release("Play"));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);

    // An overlay in front catches the press.
    Canvas* overlay = MakeCanvas("Overlay", 10);
    // Covers the whole 1080 by 1920 screen at sorting order 10. Pressing by name does not bypass
    // what lies in front, so the count stays at 1.
    Image* shade = MakeImage("Shade", &overlay->GetGameObject(), {1080, 1920});
    PointerInjection::Press("Play");
    EXPECT_EQ(clicks, 1);
    shade->SetRaycastTarget(false);
    PointerInjection::Press("Play");
    EXPECT_EQ(clicks, 2);

    LogCapture capture;
    EXPECT_FALSE(PointerInjection::Press("Missing"));
    // Comparing the whole list checks that exactly one error is logged, with the missing name in
    // it.
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{"No live object named 'Missing' to press."}));
    image->GetGameObject().SetActive(false);
    EXPECT_FALSE(PointerInjection::Press("Play"));
}

}  // namespace
}  // namespace wf
