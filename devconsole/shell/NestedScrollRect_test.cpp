/*
 * Checks which drags a nested scroll view passes to the scroll view above it. The fixture puts a
 * vertical NestedScrollRect inside a recording outer view, sends it whole drags from press to end,
 * and compares the recorded steps. No components are linked, so the handlers come from the search
 * through the parents.
 */
#include "devconsole/shell/NestedScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::devconsole {
namespace {

// An outer area that records the drags handed to it.
class Outer : public ScrollRect {
public:
    // The overrides record without calling the base class, so a step that is handed over leaves a
    // name in the list and moves nothing.
    void OnInitializePotentialDrag(PointerEventData&) override { calls.push_back("press"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class NestedScrollRectTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* outer = GameObject::Create("Dashboard");
        outer->AddComponent<RectTransform>();
        _outer = outer->AddComponent<Outer>();
        GameObject* inner = GameObject::Create("Records", &outer->GetTransform());
        inner->AddComponent<RectTransform>();
        _inner = inner->AddComponent<NestedScrollRect>();
        _inner->SetHorizontal(false);
        _inner->SetVertical(true);
    }
    void DragStartingWith(Vector2 delta) {
        PointerEventData data;
        _inner->OnInitializePotentialDrag(data);
        // Set between the press and the begin because the view reads the delta when the drag
        // begins; the press goes to both sides whatever the direction.
        data.delta = delta;
        _inner->OnBeginDrag(data);
        EXPECT_TRUE(_inner->IsDragging());
        _inner->OnDrag(data);
        _inner->OnEndDrag(data);
        EXPECT_FALSE(_inner->IsDragging());
    }
    Outer* _outer = nullptr;
    NestedScrollRect* _inner = nullptr;
};

TEST_F(NestedScrollRectTest, AVerticalViewHandsOverOnlyDragsThatBeginMostlyAcross) {
    struct Case {
        Vector2 delta;
        bool handedOver;
    };
    // One drag mostly across, one mostly along the view's own axis and one exactly diagonal, which
    // the view keeps because neither axis is larger.
    for (const Case& c : {Case{{12, 3}, true}, Case{{3, 12}, false}, Case{{5, 5}, false}}) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        _outer->calls.clear();
        int begins = 0;
        // Declared after the counter it refers to, so it is destroyed first at the end of each
        // case.
        EventConnection counted = _inner->BeginDrag.Connect([&](PointerEventData&) { ++begins; });
        DragStartingWith(c.delta);
        EXPECT_EQ(begins, 1) << "the view raises its own events either way";
        const std::vector<std::string> expected =
            c.handedOver ? std::vector<std::string>{"press", "begin", "drag", "end"}
                         : std::vector<std::string>{"press"};
        EXPECT_EQ(_outer->calls, expected);
    }
}

TEST_F(NestedScrollRectTest, WithNoScrollViewAboveAPressWarnsEveryTime) {
    LogCapture log;
    GameObject* lone = GameObject::Create("Lone");
    lone->AddComponent<RectTransform>();
    auto* view = lone->AddComponent<NestedScrollRect>();
    PointerEventData data;
    view->OnInitializePotentialDrag(data);
    view->OnInitializePotentialDrag(data);
    const std::vector<std::string> warnings = log.Messages(LogType::Warning);
    // Each press gives the same two warnings, so two presses give four: a failed search isn't kept
    // and runs again.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "There is no ScrollRect conponent on parent objects", "Failed to get LinkedComponents",
                  "There is no ScrollRect conponent on parent objects", "Failed to get LinkedComponents"}));
}

}  // namespace
}  // namespace wf::devconsole
