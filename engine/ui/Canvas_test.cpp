/*
 * Exercises canvases together with what surrounds them: the scaler, canvas groups, the camera's
 * conversions, the placement of root canvases and the building of UI from a scene document. The
 * tests share one fixture, which supplies canvases, rectangles and stepped frames. Except where
 * the scaler test sets its own resolution, the expected numbers belong to a screen of 1080 by 1920
 * pixels, so its centre is (540, 960). Placement is partly checked through the public conversions,
 * by asking where a rectangle's corners land on the screen.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"

namespace wf {
namespace {

using CanvasTest = testing::UiTest;

// One screen and scaler setting with the scale factor it must give. The expected factor also
// yields the root's expected size, since that is the screen's size divided by it.
struct ScalerCase {
    const char* name;
    int width, height;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

// Runs the table on one canvas and scaler, so each case also shows that the settings of the case
// before leave no trace. The steps after the loop rely on the last case's screen, 1080 by 2400.
TEST_F(CanvasTest, ScalerDecidesTheRootCanvasScaleFactor) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // Against the 720 by 1280 reference, the tall screen gives 1080 / 720 = 1.5 across and 2400 /
    // 1280 = 1.875 up. Matching width or height takes one of them, expand the smaller and shrink
    // the larger. Half way is the geometric mean, about 1.677, not the plain average of 1.6875;
    // the tolerance of 1e-4 tells the two apart.
    const ScalerCase cases[] = {
        {"designed screen", 720, 1280, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1},
        {"match width", 1080, 2400, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1.5f},
        {"match height", 1080, 2400, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1.875f},
        {"half way, in log space", 1080, 2400, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f,
         std::sqrt(1.5f * 1.875f)},
        {"expand", 1080, 2400, Mode::ScaleWithScreenSize, Match::Expand, 0, 1.5f},
        {"shrink", 1080, 2400, Mode::ScaleWithScreenSize, Match::Shrink, 0, 1.875f},
        {"constant pixel size", 1080, 2400, Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, 1},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    RectTransform& root = GetRectTransform(canvas->GetGameObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetResolution(c.width, c.height);
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f);
        // Matching the width on the tall screen makes the root 1080 / 1.5 = 720 units wide and
        // 2400 / 1.5 = 1600 high.
        EXPECT_NEAR(root.Size().x, c.width / c.expected, 1e-2f);
        EXPECT_NEAR(root.Size().y, c.height / c.expected, 1e-2f);
    }
    // The same screen and match against another reference resolution.
    scaler->SetUiScaleMode(Mode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(Match::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-4f);
    // The width now equals the reference width, 1080 / 1080, so the factor falls to 1 without any
    // change of screen or mode.
    scaler->SetReferenceResolution({1080, 1920});
    EXPECT_NEAR(canvas->ScaleFactor(), 1, 1e-4f);
    scaler->SetReferenceResolution({720, 1280});

    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    Screen::SetDpi(144);
    EXPECT_NEAR(canvas->ScaleFactor(), 2, 1e-4f);  // 144 pixels per inch, 72 points per inch

    // Switched off with the canvas's own factor in force.
    scaler->SetEnabled(false);
    // Compared exactly: the factor goes back to 1 itself, and the root is as many units wide as
    // the screen has pixels.
    EXPECT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_NEAR(root.Size().x, 1080, 1e-3f);

    // A nested canvas reports its root's.
    scaler->SetEnabled(true);
    // Created only after the scaler is on again, so the root's factor is 2 once more and differs
    // from the 1 that a canvas without a scaler would show.
    GameObject* nested = GameObject::Create("Nested", &canvas->GetTransform());
    auto* inner = nested->AddComponent<Canvas>();
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), canvas);
    EXPECT_NEAR(inner->ScaleFactor(), 2, 1e-4f);
}

// The switches of an outer group and an optional inner one, with the values expected at a leaf
// below both. With innerPresent false the other inner fields are not used. The inner group's
// raycast switch is never set and keeps its default of true.
struct GroupCase {
    const char* name;
    bool outerInteractable, outerBlocks;
    bool innerPresent, innerInteractable, innerIgnoresParents, innerEnabled;
    bool expectInteractable, expectBlocks;
};

TEST_F(CanvasTest, CanvasGroupsAboveDecideInteractableAndRaycastsUpToOneThatIgnoresItsParents) {
    // In the third case the inner group turns off only interactable, so raycasts stay blocked: the
    // two switches combine separately. In the fourth the walk ends at the inner group and the
    // closed outer one is never asked. In the last the inner group is disabled, so its wish to
    // ignore parents has no effect and the outer false comes through.
    const GroupCase cases[] = {
        {"all open", true, true, false, true, false, true, true, true},
        {"outer closed", false, false, false, true, false, true, false, false},
        {"inner closed", true, true, true, false, false, true, false, true},
        {"inner ignores the closed outer", false, false, true, true, true, true, true, true},
        {"disabled inner does not shield", false, true, true, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* outer = GameObject::Create("Outer");
        auto* outerGroup = outer->AddComponent<CanvasGroup>();
        outerGroup->SetInteractable(c.outerInteractable);
        outerGroup->SetBlocksRaycasts(c.outerBlocks);
        GameObject* inner = GameObject::Create("Inner", &outer->GetTransform());
        if (c.innerPresent) {
            auto* innerGroup = inner->AddComponent<CanvasGroup>();
            innerGroup->SetInteractable(c.innerInteractable);
            innerGroup->SetIgnoreParentGroups(c.innerIgnoresParents);
            innerGroup->SetEnabled(c.innerEnabled);
        }
        // The leaf has no group of its own, so whatever is read there has come down from the
        // objects above it.
        GameObject* leaf = GameObject::Create("Leaf", &inner->GetTransform());
        auto* button = leaf->AddComponent<Button>();
        EXPECT_EQ(CanvasGroup::InteractableAt(*leaf), c.expectInteractable);
        EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(*leaf), c.expectBlocks);
        EXPECT_EQ(button->IsInteractable(), c.expectInteractable);
        // The button's own switch is enough to close it, even in the cases where the groups leave
        // it open.
        button->SetInteractable(false);
        EXPECT_FALSE(button->IsInteractable());
        // Takes the inner object and the leaf along, so the next case starts without groups from
        // this one.
        Object::DestroyImmediate(outer);
    }
}

// Two groups at 0.5 give 0.5 * 0.5 = 0.25 at the inner object. Once the inner one ignores its
// parents, only its own 0.5 is left. The clamped ends are compared exactly, since 3 and -1 must
// become 1 and 0 themselves.
TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownAndIsClamped) {
    GameObject* outer = GameObject::Create("Outer");
    auto* a = outer->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", &outer->GetTransform());
    auto* b = inner->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.25f);
    b->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.5f);
    a->SetAlpha(3);
    EXPECT_EQ(a->Alpha(), 1);
    a->SetAlpha(-1);
    EXPECT_EQ(a->Alpha(), 0);
}

// Goes through the perspective conversions first, then a moved and turned camera, then an
// orthographic one. The third component of a screen point is the distance in front of the camera.
TEST_F(CanvasTest, CameraConvertsBetweenWorldViewportAndScreen) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetFieldOfView(60);

    // The camera has not been moved and looks along +z, so a point straight ahead lands on the
    // middle of the screen and keeps its distance of 10.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 10}), Vector3(540, 960, 10));
    // With a 60 degree vertical field of view, the upper edge of the view is 30 degrees above the
    // axis. At distance 10 that is 10 * tan(30), about 5.77 units, which must meet the top of the
    // screen at 1920.
    float top = 10 * std::tan(30 * Mathf::Deg2Rad);
    Vector3 s = camera->WorldToScreenPoint({0, top, 10});
    EXPECT_NEAR(s.y, 1920, 1e-2f);
    // There and back again from a point off the centre, at a depth other than the one used above,
    // so an error in either direction or in the depth would show.
    Vector3 back = camera->ScreenToWorldPoint({270, 480, 25});
    Vector3 again = camera->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 270, 1e-2f);
    EXPECT_NEAR(again.y, 480, 1e-2f);
    EXPECT_NEAR(again.z, 25, 1e-3f);

    // Moved and turned: the point in front stays at the centre.
    go->GetTransform().SetPosition({5, 0, 0});
    go->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // A quarter turn about y makes the camera look along +x. From x = 5, the point at x = 15 is 10
    // units straight ahead.
    Vector3 centre = camera->WorldToScreenPoint({15, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 960, 1e-2f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    go->GetTransform().SetPosition({0, 0, 0});
    go->GetTransform().SetRotation(Quaternion::identity);
    // An orthographic size of 5 is half the height of the view, and half the width is that times
    // the aspect. The point is therefore the lower right corner, (1080, 0), and its depth of 3
    // does not shift it.
    Vector3 edge = camera->WorldToScreenPoint({5 * camera->Aspect(), -5, 3});
    EXPECT_NEAR(edge.x, 1080, 1e-2f);
    EXPECT_NEAR(edge.y, 0, 1e-2f);
    // Viewport fractions scale with the screen, 0.5 * 1080 = 540 and 0.25 * 1920 = 480, while the
    // depth passes through unchanged.
    EXPECT_EQ(camera->ViewportToScreenPoint({0.5f, 0.25f, 1}), Vector3(540, 480, 1));

    // The main camera is found by its tag, so taking the tag away leaves none although the camera
    // still exists.
    go->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

// The canvas must stand squarely in front of its camera and span exactly what the camera sees. A
// box inside it then tests the conversion from screen points back to local ones.
TEST_F(CanvasTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
    GameObject* camGo = GameObject::Create("UICamera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camGo->GetTransform().SetPosition({0, 0, -50});
    Canvas* canvas = MakeCanvas("Screen");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(900);
    // The plane lies 900 in front of a camera at z = -50, so at z = 850.
    EXPECT_EQ(canvas->GetTransform().Position(), Vector3(0, 0, 850));
    RectTransform& root = GetRectTransform(canvas->GetGameObject());
    auto corners = root.WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. Together they pin down both the
    // position and the size of the rectangle.
    Vector2 lowerLeft = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    Vector2 upperRight = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 0.05f);
    EXPECT_NEAR(lowerLeft.y, 0, 0.05f);
    EXPECT_NEAR(upperRight.x, 1080, 0.05f);
    EXPECT_NEAR(upperRight.y, 1920, 0.05f);

    RectTransform& box = MakeRect("Box", &canvas->GetGameObject(), {0, 0}, {0, 0}, {100, 100}, {50, 50});
    Vector2 local;
    // The box covers pixels 0 to 100 on both axes, and local points are measured from its centre
    // at (50, 50). The screen point (75, 25) is thus 25 to the right and 25 below: (25, -25).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {75, 25}, camera, local));
    EXPECT_NEAR(local.x, 25, 0.05f);
    EXPECT_NEAR(local.y, -25, 0.05f);
    // One pixel inside the upper right corner and one pixel beyond the right edge, so the edge
    // must lie between them.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {99, 99}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {101, 50}, camera));

    // Scaled to nothing (a card that has not popped up yet), its rectangle covers no point of the
    // screen: not its own centre, nor one far from it, where a zero division once put every point.
    for (Vector3 scale : {Vector3(0, 0, 1), Vector3(0, 1, 1), Vector3(1, 0, 1)}) {
        // Covers both axes flattened, then x alone, then y alone; a single zero axis is enough to
        // leave the rectangle without area.
        box.GetTransform().SetLocalScale(scale);
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {50, 50}, camera));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {900, 1500}, camera));
        EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {50, 50}, camera, local));
    }
    box.GetTransform().SetLocalScale(Vector3::one);
    // The same point counts as inside again at full scale, which shows that the scale alone caused
    // the misses above.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {50, 50}, camera));
}

// The frame's placement of a root canvas rewrites nothing when nothing it is made of changed; each of
// these changes, made behind the canvas's back, still reaches the placement at the next update.
TEST_F(CanvasTest, RootPlacementFollowsEveryChangeItIsMadeOf) {
    // A name and one change to make. The lambdas capture nothing, so they convert to a plain
    // function pointer and get the canvas and camera of the current case as arguments.
    struct Case {
        const char* name;
        void (*change)(Transform& canvas, Camera& camera);
    };
    const Case cases[] = {
        {"the canvas moved",
         [](Transform& canvas, Camera&) {
             canvas.SetPosition({5, 6, 7});
         }},
        {"the canvas scaled",
         [](Transform& canvas, Camera&) {
             canvas.SetLocalScale({2, 2, 2});
         }},
        {"the object above the canvas moved",
         [](Transform& canvas, Camera&) {
             // Moves the parent, not the canvas: its world position changes although its own local
             // values were not written.
             canvas.Parent()->SetPosition({30, -40, 10});
         }},
        {"the camera moved",
         [](Transform&, Camera& camera) {
             camera.GetTransform().SetPosition({3, 2, -80});
         }},
        {"the camera turned",
         [](Transform&, Camera& camera) { camera.GetTransform().SetRotation(Quaternion::Euler(0, 20, 0)); }},
        {"the object above the camera moved",
         [](Transform&, Camera& camera) {
             camera.GetTransform().Parent()->SetPosition({0, 9, 0});
         }},
        {"the camera's field of view", [](Transform&, Camera& camera) { camera.SetFieldOfView(40); }},
        {"the camera became orthographic",
         [](Transform&, Camera& camera) {
             camera.SetOrthographic(true);
             camera.SetOrthographicSize(12);
         }},
        {"the canvas's rectangle resized",
         [](Transform& canvas, Camera&) {
             GetRectTransform(canvas.GetGameObject()).SetSizeDelta({10, 10});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig above the camera and the holder above the canvas give the parent cases something
        // to move. They are separate, so moving one leaves the other where it is.
        GameObject* rig = GameObject::Create("Rig");
        GameObject* camGo = GameObject::Create("UICamera", &rig->GetTransform());
        auto* camera = camGo->AddComponent<Camera>();
        camera->SetFieldOfView(60);
        camGo->GetTransform().SetPosition({0, 0, -50});
        GameObject* holder = GameObject::Create("Holder");
        Canvas* canvas = MakeCanvas("Screen");
        canvas->GetGameObject().SetParent(holder);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(900);
        // Lets the first placement happen and settle, so that what follows is a change to a canvas
        // already in place rather than part of setting it up.
        Frames(2);

        c.change(canvas->GetTransform(), *camera);
        // One frame must be enough for the change to be picked up.
        Frames(1);
        // The rectangle fills the camera's view, its corners on the screen's corners.
        RectTransform& root = GetRectTransform(canvas->GetGameObject());
        // For the case that writes a size of its own, this shows that the placement has taken the
        // width back.
        EXPECT_NEAR(root.Size().x, 1080, 1e-3f);
        auto corners = root.WorldCorners();
        Vector2 lowerLeft = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        Vector2 upperRight = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        EXPECT_NEAR(lowerLeft.x, 0, 0.05f);
        EXPECT_NEAR(lowerLeft.y, 0, 0.05f);
        EXPECT_NEAR(upperRight.x, 1080, 0.05f);
        EXPECT_NEAR(upperRight.y, 1920, 0.05f);
        // The camera goes with the rig and the canvas with the holder, leaving nothing to draw or
        // place in the next case.
        Object::DestroyImmediate(rig);
        Object::DestroyImmediate(holder);
    }
}

// An update that finds nothing to place anew still leaves the canvas's transform, and those below it,
// reading changed, as a placement written every frame does; and an overlay canvas follows its scale.
TEST_F(CanvasTest, UnchangedRootPlacementStillReadsAsWrittenEveryFrame) {
    Canvas* canvas = MakeCanvas("Overlay");
    RectTransform& box = MakeRect("Box", &canvas->GetGameObject(), {0, 0}, {0, 0}, {100, 100});
    Frames(2);
    // The flag is cleared on the box, which sits below the canvas, because the change must be seen
    // by children and not only on the canvas itself.
    box.GetTransform().SetHasChanged(false);
    // Without this check the later true could simply be a flag that was never cleared.
    EXPECT_FALSE(box.GetTransform().HasChanged());
    Frames(1);
    EXPECT_TRUE(box.GetTransform().HasChanged());

    EXPECT_EQ(canvas->GetTransform().Position(), Vector3(540, 960, 0));
    // An overlay canvas owns its transform: a scale and position written by hand last only until
    // the next update, which puts back scale one and the centre of the screen.
    canvas->GetTransform().SetLocalScale({3, 3, 3});
    canvas->GetTransform().SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(canvas->GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(canvas->GetTransform().Position(), Vector3(540, 960, 0));
}

// Builds a small scene from text and reads each field back through the components, so a renamed
// serialized field or a changed enum number shows up here.
TEST_F(CanvasTest, SceneDocumentsBuildUiWithTheWellKnownFieldNames) {
    // Vectors appear in two spellings, as objects with x and y and, for m_AnchorMax, as an array.
    // The button names its target graphic by the id given to the image component.
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"id": "canvas", "name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"m_SortingOrder": 3, "m_PlaneDistance": 880}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": {"x": 540, "y": 960}}},
        {"type": "CanvasGroup", "fields": {"m_Alpha": 0.5, "m_Interactable": false}}
      ], "children": [
        {"id": "play", "name": "Play", "components": [
          {"type": "RectTransform", "fields": {"m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": [1, 0],
                                               "m_SizeDelta": {"x": -20, "y": 100}, "m_AnchoredPosition": {"x": 0, "y": 60},
                                               "m_Pivot": {"x": 0.5, "y": 0}}},
          {"type": "Image", "id": "img", "fields": {"m_Color": {"r": 1, "g": 0, "b": 0, "a": 1}, "m_Sprite": "Icons/Play",
                                                   "m_Type": 3, "m_FillAmount": 0.25, "m_RaycastTarget": false}},
          {"type": "Button", "fields": {"m_Interactable": true, "m_Transition": 0, "m_TargetGraphic": {"$ref": "img"}}}
        ]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"m_Text": "Hi", "m_FontSize": 30, "m_Color": {"r": 0, "g": 0, "b": 1, "a": 1}}}]}
      ]}
    ]})");
    Scene* scene = SceneManager::CreateScene("UiDoc");
    SceneDocument::BuildScene(doc, *scene, "UiDoc");
    GameObject* root = scene->Roots().front().get();
    auto* canvas = root->GetComponent<Canvas>();
    // Stops the test here when the canvas is missing, since the lines below dereference it.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_EQ(canvas->PlaneDistance(), 880);
    // The scaler's reference of 540 by 960 goes into the screen exactly twice on both axes, so
    // matching either would give 2.
    EXPECT_NEAR(canvas->ScaleFactor(), 2, 1e-4f);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    GameObject* play = root->FindChild("Play");
    auto& rt = *play->GetComponent<RectTransform>();
    EXPECT_EQ(rt.Size(), Vector2(520, 100));  // 540 canvas units wide, less 20
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(0, 60));
    auto* image = play->GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), Color::red);
    ASSERT_NE(image->GetSprite(), nullptr);
    // Looking the sprite up by name must give the very same object, not just an equal one.
    EXPECT_EQ(image->GetSprite(), Sprite::Named("Icons/Play"));
    // The number 3 in the document stands for Filled, and below, a transition of 0 stands for
    // None.
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->RaycastTarget());
    auto* button = play->GetComponent<Button>();
    // The reference by id has been resolved to the image on the same object.
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(button->GetTransition(), Selectable::Transition::None);
    EXPECT_FALSE(button->IsInteractable());  // the canvas group says no

    auto* text = root->FindChild("Label")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_EQ(text->FontSize(), 30);
    EXPECT_EQ(text->GetColor(), Color::blue);
}

}  // namespace
}  // namespace wf
