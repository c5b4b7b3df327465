#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonReader.h"
#include "engine/system/Screen.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRuntime.h"
#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

using RectTransformTest = testing::UiTest;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Counts size-change notifications on its object.
class SizeProbe : public UIBehaviour {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// Writes its object's name to a shared log at each size-change notification.
class SizeLog : public UIBehaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnRectTransformDimensionsChange() override {
        if (log) log->push_back(GetGameObject().Name());
    }
};

// Counts size-change notifications and, at each, changes another rectangle's size (a listener that
// sets layout fields while a refresh walks the tree).
class SizeNudger : public UIBehaviour {
public:
    int changes = 0;
    RectTransform* other = nullptr;

protected:
    void OnRectTransformDimensionsChange() override {
        ++changes;
        if (other) other->SetSizeDelta(other->SizeDelta() + Vector2(1, 0));
    }
};

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expectedRect;          // in the child's own space
    Vector2 expectedLowerLeft;  // the lower-left corner in the parent's space
};

// The parent is 400 x 200 with a centred pivot, so its rectangle runs from (-200, -100) to (200, 100).
TEST_F(RectTransformTest, ChildRectanglesFollowAnchorsSizeDeltaAndPivot) {
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {-50, -25}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {-190, -80}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {10, -5}, {0, -30, 50, 30}, {-190, 65}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 8}, {-200, 0, 400, 60}, {-200, -92}},
        {"partial span, right pivot",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {1, 0.5f},
         {10, 20},
         {0, 0},
         {-210, -10, 210, 20},
         {-110, -10}},
    };
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, &parent.GetGameObject(), c.anchorMin, c.anchorMax,
                                        c.sizeDelta, c.anchored, c.pivot);
        ExpectRect(child.GetRect(), c.expectedRect);
        Vector3 lowerLeft = child.WorldCorners()[0];
        ExpectVec({lowerLeft.x, lowerLeft.y}, c.expectedLowerLeft);
        ExpectVec(child.AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, OffsetsAndNestedStretchingFollowTheParentChain) {
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform& panel = MakeRect("Panel", &parent.GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    ExpectRect(panel.GetRect(), {-180, -70, 360, 140});
    ExpectVec(panel.OffsetMin(), {10, 20});
    ExpectVec(panel.OffsetMax(), {-30, -40});
    Vector3 panelLowerLeft = panel.WorldCorners()[0];
    ExpectVec({panelLowerLeft.x, panelLowerLeft.y}, {-190, -80});

    // A right half of the panel, inset by 5 on every side.
    RectTransform& half = MakeRect("Half", &panel.GetGameObject(), {0.5f, 0}, {1, 1}, {0, 0});
    half.SetOffsetMin({5, 5});
    half.SetOffsetMax({-5, -5});
    auto corners = half.WorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {-10 + 5, -80 + 5});
    ExpectVec({corners[2].x, corners[2].y}, {170 - 5, 60 - 5});

    // Growing the outer parent stretches both levels.
    parent.SetSizeDelta({600, 200});
    corners = half.WorldCorners();
    ExpectVec({corners[2].x, corners[2].y}, {270 - 5, 60 - 5});

    half.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_NEAR(half.GetRect().height, 30, 1e-3f);
    EXPECT_NEAR(half.SizeDelta().y, 30 - 140, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredPositionAndLocalPositionStayOne) {
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform& child =
        MakeRect("Child", &parent.GetGameObject(), {0, 1}, {0, 1}, {50, 30}, {10, -5}, {0, 1});
    Transform& t = child.GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(-190, 95, 0));

    // Moving the transform moves the rectangle.
    t.SetLocalPosition(t.LocalPosition() + Vector3(5, 0, 0));
    ExpectVec(child.AnchoredPosition(), {15, -5});

    // A parent that grows keeps the child at its anchored position from the upper-left corner.
    parent.SetSizeDelta({600, 200});
    ExpectVec(child.AnchoredPosition(), {15, -5});
    EXPECT_EQ(t.LocalPosition(), Vector3(-285, 95, 0));

    // New anchors keep the anchored position, measured from the new reference point.
    child.SetAnchors({1, 1}, {1, 1});
    ExpectVec(child.AnchoredPosition(), {15, -5});
    EXPECT_EQ(t.LocalPosition(), Vector3(315, 95, 0));

    child.SetAnchoredPosition({0, 0});
    EXPECT_EQ(t.LocalPosition(), Vector3(300, 100, 0));
}

TEST_F(RectTransformTest, SizeChangesNotifyTheObjectAndTheChildrenThatFollow) {
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    auto* parentProbe = parent.GetGameObject().AddComponent<SizeProbe>();
    RectTransform& stretched = MakeRect("Stretched", &parent.GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    auto* stretchedProbe = stretched.GetGameObject().AddComponent<SizeProbe>();
    RectTransform& fixed = MakeRect("Fixed", &parent.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto* fixedProbe = fixed.GetGameObject().AddComponent<SizeProbe>();
    int events = 0;
    SubscriptionId id = stretched.DimensionsChanged.Subscribe([&] { ++events; });

    parent.SetSizeDelta({500, 200});
    EXPECT_EQ(parentProbe->changes, 1);
    EXPECT_EQ(stretchedProbe->changes, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(fixedProbe->changes, 0);

    // The same size, a move and a pivot change are no size change.
    parent.SetSizeDelta({500, 200});
    parent.SetAnchoredPosition({30, 40});
    parent.SetPivot({0, 0});
    EXPECT_EQ(parentProbe->changes, 1);
    EXPECT_EQ(stretchedProbe->changes, 1);

    // A disabled behaviour hears nothing.
    stretchedProbe->SetEnabled(false);
    parent.SetSizeDelta({600, 200});
    EXPECT_EQ(stretchedProbe->changes, 1);
    EXPECT_EQ(events, 2);
    stretched.DimensionsChanged.Unsubscribe(id);
}

// Rectangles are computed once and kept: each kept one must still follow whatever it depends on, a
// change of an ancestor's size two levels up, a move under another parent, and a parent rectangle that
// goes away.
TEST_F(RectTransformTest, KeptRectanglesFollowAncestorsReparentingAndARemovedParentRectangle) {
    RectTransform& outer = MakeRect("Outer", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform& middle = MakeRect("Middle", &outer.GetGameObject(), {0, 0}, {1, 1}, {-20, -20});
    RectTransform& inner = MakeRect("Inner", &middle.GetGameObject(), {0, 0}, {0.5f, 1}, {0, 0});
    RectTransform& other = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
    ExpectRect(inner.GetRect(), {-95, -90, 190, 180});
    ExpectRect(inner.GetRect(), {-95, -90, 190, 180});  // kept, the same

    outer.SetSizeDelta({800, 400});
    ExpectRect(inner.GetRect(), {-195, -190, 390, 380});
    middle.SetAnchors({0, 0}, {0.5f, 1});
    ExpectRect(inner.GetRect(), {-95, -190, 190, 380});

    inner.GetGameObject().SetParent(&other.GetGameObject(), false);
    ExpectRect(inner.GetRect(), {-25, -30, 50, 60});
    other.SetSizeDelta({200, 60});
    ExpectRect(inner.GetRect(), {-50, -30, 100, 60});

    // Without a parent rectangle the anchors spread over nothing: the size delta alone.
    Object::Destroy(&other);
    ExpectRect(inner.GetRect(), {0, 0, 0, 0});
    Engine::Tick();
    ExpectRect(inner.GetRect(), {0, 0, 0, 0});
    EXPECT_EQ(inner.ParentRect(), nullptr);
}

// The parent's rectangle is looked up once and kept: it must still be the one there after the parent
// gains a rectangle, loses it (at the request to destroy it, and when it goes at once) and after a move
// under another parent.
TEST_F(RectTransformTest, TheKeptParentRectangleFollowsTheParentGainingAndLosingOne) {
    GameObject* bare = GameObject::Create("Bare");
    RectTransform& child = MakeRect("Child", bare, {0, 0}, {1, 1}, {10, 10});
    EXPECT_EQ(child.ParentRect(), nullptr);
    ExpectRect(child.GetRect(), {-5, -5, 10, 10});

    RectTransform& gained = GetRectTransform(*bare);
    gained.SetSizeDelta({200, 100});
    EXPECT_EQ(child.ParentRect(), &gained);
    ExpectRect(child.GetRect(), {-105, -55, 210, 110});

    Object::Destroy(&gained);
    EXPECT_EQ(child.ParentRect(), nullptr);
    ExpectRect(child.GetRect(), {-5, -5, 10, 10});
    Engine::Tick();
    EXPECT_EQ(child.ParentRect(), nullptr);

    RectTransform& again = GetRectTransform(*bare);
    again.SetSizeDelta({40, 20});
    EXPECT_EQ(child.ParentRect(), &again);
    Object::DestroyImmediate(&again);
    EXPECT_EQ(child.ParentRect(), nullptr);

    RectTransform& other = MakeRect("Other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 30});
    child.GetGameObject().SetParent(&other.GetGameObject(), false);
    EXPECT_EQ(child.ParentRect(), &other);
    ExpectRect(child.GetRect(), {-35, -20, 70, 40});
    child.GetGameObject().SetParent(bare, false);
    EXPECT_EQ(child.ParentRect(), nullptr);
}

// A refresh skips a child it brought up to date under the same parent rectangle before: the parent's
// rectangle going back and forth, the child's own fields changed in between and a listener setting
// fields during the walk, must still bring what hangs below the child along at every step (sizes heard,
// anchored positions kept).
TEST_F(RectTransformTest, RefreshesBringTheSubtreeAlongAsTheParentRectangleGoesBackAndForth) {
    RectTransform& parent = MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform& child = MakeRect("Child", &parent.GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    RectTransform& fill = MakeRect("Fill", &child.GetGameObject(), {0, 0}, {1, 1}, {-10, -10});
    auto* fillProbe = fill.GetGameObject().AddComponent<SizeNudger>();
    fillProbe->other = &MakeRect("Elsewhere", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    RectTransform& corner = MakeRect("Corner", &child.GetGameObject(), {1, 1}, {1, 1}, {10, 10}, {-5, -5});
    RectTransform& inCorner = MakeRect("InCorner", &corner.GetGameObject(), {0, 0}, {1, 0}, {0, 4}, {1, 2});

    struct Step {
        const char* what;
        std::function<void()> change;
        float childWidth;
        int fillChanges;
    };
    const Step steps[] = {
        {"the parent wider",
         [&] {
             parent.SetSizeDelta({500, 200});
         },
         500, 1},
        {"the parent back",
         [&] {
             parent.SetSizeDelta({400, 200});
         },
         400, 2},
        {"the parent wider again",
         [&] {
             parent.SetSizeDelta({500, 200});
         },
         500, 3},
        {"the child narrower under it",
         [&] {
             child.SetSizeDelta({-100, 0});
         },
         400, 4},
        {"the root's anchors, no size change",
         [&] {
             parent.SetAnchors({0, 0}, {1, 1});
         },
         400, 4},
        {"the parent back",
         [&] {
             parent.SetSizeDelta({400, 200});
         },
         300, 5},
        {"the child as wide as the parent",
         [&] {
             child.SetSizeDelta({0, 0});
         },
         400, 6},
        {"the parent wider once more",
         [&] {
             parent.SetSizeDelta({500, 200});
         },
         500, 7},
        {"the frame's step", [&] { Engine::Tick(); }, 500, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectRect(child.GetRect(), {-step.childWidth / 2, -100, step.childWidth, 200});
        ExpectRect(fill.GetRect(), {-(step.childWidth - 10) / 2, -95, step.childWidth - 10, 190});
        EXPECT_EQ(fillProbe->changes, step.fillChanges);
        ExpectVec(corner.AnchoredPosition(), {-5, -5});
        const Vector3 local = corner.GetTransform().LocalPosition();
        ExpectVec({local.x, local.y}, {step.childWidth / 2 - 5, 95});
        // The corner keeps its size, so what hangs below it stays where it was.
        ExpectVec(inCorner.AnchoredPosition(), {1, 2});
        const Vector3 inLocal = inCorner.GetTransform().LocalPosition();
        ExpectVec({inLocal.x, inLocal.y}, {1, -3});
    }
}

TEST_F(RectTransformTest, RootCanvasRectangleIsTheScreenOverTheScaleFactorAndFollowsIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& root = GetRectTransform(canvas->GetGameObject());
    ExpectRect(root.GetRect(), {-540, -960, 1080, 1920});
    EXPECT_EQ(root.GetTransform().Position(), Vector3(540, 960, 0));

    RectTransform& panel = MakeRect("Panel", &canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    auto* probe = panel.GetGameObject().AddComponent<SizeProbe>();
    canvas->SetScaleFactor(2);
    ExpectRect(root.GetRect(), {-270, -480, 540, 960});
    EXPECT_EQ(probe->changes, 1);
    // The panel still covers the whole screen.
    auto corners = panel.WorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {0, 0});
    ExpectVec({corners[2].x, corners[2].y}, {1080, 1920});

    Screen::SetResolution(1080, 2400);
    EXPECT_EQ(probe->changes, 2);
    corners = panel.WorldCorners();
    ExpectVec({corners[2].x, corners[2].y}, {1080, 2400});
}

// The end-of-frame step measures again only what the hierarchy changes touched: a rectangle moved under
// another parent, the rectangles below an object that gained or lost its own (at the request to destroy
// it, as lookups stop finding it then), each heard of once, and the trees in the order of their roots.
TEST_F(RectTransformTest, TheFrameStepMeasuresAgainTheRectanglesHierarchyChangesTouched) {
    std::vector<std::string> log;
    auto stretchedUnder = [&](const std::string& name, GameObject* parent) -> RectTransform& {
        RectTransform& rt = MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0});
        rt.GetGameObject().AddComponent<SizeLog>()->log = &log;
        return rt;
    };
    RectTransform& first = MakeRect("First", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform& second = MakeRect("Second", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
    RectTransform& moved = stretchedUnder("Moved", &first.GetGameObject());
    GameObject* bare = GameObject::Create("Bare");
    RectTransform& below = stretchedUnder("Below", bare);
    ui_runtime::UpdateCanvases();
    log.clear();

    moved.GetGameObject().SetParent(&second.GetGameObject(), false);
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(log, std::vector<std::string>{"Moved"});
    ExpectRect(moved.GetRect(), {-50, -30, 100, 60});

    RectTransform& own = GetRectTransform(*bare);  // 100 x 100 by default
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(log, (std::vector<std::string>{"Moved", "Below"}));
    ExpectRect(below.GetRect(), {-50, -50, 100, 100});

    Object::Destroy(&own);
    ui_runtime::UpdateCanvases();
    Engine::Tick();
    Engine::Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"Moved", "Below", "Below"}));
    ExpectRect(below.GetRect(), {0, 0, 0, 0});

    // Changes in two trees, the later root's first: heard of in the roots' order.
    log.clear();
    RectTransform& late = stretchedUnder("Late", nullptr);
    RectTransform& early = stretchedUnder("Early", nullptr);
    ui_runtime::UpdateCanvases();
    early.GetGameObject().SetParent(&second.GetGameObject(), false);
    late.GetGameObject().SetParent(&first.GetGameObject(), false);
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(log, (std::vector<std::string>{"Late", "Early"}));

    // Changes in one tree, noted in another order than a walk down it meets them, one of them inside
    // another: each heard of once, in the walk's order, and measured against its new parent.
    log.clear();
    RectTransform& a = stretchedUnder("A", nullptr);
    RectTransform& b = stretchedUnder("B", nullptr);
    RectTransform& inner = stretchedUnder("Inner", nullptr);
    ui_runtime::UpdateCanvases();
    log.clear();
    b.GetGameObject().SetParent(&first.GetGameObject(), false);
    a.GetGameObject().SetParent(&first.GetGameObject(), false);
    a.GetGameObject().SetSiblingIndex(0);
    inner.GetGameObject().SetParent(&b.GetGameObject(), false);
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "Inner"}));
    ExpectRect(a.GetRect(), {-200, -100, 400, 200});
    ExpectRect(inner.GetRect(), {-200, -100, 400, 200});
}

// The live rectangles stay in the order they were made whichever of them go (the first, one between,
// the last), and one made afterwards joins at the end.
// A document's fields take effect together when the read ends. In whatever order they come, the rectangle,
// its position and a child stretched over it end where setting the same fields one by one leaves them.
TEST_F(RectTransformTest, ReadFieldsEndAsTheSettersLeaveThemInAnyOrder) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find("RectTransform");
    ASSERT_TRUE(entry && entry->readFields);
    const Vector2 anchorMin{0, 0}, anchorMax{1, 0.5f}, pivot{0, 1}, sizeDelta{-20, 30}, anchored{7, -3};
    struct Order {
        const char* name;
        std::vector<std::string> keys;
        Vector2 size;  // the rectangle's size after the read, in the 400 x 200 parent
    };
    const Order orders[] = {
        {"anchored last",
         {"m_AnchorMin", "m_AnchorMax", "m_Pivot", "m_SizeDelta", "m_AnchoredPosition"},
         {380, 130}},
        {"anchored first",
         {"m_AnchoredPosition", "m_SizeDelta", "m_AnchorMax", "m_AnchorMin", "m_Pivot"},
         {380, 130}},
        {"no anchored position", {"m_AnchorMax", "m_SizeDelta", "m_Pivot"}, {180, 30}},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        // Two equal trees: a 400 x 200 parent, the rectangle, and a child that stretches over it.
        auto tree = [](const std::string& name) {
            RectTransform& parent = MakeRect(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
            RectTransform& rect = MakeRect(name + " rect", &parent.GetGameObject(), {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {100, 100}, {5, 5});
            RectTransform& child =
                MakeRect(name + " child", &rect.GetGameObject(), {0, 0}, {1, 1}, {-4, -2}, {2, 1});
            return std::pair<RectTransform*, RectTransform*>(&rect, &child);
        };
        auto [read, readChild] = tree("Read");
        auto [set, setChild] = tree("Set");

        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        for (const std::string& key : order.keys) {
            const Vector2 v = key == "m_AnchorMin"   ? anchorMin
                              : key == "m_AnchorMax" ? anchorMax
                              : key == "m_Pivot"     ? pivot
                              : key == "m_SizeDelta" ? sizeDelta
                                                     : anchored;
            fields[key] = {v.x, v.y};
            if (key == "m_AnchorMin") set->SetAnchorMin(v);
            if (key == "m_AnchorMax") set->SetAnchorMax(v);
            if (key == "m_Pivot") set->SetPivot(v);
            if (key == "m_SizeDelta") set->SetSizeDelta(v);
            if (key == "m_AnchoredPosition") set->SetAnchoredPosition(v);
        }
        entry->readFields(*read, ser::OrderedJsonReader(fields));

        ExpectVec(read->AnchorMin(), set->AnchorMin());
        ExpectVec(read->AnchorMax(), set->AnchorMax());
        ExpectVec(read->Pivot(), set->Pivot());
        ExpectVec(read->SizeDelta(), set->SizeDelta());
        ExpectVec(read->AnchoredPosition(), set->AnchoredPosition());
        ExpectRect(read->GetRect(), set->GetRect());
        ExpectRect(readChild->GetRect(), setChild->GetRect());
        const Vector3 readAt = readChild->GetTransform().LocalPosition();
        const Vector3 setAt = setChild->GetTransform().LocalPosition();
        ExpectVec({readAt.x, readAt.y}, {setAt.x, setAt.y});
        // The read changed them at all: the stretched child follows the rectangle's new size.
        ExpectVec(read->Size(), order.size);
        ExpectVec(readChild->Size(), order.size - Vector2(4, 2));
    }
}

// A read that fails part way keeps what it read before the error, and leaves the setters working.
TEST_F(RectTransformTest, AFailedReadKeepsTheFieldsBeforeTheErrorAndTheSettersWork) {
    RectTransform& rect = MakeRect("Rect", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    nlohmann::ordered_json fields = {{"m_AnchorMin", {0, 0}}, {"m_SizeDelta", "wide"}, {"m_Pivot", {1, 1}}};
    EXPECT_THROW(ComponentRegistry::Find("RectTransform")->readFields(rect, ser::OrderedJsonReader(fields)),
                 ser::SerializationError);
    ExpectVec(rect.AnchorMin(), {0, 0});
    ExpectVec(rect.SizeDelta(), {100, 100});
    ExpectVec(rect.Pivot(), {0.5f, 0.5f});
    rect.SetSizeDelta({60, 40});
    ExpectVec(rect.SizeDelta(), {60, 40});
    ExpectVec(rect.Size(), {60, 40});
}

TEST_F(RectTransformTest, LiveRectanglesKeepTheirOrderAsAnyOfThemGo) {
    auto names = [] {
        std::vector<std::string> out;
        for (RectTransform* rt : RectTransform::LiveRects()) out.push_back(rt->GetGameObject().Name());
        return out;
    };
    const auto before = RectTransform::LiveRects().size();
    std::vector<RectTransform*> rects;
    for (const char* name : {"A", "B", "C", "D", "E"})
        rects.push_back(&MakeRect(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}));
    ASSERT_EQ(RectTransform::LiveRects().size(), before + 5);
    Object::DestroyImmediate(rects[2]);
    Object::DestroyImmediate(rects[0]);
    Object::DestroyImmediate(rects[4]);
    MakeRect("F", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    auto live = names();
    live.erase(live.begin(), live.begin() + std::ptrdiff_t(before));
    EXPECT_EQ(live, (std::vector<std::string>{"B", "D", "F"}));
}

}  // namespace
}  // namespace wf
