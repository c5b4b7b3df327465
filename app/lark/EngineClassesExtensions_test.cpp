/*
 * Runs the static helpers of EngineClassesExtensions, UiExtensions and RectTransformExtensions
 * against live objects: delayed actions, cloning, hierarchy walks, recursive setters, template
 * instantiation, scroll snapping and rectangle edges. Tests build small hierarchies with
 * GameObject::Create and compare names, sibling indices or coordinates with values worked out by
 * hand. Routines and deferred destruction take effect only as time passes, so the tests that need
 * them step the engine with Frames. Marker is the component that the tests attach, clone and
 * search for.
 */
#include "app/lark/EngineClassesExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"

namespace wf::lark {
namespace {

// A minimal component whose one serialized field shows whether cloning and template loading carry
// data across.
class Marker : public Component {
public:
    int value = 0;
    WF_SERIALIZABLE(Marker, WF_FIELD(value))
};

class EngineClassesExtensionsTest : public testing::UiTest {
protected:
    void SetUp() override { UiTest::SetUp(); }
    // One test points Resources at a directory held by a local of its body, so the root must not
    // carry over into the next test.
    void TearDown() override {
        Resources::Reset();
        UiTest::TearDown();
    }
    static std::vector<std::string> Names(const GameObject& parent) {
        std::vector<std::string> names;
        for (const auto& child : parent.Children()) names.push_back(child->Name());
        return names;
    }
};

using X = EngineClassesExtensions;

TEST_F(EngineClassesExtensionsTest, DelayedRunsAfterTheDelayInGameTime) {
    Component* host = GameObject::Create("Host")->AddComponent<Marker>();
    // At half speed the 0.2 s delay takes 0.4 s of real time, which tells game time from real
    // time.
    Time::SetTimeScale(0.5f);
    int runs = 0;
    auto handle = X::Delayed(
        *host, [&] { ++runs; }, 0.2f);
    ASSERT_TRUE(handle.has_value());
    Frames(7, 0.05f);  // 0.35 s of real time, 0.175 s of game time
    EXPECT_EQ(runs, 0);
    // Nine frames make 0.225 s of game time. The eighth would land on 0.2 s exactly, where float
    // rounding decides, so nothing is checked there.
    Frames(2, 0.05f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle->IsRunning());

    // A zero delay runs the action inside the call, so runs goes from 1 to 2 without a frame
    // passing.
    EXPECT_FALSE(X::Delayed(
                     *host, [&] { ++runs; }, 0)
                     .has_value())
        << "no delay: at once, no handle";
    EXPECT_EQ(runs, 2);
    // A null action gives no handle even with a positive delay, as there is nothing to wait for.
    EXPECT_FALSE(X::Delayed(*host, nullptr, 1).has_value());
}

TEST_F(EngineClassesExtensionsTest, DelayedFramesCountsFramesFromTheCall) {
    Component* host = GameObject::Create("Host")->AddComponent<Marker>();
    struct Case {
        int frames;
        int framesUntilRun;  // 0: before the call returns
    };
    // Zero and negative counts both run the action before the call returns and so give no handle.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.frames);
        int runs = 0;
        auto handle = X::DelayedFrames(
            *host, [&] { ++runs; }, c.frames);
        EXPECT_EQ(handle.has_value(), c.framesUntilRun > 0);
        // Checks before each step that the action is still waiting: for 3 frames it looks after 0,
        // 1 and 2 frames, and the third step must run it.
        for (int f = 0; f < c.framesUntilRun; ++f) {
            EXPECT_EQ(runs, 0) << "after " << f << " frames";
            Frames(1);
        }
        EXPECT_EQ(runs, 1);
        // Further frames show that the routine does not repeat.
        Frames(2);
        EXPECT_EQ(runs, 1) << "once";
    }
    EXPECT_FALSE(X::DelayedFrames(*host, nullptr, 1).has_value());
}

TEST_F(EngineClassesExtensionsTest, TryKillRoutineStopsAndClearsALiveHandleOnly) {
    GameObject* go = GameObject::Create("Host");
    Component* host = go->AddComponent<Marker>();
    std::optional<RoutineHandle> empty;
    // An empty handle is refused even though the host is alive.
    EXPECT_FALSE(X::TryKillRoutine(host, empty));

    int runs = 0;
    auto handle = X::DelayedFrames(
        *host, [&] { ++runs; }, 2);
    // Success also empties the caller's handle, so a second kill through the same variable would
    // find nothing to stop.
    EXPECT_TRUE(X::TryKillRoutine(host, handle));
    EXPECT_FALSE(handle.has_value());
    Frames(3);
    EXPECT_EQ(runs, 0) << "the action of a killed routine never runs";

    auto another = X::DelayedFrames(
        *host, [&] { ++runs; }, 2);
    // The Ref notices when its object is destroyed, which the raw host pointer can't do after the
    // next frame.
    Ref<Component> target = host;
    Object::Destroy(host);
    // This frame carries out the destruction and uses up one of the routine's two frames, so the
    // action is still pending when its host goes.
    Frames(1);
    EXPECT_FALSE(X::TryKillRoutine(target, another)) << "the target is gone";
    // A refused kill leaves the handle as it was; only a successful one clears it.
    EXPECT_TRUE(another.has_value());
    Frames(3);
    EXPECT_EQ(runs, 0) << "routines end with their component";
}

TEST_F(EngineClassesExtensionsTest, DuplicatePlacesTheCloneRightAfterTheSource) {
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, &parent->GetTransform());
    GameObject* first = parent->GetChild(0);
    // The children are now A, copy of A, B, C, so B and C have moved up by one.
    GameObject* clone = X::Duplicate(*first);
    EXPECT_EQ(clone->Parent(), parent);
    EXPECT_EQ(clone->SiblingIndex(), 1);
    // Index 3 is C after the first copy. Its own copy lands at index 4, which is also the end of
    // the list.
    X::Duplicate(*parent->GetChild(3));
    EXPECT_EQ(parent->ChildCount(), 5u);
    EXPECT_EQ(parent->GetChild(4)->Name(), "C") << "a copy of the last child goes last";

    // Index 2 is B, the first child that has not been copied yet.
    auto* marker = parent->GetChild(2)->AddComponent<Marker>();
    marker->value = 7;
    // Duplicating a component clones its whole object: the copy belongs to a new sibling at index
    // 3, right after B, and keeps the value 7.
    Marker* copy = X::Duplicate(*marker);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, marker);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->GetGameObject().SiblingIndex(), 3);

    GameObject* root = GameObject::Create("Root");
    // A root after the source makes the check meaningful: without it, placing the copy next to the
    // source and placing it last would give the same index.
    GameObject::Create("OtherRoot");
    GameObject* rootCopy = X::Duplicate(*root);
    EXPECT_EQ(rootCopy->GetScene(), root->GetScene());
    EXPECT_EQ(rootCopy->SiblingIndex(), root->SiblingIndex() + 1);
}

TEST_F(EngineClassesExtensionsTest, WalksVisitInPreOrder) {
    // Root { A { A1, A2 }, B { B1 } }
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    GameObject::Create("A1", &a->GetTransform());
    GameObject::Create("A2", &a->GetTransform());
    GameObject* b = GameObject::Create("B", &root->GetTransform());
    GameObject::Create("B1", &b->GetTransform());

    std::vector<std::string> seen;
    // The last argument makes the walk descend. The starting transform itself is not visited.
    X::IterateChildren(
        &root->GetTransform(), [&](Transform& t) { seen.push_back(t.gameObject()->Name()); }, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A1", "A2", "B", "B1"}));
    seen.clear();
    // Without the flag only direct children are visited, so A1, A2 and B1 are left out.
    X::IterateChildren(&root->GetTransform(), [&](Transform& t) { seen.push_back(t.gameObject()->Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    seen.clear();
    // Unlike IterateChildren, this walk begins with the object it is given.
    X::DoRecursively(root, [&](GameObject& go) { seen.push_back(go.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "A1", "A2", "B", "B1"}));
    // The action would empty the list, so the size of 6 checked below proves that a null root
    // never calls it.
    X::DoRecursively(nullptr, [&](GameObject&) { seen.clear(); });
    X::IterateChildren(nullptr, nullptr);
    EXPECT_EQ(seen.size(), 6u);

    // An action that removes children shortens the walk instead of reading past the end.
    seen.clear();
    X::IterateChildren(&root->GetTransform(), [&](Transform& t) {
        seen.push_back(t.gameObject()->Name());
        // B leaves the root while A is being visited. The root then has one child, and the walk
        // ends after A.
        if (t.gameObject() == a) b->SetParent(nullptr);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A"}));
}

TEST_F(EngineClassesExtensionsTest, RecursiveSettersReachEveryDescendant) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    GameObject* grandChild = GameObject::Create("GrandChild", &child->GetTransform());
    // An inactive object deep in the tree shows that the setters don't skip what is switched off.
    grandChild->SetActive(false);
    auto* rootRenderer = root->AddComponent<Renderer>();
    // The orders 4 and 9 differ, so the checks below can tell orders left alone from orders
    // overwritten with one value.
    rootRenderer->SetSortingOrder(4);
    auto* canvas = grandChild->AddComponent<Canvas>();
    canvas->SetSortingOrder(9);

    X::SetLayerRecursively(root, 5);
    X::SetLayerRecursively(nullptr, 5);
    EXPECT_EQ(grandChild->Layer(), 5) << "inactive descendants too";

    X::SetSortingLayerRecursively(root, 3);
    EXPECT_EQ(rootRenderer->SortingLayerID(), 3);
    EXPECT_EQ(canvas->SortingLayerID(), 3);
    EXPECT_EQ(rootRenderer->SortingOrder(), 4) << "no order given: orders stay";
    EXPECT_EQ(canvas->SortingOrder(), 9);
    // The optional third argument overwrites the order on renderers and canvases alike.
    X::SetSortingLayerRecursively(root, 2, 1);
    EXPECT_EQ(rootRenderer->SortingOrder(), 1);
    EXPECT_EQ(canvas->SortingOrder(), 1);

    X::SetActiveStateRecursively(root, false);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(child->ActiveSelf());
    // The grandchild was inactive before both calls and is active now: the setter applies one
    // state to the whole tree and restores nothing.
    X::SetActiveStateRecursively(root, true);
    EXPECT_TRUE(grandChild->ActiveSelf());

    // The root has no Marker yet, so this call adds one. The next call must find that one and not
    // add a second.
    Marker* added = X::GetRequiredComponent<Marker>(*root);
    EXPECT_EQ(X::GetRequiredComponent<Marker>(*rootRenderer), added)
        << "added once, reached from a component";
}

TEST_F(EngineClassesExtensionsTest, ResetRotateAroundAndSafeDestroy) {
    Transform& t = GameObject::Create("T")->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    t.SetLocalEulerAngles({0, 90, 0});
    // The second argument becomes the local z, while x and y go to zero.
    X::Reset(t, 4);
    EXPECT_EQ(t.LocalPosition(), (Vector3{0, 0, 4}));
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(t.LocalRotation(), Quaternion::identity);

    t.SetPosition({2, 0, 0});
    // The offset from the pivot is (1, 0, 0). A quarter turn about y takes it to (0, 0, -1), and
    // adding the pivot back gives (1, 0, -1). The object's own rotation turns by the same amount.
    X::RotateAround(t, {1, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t.Position(), (Vector3{1, 0, -1}));
    EXPECT_EQ(t.Rotation(), Quaternion::Euler(0, 90, 0));

    // A Ref turns false once its object is destroyed, so it can be tested after the frame.
    Ref<GameObject> doomed = t.gameObject();
    X::SafeDestroy(nullptr);
    X::SafeDestroy(t.gameObject());
    EXPECT_TRUE(doomed) << "deferred to the end of the frame";
    Frames(1);
    EXPECT_FALSE(doomed);
}

TEST_F(EngineClassesExtensionsTest, GetRootComponentFindsTheComponentOfTheSceneInactiveOnesToo) {
    auto* here = GameObject::Create("Here")->AddComponent<Marker>();
    Scene* first = here->GetGameObject().GetScene();
    Scene* second = SceneManager::CreateScene("Second");
    GameObject* there = GameObject::Create("There");
    // The object moves before its child is created, so the child joins the second scene through
    // its parent.
    SceneManager::MoveGameObjectToScene(there, second);
    auto* inactive = GameObject::Create("Inner", &there->GetTransform())->AddComponent<Marker>();
    inactive->GetGameObject().SetActive(false);

    EXPECT_EQ(X::GetRootComponent<Marker>(first), here);
    // The match lies on an inactive child, not on the scene's root object, so the search must go
    // down the tree and include what is switched off.
    EXPECT_EQ(X::GetRootComponent<Marker>(second), inactive);
    EXPECT_EQ(X::GetRootComponent<Marker>(nullptr), nullptr);
    EXPECT_FALSE(X::IsTemplate(*there));
    DocumentContext context;
    // BuildObject returns an object owned by the caller and not placed in a scene, which is what
    // IsTemplate reports as a template.
    std::unique_ptr<GameObject> unplaced =
        SceneDocument::BuildObject(Template::FromObject(*there).Root(), context, "t");
    EXPECT_TRUE(X::IsTemplate(*unplaced));
}

TEST_F(EngineClassesExtensionsTest, InstantiateClonesABuiltInTemplate) {
    testing::TempDir dir;
    testing::WriteFile(dir / "Templates/Marked.json",
                       R"({"name": "Marked", "root": {"name": "Marked", "components": [
                           {"type": "Tests.Lark.Marker", "fields": {"value": 3}}]}})");
    // Resource paths are relative to this root and leave out the extension: "Templates/Marked"
    // finds Templates/Marked.json.
    Resources::SetRoot(dir.Path());
    GameObject* parent = GameObject::Create("Parent");
    Marker* marker = X::Instantiate<Marker>("Templates/Marked", &parent->GetTransform());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->value, 3);
    EXPECT_EQ(marker->GetGameObject().Parent(), parent);
    // Asking for GameObject gives the clone itself, not a component on it.
    EXPECT_NE(X::Instantiate<GameObject>("Templates/Marked"), nullptr);

    // Both failures return null and log: the template has no Renderer, and the second path does
    // not exist. Together they leave two errors.
    LogCapture log;
    EXPECT_EQ(X::Instantiate<Renderer>("Templates/Marked"), nullptr);
    EXPECT_EQ(X::Instantiate<Marker>("Templates/Missing"), nullptr);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST_F(EngineClassesExtensionsTest, SnapMovesTheContentToBringTheItemToTheView) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& view = MakeRect("View", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content =
        MakeRect("Content", &view.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    RectTransform& item =
        MakeRect("Item", &content.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {120, -80});
    scroll->SetContent(&content);

    // The content sits at the view's origin; the item 120 right and 80 down of it.
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The item is 120 to the right, so x becomes -120 + 5 = -115. With vertical scrolling off, the
    // item's y is ignored but the offset is still added, giving 5.
    UiExtensions::SnapTo(*scroll, item, {5, 5});
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{-115, 5}));
    // The content goes back to the origin before each case, so the expected numbers don't build on
    // the last snap.
    content.SetAnchoredPosition({0, 0});
    scroll->SetVertical(true);
    UiExtensions::SnapTo(*scroll, item);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{-120, 80}));
    content.SetAnchoredPosition({0, 0});
    // Moves y only: the item lies 80 down, so 80 + 1 = 81 and x stays 0.
    UiExtensions::SnapYTo(*scroll, item, 1);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 81}));
    content.SetAnchoredPosition({0, 0});
    // Moves x only: -120 + 1 = -119.
    UiExtensions::SnapXTo(*scroll, item, 1);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{-119, 0}));
}

TEST_F(EngineClassesExtensionsTest, EdgeOffsetsAndWorldCoordinates) {
    GameObject* parent = GameObject::Create("Parent");
    GetRectTransform(*parent).SetSizeDelta({400, 300});
    // Stretched anchors and a zero size delta make the panel fill its parent, so each offset set
    // below is the inset from one edge.
    RectTransform& rect = MakeRect("Panel", parent, {0, 0}, {1, 1}, {0, 0});
    RectTransformExtensions::SetLeftOffset(rect, 10);
    RectTransformExtensions::SetRightOffset(rect, 20);
    RectTransformExtensions::SetTopOffset(rect, 30);
    RectTransformExtensions::SetBottomOffset(rect, 40);
    // Insets from the right and top are stored as negative OffsetMax values. The size left over is
    // 400 - 10 - 20 = 370 by 300 - 40 - 30 = 230.
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 40}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-20, -30}));
    EXPECT_EQ(rect.Size(), (Vector2{370, 230}));

    // The parent's position is its centre, so its left edge is at 1000 - 200 = 800 and the panel
    // starts at 810. The bottom is at -150 + 40 = -110.
    parent->GetTransform().SetPosition({1000, 0, 0});
    const Rect world = RectTransformExtensions::GetWorldCoordinates(&rect);
    EXPECT_FLOAT_EQ(world.x, 1000 - 200 + 10);
    EXPECT_FLOAT_EQ(world.y, -150 + 40);
    EXPECT_FLOAT_EQ(world.width, 370);
    EXPECT_FLOAT_EQ(world.height, 230);
    EXPECT_EQ(RectTransformExtensions::GetWorldCoordinates(nullptr).width, 0);
}

}  // namespace
}  // namespace wf::lark

// This name must equal the "type" in the template JSON above, which is how the loader finds the
// class.
WF_COMPONENT(wf::lark::Marker, "Tests.Lark.Marker");
