// The editor's touch editing: the grid snap, the placement rule per tag, what a tap or a drag selects and
// moves in the current room, the drag camera's limits, glide and spring-back, and the order of the touch
// zone's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "home/editor/InteriorDragCamera.h"
#include "home/editor/InteriorDragController.h"
#include "home/rooms/HomeRooms.h"
#include "session/camera/GameplayCamera.h"

namespace wf::home {
namespace {

// ---- grid and placement rule ----

TEST(InteriorDragSnap, ValuesGoToTheNearestGridPointWithHalvesToTheEvenOne) {
    // The rows fit one formula: round value / step, multiply by step, then add the offset. Because
    // the offset comes after the rounding, 1.3 goes to 2.0 and not to the closer 1.5: 1.3 / 0.5 =
    // 2.6 rounds to 3, and 3 × 0.5 + 0.5 = 2.0. The values 0.25 and 0.75 give the halves 0.5 and
    // 1.5, which round to 0 and 2 and end at 0.5 and 1.5.
    struct Case {
        float step, offset, value, snapped;
    } cases[] = {
        {0.5f, 0.5f, 1.3f, 2.0f},  {0.5f, 0.5f, 1.0f, 1.5f},
        {0.5f, 0.5f, 0.25f, 0.5f}, {0.5f, 0.5f, 0.75f, 1.5f},
        {1, 0, 2.5f, 2},           {1, 0, 3.5f, 4},
        {1, 0, -2.5f, -2},         {0.5f, 0.5f, -1.3f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_FLOAT_EQ(InteriorDragController::Snapped(c.value, c.step, c.offset), c.snapped);
    }
}

// Two rules meet in each row: the axis the tag locks and the box that MotionBounds gives. In the
// side wall row y goes from 1.2 to 1.5 and z from 3.2 to 3.5 on the grid, while x stays at the
// wall's 0 although snapping alone would make it 0.5.
TEST(InteriorDragRule, EachTagKeepsItsSurfaceAndStaysInsideItsMotionBox) {
    // The 10 x 3 x 8 room with its minimum at the origin.
    const Bounds room(Vector3(5, 1.5f, 4), Vector3(10, 3, 8));
    // Only the row without a wall expects this position back. Its z of 7.9 is off the half-unit
    // grid, so a result that had been snapped would not match.
    const Vector3 current(4, 1, 7.9f);
    struct Case {
        const char* what;
        const char* tag;
        Vector3 footprint, raw, normal, hit, expected;
    } cases[] = {
        // (9.3, 0, 2.2) snaps to (10, 0.5, 2.5); x stops at the box's 5 + 3.5.
        {"floor", "Floor", {3, 1, 2}, {9.3f, 0, 2.2f}, {0, 1, 0}, {9.3f, 0, 2.2f}, {8.5f, 0, 2.5f}},
        {"tabletop at floor height",
         "Tabletop",
         {1, 1, 1},
         {3.2f, 0.8f, 3.2f},
         {0, 1, 0},
         {},
         {3.5f, 0, 3.5f}},
        {"side wall keeps the wall's x",
         "Wall",
         {2, 1, 0.2f},
         {0.0f, 1.2f, 3.2f},
         {1, 0, 0},
         {0.0f, 1.2f, 3.2f},
         {0.0f, 1.5f, 3.5f}},
        {"front wall keeps the wall's z",
         "Wall",
         {2, 1, 0.2f},
         {3.2f, 1.2f, 8},
         {0, 0, -1},
         {3.2f, 1.2f, 8},
         {3.5f, 1.5f, 8}},
        {"no wall under the finger: stays", "Wall", {2, 1, 0.2f}, {3.2f, 1.2f, 8}, {0, 0, 0}, {}, current},
        {"other tags snap in every axis",
         "Untagged",
         {2, 1, 2},
         {3.2f, 1.2f, 3.2f},
         {0, 1, 0},
         {},
         {3.5f, 1.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 3 x 1 x 2 floor piece may take x from 1.5 to 8.5 and z from 1 to 7; the 1 x 1 x 1
        // tabletop piece x from 0.5 to 9.5 and z from 0.5 to 7.5. Both boxes are flat at y = 0,
        // which is why the snapped heights 0.5 and 1.5 end at 0.
        const Bounds box = InteriorObject::MotionBounds(room, c.footprint, c.tag);
        // Snapping has to come before clamping. Clamped first, the floor row's 9.3 would become
        // 8.5 and then snap to 9, half a unit outside its box.
        const Vector3 snapped(InteriorDragController::Snapped(c.raw.x, 0.5f, 0.5f),
                              InteriorDragController::Snapped(c.raw.y, 0.5f, 0.5f),
                              InteriorDragController::Snapped(c.raw.z, 0.5f, 0.5f));
        EXPECT_EQ(InteriorDragController::ClampToRule(c.tag, snapped, c.normal, c.hit, current, box),
                  c.expected);
    }
}

// ---- selection and moves, through an orthographic camera looking straight down at the room's middle:
// 96 screen pixels per unit, screen up is world +z ----

class InteriorDragControllerTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    // The orthographic size set in SetUp is half the view's height, so 20 units span 1920 pixels:
    // 1920 / 20 = 96. A change to that size needs a change here.
    static constexpr float kPixelsPerUnit = 96;

    // The controller is made last, so the camera, the floor, both rooms and the set with its
    // current room exist by then.
    void SetUp() override {
        SampleSettingsSaveTest::SetUp();
        Screen::Reset();
        GameObject* cameraObject = Make("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        gameplay = cameraObject->AddComponent<session::GameplayCamera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        // A pitch of 90 degrees turns the view straight down, and x = 5, z = 4 puts the room's
        // middle at the screen's middle, which Over relies on.
        cameraObject->GetTransform().SetPositionAndRotation(Vector3(5, 20, 4), Quaternion::Euler(90, 0, 0));

        // The slab's centre lies half its 0.1 thickness below zero, so its top is at y = 0, where
        // the furniture stands. Being 40 units wide it reaches from x = -15 to 25, under both
        // rooms. It carries the floor tag but no InteriorObject, so a tap on it finds nothing to
        // select.
        GameObject* floor = Make("FloorPlane");
        floor->SetTag("Floor");
        floor->GetTransform().SetPosition(Vector3(5, -0.05f, 4));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 0.1f, 40));

        // The rooms share the plane x = 10: this one spans x from 0 to 10 and the other from 10 to
        // 20, both with y from 0 to 3 and z from 0 to 8.
        current = MakeRoom(settings::HomeRoomType::DefaultRoom, Vector3(5, 1.5f, 4));
        other = MakeRoom(settings::HomeRoomType::RightRoom, Vector3(15, 1.5f, 4));
        GameObject* setObject = Make("set");
        // Inactive while the component is added and given its rooms, so the set becomes active
        // with both rooms already in its list.
        setObject->SetActive(false);
        set = setObject->AddComponent<HomeRoomSet>();
        set->SetRooms({Ref<HomeRoom>(current), Ref<HomeRoom>(other)});
        setObject->SetActive(true);
        set->SetCurrentRoom(current);

        GameObject* controllerObject = Make("controller");
        controller = controllerObject->AddComponent<InteriorDragController>();
        selections = controller->SelectionChanged.Connect([this] { ++selectionEvents; });
    }

    void TearDown() override {
        // The connection goes before the controller whose event it listens to, so nothing raised
        // during the destruction reaches the counter.
        selections = {};
        // Newest first: the controller and the furniture go before the set, the rooms and the
        // camera they work with.
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (*it) Object::DestroyImmediate(*it);
        SampleSettingsSaveTest::TearDown();
    }

    // Top-level objects of these tests are made here, because TearDown destroys only what is on
    // the _objects list.
    GameObject* Make(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        _objects.push_back(object);
        return object;
    }

    // The volume encloses the room's furniture, so a ray from the camera above would meet it
    // first. Making it a trigger on the Ignore Raycast layer keeps it out of the way of the
    // picking rays.
    HomeRoom* MakeRoom(settings::HomeRoomType type, Vector3 center) {
        GameObject* object = Make(ser::NameOrNumber(type));
        object->GetTransform().SetPosition(center);
        auto* volume = object->AddComponent<BoxCollider>();
        volume->SetSize({10, 3, 8});
        volume->SetIsTrigger(true);
        object->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
        auto* room = object->AddComponent<HomeRoom>();
        room->SetUp(type, volume, {}, {}, {});
        return room;
    }

    // Initialize places the object without snapping it or checking dead zones, so a bed made at x
    // = 3 stands at exactly 3, off the grid that a drag would put it on.
    InteriorObject* MakeObject(const std::string& id, Vector3 position, HomeRoom* room) {
        GameObject* object = Make(id);
        object->SetTag("Floor");
        object->SetLayer(LayerMask::NameToLayer(InteriorObject::kLayer));
        object->GetTransform().SetPosition(position);
        // The tag, the layer and the box come before the InteriorObject, whose set-up runs once
        // and reads the tag and copies the box into a navigation obstacle. With the centre 0.5 up,
        // the 1-unit-high box has its bottom at the object's position.
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize({3, 1, 2});
        box->SetCenter({0, 0.5f, 0});
        auto* interior = object->AddComponent<InteriorObject>();
        interior->SetType(id);
        interior->SetParts(box, false);
        interior->Initialize(position, Quaternion::identity, room);
        return interior;
    }

    // The screen point over a ground point.
    static Vector3 Over(float x, float z) {
        // The room's middle (5, 4) maps to the screen's middle (540, 960). One unit to the right,
        // (6, 4), gives x = 540 + 96 = 636.
        return Vector3(540 + (x - 5) * kPixelsPerUnit, 960 + (z - 4) * kPixelsPerUnit, 0);
    }

    session::GameplayCamera* gameplay = nullptr;
    HomeRoom* current = nullptr;
    HomeRoom* other = nullptr;
    HomeRoomSet* set = nullptr;
    InteriorDragController* controller = nullptr;
    int selectionEvents = 0;
    EventConnection selections;
    std::vector<GameObject*> _objects;
};

TEST_F(InteriorDragControllerTest, ATapSelectsOnlyObjectsOfTheCurrentRoomAndOnlyOnce) {
    InteriorObject* bed = MakeObject("Bed", Vector3(3, 0, 4), current);
    InteriorObject* sofa = MakeObject("Sofa", Vector3(15, 0, 4), other);
    // This is 540 + 10 × 96 = 1500 pixels across, to the right of the 1080-pixel screen. The
    // orthographic mapping is linear, so the point still lies over the sofa's centre.
    controller->OnPointerClick(Over(15, 4));
    EXPECT_EQ(controller->Selected(), nullptr) << "another room's object";
    controller->OnPointerClick(Over(3, 4));
    // The bed's box covers x from 1.5 to 4.5 and z from 3 to 5, so this second point differs from
    // the first and still hits the bed.
    controller->OnPointerClick(Over(3, 4.2f));
    EXPECT_EQ(controller->Selected(), bed);
    EXPECT_TRUE(bed->Selected());
    EXPECT_EQ(selectionEvents, 1) << "a tap on the selection raises nothing";
    // Outside the bed's box but inside the current room, so the floor slab is what lies under this
    // tap.
    controller->OnPointerClick(Over(8, 1));
    EXPECT_EQ(controller->Selected(), bed) << "a tap on the floor keeps the selection";
    EXPECT_FALSE(sofa->Selected());
}

TEST_F(InteriorDragControllerTest, ADragOnAnUnselectedObjectSelectsItAndMovesItSnappedOnTheFloor) {
    InteriorObject* bed = MakeObject("Bed", Vector3(3, 0, 4), current);
    // The finger goes down 0.2 units right of the bed's centre and moves 3.1 right and 1.8 down.
    controller->OnPointerDown(Over(3.2f, 4));
    controller->OnBeginDrag(Over(3.2f, 4));
    EXPECT_EQ(controller->Selected(), bed);
    EXPECT_EQ(selectionEvents, 1);
    ASSERT_EQ(controller->CurrentlyDraggedInteriorObject(), bed);
    controller->OnDrag(Over(3.2f, 4), Over(6.3f, 2.2f), Vector3(0, 0, 0));
    // The surface point follows the finger: (6.1, 0, 2.2) snaps to (6.5, 0, 2.5).
    const Vector3 moved = bed->GetTransform().Position();
    EXPECT_NEAR(moved.x, 6.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    EXPECT_NEAR(moved.z, 2.5f, 1e-4f);
    // Past the wall it stops at the motion box.
    controller->OnDrag(Over(3.2f, 4), Over(9.5f, 2.2f), Vector3(0, 0, 0));
    EXPECT_NEAR(bed->GetTransform().Position().x, 8.5f, 1e-4f);
    controller->OnPointerUp();
    EXPECT_EQ(controller->CurrentlyDraggedInteriorObject(), nullptr);
    EXPECT_EQ(controller->Selected(), bed) << "still selected after the drag";
}

TEST_F(InteriorDragControllerTest, WithTheLongTapRuleATapSelectedObjectCannotBeMoved) {
    controller->SetRequireLongTapForMove(true);
    InteriorObject* bed = MakeObject("Bed", Vector3(3, 0, 4), current);
    // At x = 7 the chair's box covers 5.5 to 8.5 and the bed's ends at 4.5, so the two do not
    // overlap and each press has one clear target.
    InteriorObject* chair = MakeObject("Chair", Vector3(7, 0, 4), current);
    controller->OnPointerClick(Over(3, 4));
    ASSERT_EQ(controller->Selected(), bed);
    controller->OnPointerDown(Over(3, 4));
    controller->OnBeginDrag(Over(3, 4));
    // A bed that followed this drag would end at z = 6.5, so the unchanged position below shows
    // that the rule held it.
    controller->OnDrag(Over(3, 4), Over(3, 6), Vector3(0, 0, 0));
    EXPECT_EQ(controller->CurrentlyDraggedInteriorObject(), nullptr);
    EXPECT_EQ(bed->GetTransform().Position(), Vector3(3, 0, 4));
    // Ends the first gesture, so the press on the chair starts a new one.
    controller->OnPointerUp();
    // A drag that starts on the other object selects it and moves it.
    controller->OnPointerDown(Over(7, 4));
    controller->OnBeginDrag(Over(7, 4));
    EXPECT_EQ(controller->Selected(), chair);
    EXPECT_EQ(controller->CurrentlyDraggedInteriorObject(), chair);
    // The chair's z of 6 snaps to 6 + 0.5 = 6.5, below the limit of 7 for its 2-unit depth, so the
    // result comes from the grid and not from the box.
    controller->OnDrag(Over(7, 4), Over(7, 6), Vector3(0, 0, 0));
    EXPECT_NEAR(chair->GetTransform().Position().z, 6.5f, 1e-4f);
}

// ---- the camera ----

// Selecting lights every material of the object's renderers, children's too; a collision turns the lerp
// colour red and its end back to white; releasing drops the highlight.
TEST_F(InteriorDragControllerTest, TheSelectionHighlightsEveryMaterialOfTheObjectAndCollisionsColourItRed) {
    GameObject* object = Make("Lamp");
    object->SetTag("Floor");
    // The renderer sits on a child to show that the highlight reaches below the object itself. The
    // shade is not on the _objects list: it goes when its parent is destroyed.
    GameObject* shade = GameObject::Create("Shade", &object->GetTransform());
    auto* renderer = shade->AddComponent<MeshRenderer>();
    auto glass = std::make_shared<Material>();
    auto brass = std::make_shared<Material>();
    renderer->SetSharedMaterials({glass, brass});
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    // Added after the shade, since the object collects its renderers only once, at set-up; a
    // renderer added later would stay dark.
    auto* lamp = object->AddComponent<InteriorObject>();
    lamp->SetParts(box, false);
    lamp->Initialize(Vector3(3, 0, 4), Quaternion::identity, current);

    lamp->Select(true);
    for (const auto& material : {glass, brass}) {
        EXPECT_FLOAT_EQ(material->GetFloat("_LerpValue"), 0.4f);
        EXPECT_EQ(material->GetColor("_ColorToLerp"), Color(1, 1, 1, 1));
    }
    // The lamp has no trigger and so never reports collisions by itself. The direct call stands in
    // for the trigger's, and selecting it above gave white for the same reason.
    lamp->UpdateCollisions(true);
    EXPECT_EQ(brass->GetColor("_ColorToLerp"), Color(1, 0, 0, 1));
    lamp->UpdateCollisions(false);
    EXPECT_EQ(glass->GetColor("_ColorToLerp"), Color(1, 1, 1, 1));
    lamp->Select(false);
    EXPECT_FLOAT_EQ(glass->GetFloat("_LerpValue"), 0.0f);
    EXPECT_EQ(InteriorObject::ColorToLerpId(), Shader::PropertyToID("_ColorToLerp"));
}

// The first row's range is the boundary less the view's reach: -10 + 4 = -6 to 10 - 4 = 6. In the
// second, -2 to 2 is narrower than two margins of 5 and becomes -5 to 5 around 0. In the third the
// ends cross, 2 and -2, and the same widening around their middle gives a usable range again.
TEST(InteriorDragCameraLimits, TheViewStaysInsideTheBoundaryAndNarrowRangesWidenAroundTheirMiddle) {
    struct Case {
        const char* what;
        Vector2 boundaryMin, boundaryMax, lo, hi, min, max;
    } cases[] = {
        // A footprint of ±4 (x) and ±3 (z) around the camera's ground point at the origin.
        {"footprint", {-10, -10}, {10, 10}, {-4, -3}, {4, 3}, {-6, -7}, {6, 7}},
        {"narrower than two margins", {-10, -10}, {10, 10}, {-8, -3}, {8, 3}, {-5, -7}, {5, 7}},
        {"view wider than the boundary", {-10, -10}, {10, 10}, {-12, -3}, {12, 3}, {-5, -7}, {5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 min, max;
        InteriorDragCamera::ComputeBoundaries(c.boundaryMin, c.boundaryMax, Vector2(0, 0), c.lo, c.hi,
                                              Vector2(5, 5), min, max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

class InteriorDragCameraTest : public ::testing::Test {
protected:
    // The drag camera is disabled before its object becomes active, because the tests call
    // AfterFrame and UpdatePosition themselves with chosen frame times. Updates from the engine's
    // own frames would disturb the expected figures.
    void SetUp() override {
        Screen::Reset();
        cameraObject = GameObject::Create("Camera");
        cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<session::GameplayCamera>();
        cameraObject->GetTransform().SetPosition(Vector3(0, 10, 0));
        GameObject* object = GameObject::Create("DragCamera");
        object->SetActive(false);
        dragCamera = object->AddComponent<InteriorDragCamera>();
        dragCamera->SetEnabled(false);
        object->SetActive(true);
        dragCamera->SetCamPosMin(Vector2(-20, -20));
        dragCamera->SetCamPosMax(Vector2(20, 20));
    }
    void TearDown() override {
        Object::DestroyImmediate(&dragCamera->GetGameObject());
        Object::DestroyImmediate(cameraObject);
    }
    Vector3 CameraPosition() const { return cameraObject->GetTransform().Position(); }

    GameObject* cameraObject = nullptr;
    InteriorDragCamera* dragCamera = nullptr;
};

TEST_F(InteriorDragCameraTest, AReleaseGlidesAtHalfTheLastSpeedBackwardsAndTheSpringClosesTenTimesTheGap) {
    // Without smoothing the camera takes the target position at once; the speed and the glide
    // below count on a step of exactly 1 unit.
    dragCamera->SetIsSmoothingEnabled(false);
    dragCamera->AfterFrame(0.1f);
    dragCamera->OnBeginDrag(Vector3(0, 0, 0));
    // The pan moves the camera 1 unit along x in a frame of 0.1 s: 10 units per second.
    dragCamera->SetTargetPosition(Vector3(1, 10, 0));
    dragCamera->AfterFrame(0.1f);
    EXPECT_NEAR(dragCamera->CamVelocity().x, 10, 1e-3f);
    dragCamera->OnEndDrag(Vector3(0, 0, 0));
    // The scroll velocity has the opposite sign to the camera's motion: 10 units per second to the
    // right becomes -5. UpdatePosition subtracts it, so the camera goes from 1 to 1 + 5 × 0.1 =
    // 1.5.
    EXPECT_NEAR(dragCamera->ScrollVelocity().x, -5, 1e-3f);
    EXPECT_FALSE(dragCamera->IsDragging());
    // It glides on the same way at half the speed.
    dragCamera->UpdatePosition(0.1f);
    EXPECT_NEAR(CameraPosition().x, 1.5f, 1e-4f);

    // The camera rests 2 units left of the inner limit (-20 + 5): one step of 0.01 s closes 10 × 2 × 0.01.
    cameraObject->GetTransform().SetPosition(Vector3(-17, 10, 0));
    dragCamera->SetScrollVelocity(Vector3(-3, 0, 0));
    dragCamera->UpdatePosition(0.01f);
    // The glide is applied before the spring: -17 + 0.03 = -16.97 leaves a gap of 1.97 to -15, a
    // tenth of it is 0.197, and the camera ends at -16.773.
    EXPECT_NEAR(CameraPosition().x, -17 - (-3 * 0.01f) + (-15 - (-17 + 0.03f)) * 0.1f, 1e-4f);
    EXPECT_EQ(dragCamera->ScrollVelocity().x, 0) << "the glide along that axis stops";
}

TEST_F(InteriorDragCameraTest, APanFollowsTheFingerUnlessFurnitureIsMoving) {
    dragCamera->SetIsSmoothingEnabled(false);
    dragCamera->OnDragSceneObject();
    dragCamera->OnBeginDrag(Vector3(540, 960, 0));
    EXPECT_FALSE(dragCamera->IsDragging()) << "a pan begun while furniture moves does nothing";
    // Lifting the finger ends the furniture move, so the next pan is accepted.
    dragCamera->OnPointerUp();
    dragCamera->OnBeginDrag(Vector3(540, 960, 0));
    EXPECT_TRUE(dragCamera->IsDragging());
    // This time the furniture starts to move in the middle of a pan, which has to give way.
    dragCamera->OnDragSceneObject();
    dragCamera->OnDrag(Vector3(540, 960, 0), Vector3(600, 960, 0), Vector3(0, 0, 0));
    EXPECT_FALSE(dragCamera->IsDragging()) << "the pan stops at its first step once furniture moves";
}

// ---- the touch zone, through the event system ----

// On a reset engine, whose tear-down also takes the event system the injected touches made.
class TouchZoneTest : public wf::testing::EngineTest {
protected:
    // Anchors from 0 to 1 with no size delta stretch the zone over the whole canvas, so the
    // injected points fall inside it. The image gives the touches a graphic to hit.
    void SetUp() override {
        EngineTest::SetUp();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        zoneObject = GameObject::Create("Zone", &canvasObject->GetTransform());
        auto& rect = GetRectTransform(*zoneObject);
        rect.SetAnchorMin(Vector2(0, 0));
        rect.SetAnchorMax(Vector2(1, 1));
        rect.SetSizeDelta(Vector2(0, 0));
        zoneObject->AddComponent<Image>();
        zone = zoneObject->AddComponent<TouchZone>();
        zone->PointerDown.Subscribe([this](Vector3 p) { Log("down", p); });
        zone->PointerClick.Subscribe([this](Vector3 p) { Log("click", p); });
        // This event passes no position, so it adds to events but not to points; the two lists do
        // not run in step.
        zone->PointerUp.Subscribe([this] { events.push_back("up"); });
        zone->BeginDrag.Subscribe([this](Vector3 p) { Log("begin", p); });
        zone->Drag.Subscribe([this](Vector3, Vector3 p, Vector3) { Log("drag", p); });
        zone->EndDrag.Subscribe([this](Vector3 p) { Log("end", p); });
    }
    void TearDown() override {
        Object::DestroyImmediate(canvasObject);
        EngineTest::TearDown();
    }
    void Log(const char* what, Vector3 p) {
        events.push_back(what);
        points.push_back(p);
    }
    // Merges only neighbours that are equal, so the number of drag steps does not matter while the
    // order still does: down, drag, drag, end becomes down, drag, end, but a drag after the end
    // would stay visible.
    static std::vector<std::string> Collapsed(const std::vector<std::string>& in) {
        std::vector<std::string> out;
        for (const std::string& e : in)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    GameObject* canvasObject = nullptr;
    GameObject* zoneObject = nullptr;
    TouchZone* zone = nullptr;
    std::vector<std::string> events;
    std::vector<Vector3> points;
};

TEST_F(TouchZoneTest, ATapAndADragGiveTheirEventsInOrder) {
    ASSERT_TRUE(EventSystem::InjectClick(Vector2(300, 400)));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
    // The list keeps growing across gestures, so the tap's entries must go before the drag is
    // checked.
    events.clear();
    ASSERT_TRUE(EventSystem::InjectDrag(Vector2(300, 400), Vector2(300, 800), 4));
    // A completed drag gives no click, unlike the tap above, so dragging furniture does not also
    // count as a tap.
    EXPECT_EQ(Collapsed(events), (std::vector<std::string>{"down", "begin", "drag", "end", "up"}));
}

// The offset scales with pixels per parent unit: 1080 / 1920 = 0.5625, and 50 × 0.5625 = 28.125,
// along y only.
TEST(TouchZoneOffset, FiftyParentUnitsOnA1920ParentAndA1080PixelScreenAre28Point125Pixels) {
    EXPECT_FLOAT_EQ(TouchZone::ScreenDragOffset(50, 1080, 1920).y, 28.125f);
    EXPECT_FLOAT_EQ(TouchZone::ScreenDragOffset(50, 1080, 1920).x, 0);
}

}  // namespace
}  // namespace wf::home
