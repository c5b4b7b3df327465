/*
 * Checks the static functions of Helpers and the StrokeMaterial loaders against worked values.
 * Plain TEST cases cover what needs only values, names or random draws, while cases that create
 * game objects use the HelpersTest fixture, which points Resources at the test data. The gameplay
 * camera source and the screen size are static state that outlives a test, so both are put back
 * after use. The longest case runs a cached placement beside an uncached one and demands
 * bit-identical results after each change of input.
 */
#include "scene/helpers/Helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"
#include "scene/helpers/StrokeMaterial.h"
#include "ui/hud/UICamera.h"

namespace wf::scene {
namespace {

class HelpersTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Resource names are looked up under this root, which the cases that load stroke materials
        // rely on.
        Resources::SetRoot(testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        // The installed source is a lambda holding a raw Camera pointer, and Helpers keeps it
        // beyond the test. Clearing it before the base tear-down means no later call can reach a
        // camera of a finished test.
        Helpers::SetGameplayCameraSource(nullptr);
        UiTest::TearDown();
    }

    // Creates an object at a world position and returns the address of its own transform. The
    // pointer owns nothing and is good only while the object exists.
    static Transform* At(const char* name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        return &go->GetTransform();
    }
};

// Each unit gets amount / units and the first amount % units of them get one more: 12 over 5 is 2
// with 2 left, so 3, 3, 2, 2, 2. Units that would get nothing are left out, so 3 over 5 has three
// entries, not five. An amount or a unit count of zero or less gives an empty list.
TEST(HelpersValues, CalculateCountsSplitsTheAmountWithTheRemainderFirst) {
    struct Case {
        int amount, units;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {10, 3, {4, 3, 3}}, {3, 5, {1, 1, 1}}, {7, 7, {1, 1, 1, 1, 1, 1, 1}}, {0, 4, {}},
        {5, 0, {}},         {-3, 2, {}},       {12, 5, {3, 3, 2, 2, 2}},      {5, -1, {}},
        {100, 1, {100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helpers::CalculateCounts(c.amount, c.units), c.expected) << c.amount << " over " << c.units;
}

// Rounding halves away from zero would turn 2.5 into 3 and fail here; with ties to even, 1.5 and
// 2.5 both give 2.
TEST(HelpersValues, RoundTakesHalvesToTheEvenNeighbour) {
    struct Case {
        float value, expected;
    };
    // A result of negative zero for -0.5 would pass too, because -0.0f == 0.0f.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-0.5f, 0}, {0.49f, 0}, {2.51f, 3}};
    for (const Case& c : cases) {
        Vector3 rounded = Helpers::Round({c.value, c.value, c.value});
        EXPECT_EQ(rounded.x, c.expected) << c.value;
        EXPECT_EQ(rounded.y, c.expected) << c.value;
        EXPECT_EQ(rounded.z, c.expected) << c.value;
    }
    // Different values per component catch a result copied from one axis to the others, which the
    // loop above cannot notice.
    Vector3 mixed = Helpers::Round({0.5f, 1.5f, -3.5f});
    EXPECT_EQ(mixed.x, 0.0f);
    EXPECT_EQ(mixed.y, 2.0f);
    EXPECT_EQ(mixed.z, -4.0f);
}

TEST(HelpersValues, ClampFloorAndCeilWorkPerComponent) {
    Vector3 clamped = Helpers::Clamp({-5, 5, 0.5f}, {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 1.0f);
    EXPECT_EQ(clamped.z, 0.5f);
    // with crossed bounds a value below min takes min, one only above max takes max, and min wins between
    Vector3 crossed = Helpers::Clamp({5, -5, 1.5f}, {2, 2, 2}, {1, 1, 1});
    // Here min is 2 and max is 1: 5 is not below 2 but is above 1, so it becomes 1, while 1.5
    // breaks both bounds and takes min.
    EXPECT_EQ(crossed.x, 1.0f);
    EXPECT_EQ(crossed.y, 2.0f);
    EXPECT_EQ(crossed.z, 2.0f);
    // Floor goes down and Ceil goes up whatever the sign: -1.2 floors to -2 and -1.7 rises to -1.
    // Cutting off the fraction would give -1 for both, so the negative values tell the two apart.
    Vector3 floor = Helpers::Floor({1.7f, -1.2f, 3.0f});
    Vector3 ceil = Helpers::Ceil({1.2f, -1.7f, 3.0f});
    EXPECT_EQ(floor.x, 1.0f);
    EXPECT_EQ(floor.y, -2.0f);
    EXPECT_EQ(floor.z, 3.0f);
    EXPECT_EQ(ceil.x, 2.0f);
    EXPECT_EQ(ceil.y, -1.0f);
    EXPECT_EQ(ceil.z, 3.0f);
}

// The increment is 10 to the power of count / 10 in whole division: 35 / 10 is 3, giving 1000, and
// 89 still gives the eighth power. It stops at 1000000000, the largest power of ten a 32-bit int
// can hold, so 200 does not overflow. Negative counts act like 0.
TEST(HelpersValues, TransferIncrementGrowsTenfoldEveryTenSteps) {
    struct Case {
        int count, expected;
    };
    const Case cases[] = {{0, 1},          {9, 1},           {10, 10},          {19, 10}, {35, 1000},
                          {89, 100000000}, {90, 1000000000}, {200, 1000000000}, {-25, 1}};
    for (const Case& c : cases) EXPECT_EQ(Helpers::TransferResourceIncrement(c.count), c.expected) << c.count;
}

// Three TimeSpan arguments are hours, minutes and seconds; with four, days come first. TimerText
// lets the hours run on, so 2 days and 5:30:00 show 2 * 24 + 5 = 53 hours, while LongTimerText
// changes to days and hours at 24 hours and drops the 30 minutes. Negative spans show as zero.
TEST(HelpersValues, TimerTextsSwitchFormatAtAnHourAndADay) {
    struct Case {
        TimeSpan t;
        const char* timer;
        const char* longTimer;
    };
    const Case cases[] = {
        {TimeSpan(0, 59, 59), "59:59", "59:59"},        {TimeSpan(1, 0, 0), "01:00:00", "01:00:00"},
        {TimeSpan(23, 59, 59), "23:59:59", "23:59:59"}, {TimeSpan(1, 0, 0, 0), "24:00:00", "01D 00H"},
        {TimeSpan(2, 5, 30, 0), "53:30:00", "02D 05H"}, {TimeSpan(0, 0, 5), "00:05", "00:05"},
        {TimeSpan(0, 0, -5), "00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helpers::TimerText(c.t), c.timer) << c.t.TotalSeconds();
        EXPECT_EQ(Helpers::LongTimerText(c.t), c.longTimer) << c.t.TotalSeconds();
    }
}

TEST_F(HelpersTest, TimerTextsAreWrittenToTheLabel) {
    GameObject* go = GameObject::Create("Timer");
    auto* label = go->AddComponent<Text>();
    Helpers::SetTimerText(*label, TimeSpan(2, 3, 4));
    EXPECT_EQ(label->GetText(), "02:03:04");
    Helpers::SetLongTimerText(*label, TimeSpan(3, 4, 0, 0));
    EXPECT_EQ(label->GetText(), "03D 04H");
}

// A and B are both 3 away, C is 4 and Near about 1.41. Swapping A and B in the list swaps the
// winner, so a later element must be strictly nearer to replace an earlier one.
TEST_F(HelpersTest, NearestTakesTheFirstOfEqualDistancesAndSkipsInvalidOnes) {
    Transform* self = At("Self", {0, 0, 0});
    Transform* a = At("A", {0, 0, 3});
    Transform* b = At("B", {3, 0, 0});  // as near as A, enumerated later
    Transform* c = At("C", {0, 4, 0});
    Transform* near = At("Near", {1, 1, 0});

    EXPECT_EQ(Helpers::GetNearest(*self, std::vector<Transform*>{a, b, c}), a);
    EXPECT_EQ(Helpers::GetNearest(*self, std::vector<Transform*>{b, a, c}), b);
    EXPECT_EQ(Helpers::GetNearest(*self, std::vector<Transform*>{c, near, a}), near);
    EXPECT_EQ(Helpers::GetNearest(*self, std::vector<Transform*>{}), nullptr);

    std::vector<Transform*> asked;
    // Records each element it is asked about, so the test can check that the search put all four
    // candidates to it.
    auto notNear = [&](Transform* t) {
        asked.push_back(t);
        return t != near && t != a;
    };
    // With Near and A refused, C at 4 and B at 3 remain, and B wins although it comes last.
    EXPECT_EQ(Helpers::GetNearestValid(*self, std::vector<Transform*>{near, a, c, b}, notNear), b);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(
        Helpers::GetNearestValid(*self, std::vector<Transform*>{near, a}, [](Transform*) { return false; }),
        nullptr);
}

TEST_F(HelpersTest, ValidSearchesKeepOrderAndRandomValidPicksOnlyValidOnes) {
    Transform* self = At("Self", {0, 0, 0});
    std::vector<Transform*> all{At("A", {1, 0, 0}), At("B", {5, 0, 0}), At("C", {2, 0, 0}),
                                At("D", {9, 0, 0})};
    auto close = [](Transform* t) { return t->Position().x < 3; };
    EXPECT_EQ(Helpers::GetValid(all, close), (std::vector<Transform*>{all[0], all[2]}));
    // Accepts elements more than 4 away from the given transform, so B at 5 and D at 9 pass while
    // A at 1 and C at 2 do not. This form of the predicate also receives the searching transform.
    auto within = [](const Transform& from, Transform* t) {
        return Vector3::Distance(from.Position(), t->Position()) > 4;
    };
    EXPECT_EQ(Helpers::GetValid(*self, all, within), (std::vector<Transform*>{all[1], all[3]}));

    // The pick is random, so it is repeated; either accepted element is right, and which one comes
    // up is not checked.
    for (int i = 0; i < 50; ++i) {
        Transform* pick = Helpers::GetRandomValid(all, close);
        EXPECT_TRUE(pick == all[0] || pick == all[2]);
    }
    EXPECT_EQ(Helpers::GetRandomValid(all, [](Transform*) { return false; }), nullptr);
}

// A minimal element type for the priority search, carrying nothing but a value and its Priority()
// accessor.
struct Prioritised {
    int priority;
    int Priority() const { return priority; }
};

// The lowest priority is 1, held by p1a and p1b. The result is compared by address, so returning
// p1b first, or only one of the two, would fail.
TEST(HelpersValues, MinPriorityKeepsEveryElementOfTheLowestPriorityInOrder) {
    Prioritised p3{3}, p1a{1}, p2{2}, p1b{1};
    std::vector<Prioritised*> list{&p3, &p1a, &p2, &p1b};
    EXPECT_EQ(Helpers::GetWithMinPriority(list), (std::vector<Prioritised*>{&p1a, &p1b}));
    EXPECT_TRUE(Helpers::GetWithMinPriority(std::vector<Prioritised*>{}).empty());
}

TEST(HelpersRandom, RandomDirectionsAreHorizontalUnitsAndBoundsPointsAtTheCentreHeight) {
    // The centre is (10, 3, -2) and the full size (4, 8, 2), so x lies in 10 ± 2 and z in -2 ± 1.
    // The height of 8 plays no part, as y stays at the centre's 3.
    const Bounds bounds({10, 3, -2}, {4, 8, 2});
    for (int i = 0; i < 100; ++i) {
        Vector3 direction = Helpers::GetRandomDirectionXZ();
        EXPECT_EQ(direction.y, 0.0f);
        EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-4f);

        Vector3 point = Helpers::GetRandomInBounds(bounds);
        EXPECT_EQ(point.y, 3.0f);
        EXPECT_GE(point.x, 8.0f);
        EXPECT_LE(point.x, 12.0f);
        EXPECT_GE(point.z, -3.0f);
        EXPECT_LE(point.z, -1.0f);
    }
}

TEST_F(HelpersTest, VisibleOnlyWhenTheFirstHitIsTheTarget) {
    Transform* self = At("Self", {0, 0, 0});
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({0, 0, 6});
    target->AddComponent<BoxCollider>()->SetSize({2, 4, 2});
    auto* targetCollider = target->GetComponent<BoxCollider>();

    // The target is 2 deep around z = 6, so its front face is at 5 and the obstacles placed at z =
    // 3 stand between it and the viewer.
    EXPECT_TRUE(Helpers::IsVisible(*self, targetCollider));
    // The cast gives the null a pointer type, so the overload can be chosen; a null target counts
    // as not visible.
    EXPECT_FALSE(Helpers::IsVisible(*self, static_cast<const Component*>(nullptr)));

    // a wall on a layer projectiles ignore does not block
    GameObject* glass = GameObject::Create("Glass");
    glass->GetTransform().SetPosition({0, 0, 3});
    glass->SetLayer(LayerMask::NameToLayer("Water"));
    glass->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    EXPECT_TRUE(Helpers::IsVisible(*self, targetCollider));

    // one on the Player layer does
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0, 0, 3});
    wall->SetLayer(LayerMask::NameToLayer("Player"));
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    EXPECT_FALSE(Helpers::IsVisible(*self, targetCollider));
    // GetVisible applies the same test to a list, so the blocked target drops out and the result
    // is empty, not a list holding null.
    EXPECT_TRUE(Helpers::GetVisible(*self, std::vector<BoxCollider*>{targetCollider}).empty());

    // Destroyed at once, not at the end of the frame, so the next query no longer meets the wall.
    // The glass stays in place for the remaining checks.
    Object::DestroyImmediate(wall);
    EXPECT_EQ(Helpers::GetVisible(*self, std::vector<BoxCollider*>{targetCollider}),
              std::vector<BoxCollider*>{targetCollider});

    // a trigger volume on the way (a gate) senses, it does not block; a target that is only a trigger
    // volume is still seen
    GameObject* gate = GameObject::Create("Gate");
    gate->GetTransform().SetPosition({0, 0, 3});
    auto* gateBox = gate->AddComponent<BoxCollider>();
    gateBox->SetSize({4, 4, 1});
    gateBox->SetIsTrigger(true);
    EXPECT_TRUE(Helpers::IsVisible(*self, targetCollider));
    targetCollider->SetIsTrigger(true);
    EXPECT_TRUE(Helpers::IsVisible(*self, targetCollider));
}

TEST_F(HelpersTest, WorldPositionsLandOnTheRectangleThroughAKnownCamera) {
    // A gameplay camera at the origin looking along +z, 60 degrees high on the 1080 x 1920 screen, and an
    // overlay canvas whose full-screen rectangle is centred: a point straight ahead lands at the centre.
    GameObject* cameraObject = GameObject::Create("Gameplay");
    auto* camera = cameraObject->AddComponent<Camera>();
    Helpers::SetGameplayCameraSource([camera] { return camera; });

    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect("Area", &canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    Frames(1);

    Vector2 local;
    ASSERT_TRUE(Helpers::WorldToScreenPoint({0, 0, 10}, area, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-2f);
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);

    // one unit right at 10 units: half the width spans 10 tan(30°) × 1080/1920 units
    const float halfWidth = 10.0f * std::tan(Mathf::Deg2Rad * 30.0f) * (1080.0f / 1920.0f);
    ASSERT_TRUE(Helpers::WorldToScreenPoint({1, -2, 10}, area, local));
    EXPECT_NEAR(local.x, 540.0f / halfWidth, 0.05f);
    EXPECT_NEAR(local.y, -2.0f * 960.0f / (10.0f * std::tan(Mathf::Deg2Rad * 30.0f)), 0.05f);

    // The marker is a child of the area, so placing it into its parent's rectangle must give the
    // local point just worked out, with z at 0.
    Transform& marker =
        MakeRect("Marker", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}).GetTransform();
    Helpers::PlaceWorldToRectPoint(marker, {1, -2, 10});
    EXPECT_NEAR(marker.LocalPosition().x, local.x, 1e-3f);
    EXPECT_NEAR(marker.LocalPosition().y, local.y, 1e-3f);
    EXPECT_EQ(marker.LocalPosition().z, 0.0f);

    // without a gameplay camera nothing is converted and the marker stays
    Helpers::SetGameplayCameraSource([] { return static_cast<Camera*>(nullptr); });
    Vector2 untouched{7, 7};
    EXPECT_FALSE(Helpers::WorldToScreenPoint({0, 0, 10}, area, untouched));
    const Vector3 before = marker.LocalPosition();
    Helpers::PlaceWorldToRectPoint(marker, {0, 0, 10});
    EXPECT_EQ(marker.LocalPosition(), before);

    // no UI camera on the scenes: the UI form has nothing to project with
    EXPECT_FALSE(Helpers::UIWorldToScreenPoint({0, 0, 10}, area, untouched));
}

// Gives the raw bits of each component, so that equality is exact and does not depend on how
// Vector3 compares. Unlike ==, it also tells 0.0f from -0.0f.
std::array<std::uint32_t, 3> Bits(Vector3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
            std::bit_cast<std::uint32_t>(v.z)};
}

TEST_F(HelpersTest, AKeptPlacementIsReusedOnlyWhileNothingItReadsChanged) {
    // Two markers side by side: one keeps its last placement, the other converts afresh every time. After
    // each change the kept one must land exactly where the fresh one does, having worked it out anew.
    GameObject* cameraObject = GameObject::Create("Gameplay");
    auto* camera = cameraObject->AddComponent<Camera>();
    Helpers::SetGameplayCameraSource([camera] { return camera; });
    GameObject* uiObject = GameObject::Create("UI");
    auto* uiCamera = uiObject->AddComponent<Camera>();
    uiCamera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 960 makes one world unit one pixel on a
    // screen 1920 high.
    uiCamera->SetOrthographicSize(960);
    uiObject->GetTransform().SetPosition({0, 0, -100});
    uiObject->AddComponent<ui::UICamera>()->SetCamera(uiCamera);
    ASSERT_EQ(Helpers::UICamera(), uiCamera);

    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect("Area", &canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0});
    RectTransform& other = MakeRect("Other", &canvas->GetGameObject(), {0, 0}, {0.5f, 0.5f}, {0, 0});
    Frames(1);
    Transform& kept =
        MakeRect("Kept", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}).GetTransform();
    Transform& fresh =
        MakeRect("Fresh", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}).GetTransform();
    // Holds the inputs and the result of the kept marker's last placement. It must live across
    // calls, since a new one each time would have nothing to reuse.
    Helpers::WorldToRectPlacement last;
    // The conversion alone, kept the same way, onto the markers' parent rectangle: the same answer and
    // point as one worked out afresh.
    Helpers::WorldToRectPlacement conversion;
    Vector3 point{1, -2, 10};
    // Reads point by reference, so a case that changes it takes effect on the next call.
    auto place = [&] {
        Helpers::PlaceWorldToRectPoint(kept, point, last);
        Helpers::PlaceWorldToRectPoint(fresh, point);
        // The parent loses its rectangle near the end of the test; the direct conversion is then
        // skipped because there is nothing to convert onto.
        if (const auto* rect = kept.Parent()->GetGameObject().GetComponent<RectTransform>()) {
            // The two outputs start from different values, so they match only if both calls write
            // them. That holds for a failing conversion as well.
            Vector2 keptLocal{9, 9}, freshLocal{7, 7};
            const bool keptHit = Helpers::WorldToScreenPoint(point, *rect, keptLocal, conversion);
            EXPECT_EQ(keptHit, Helpers::WorldToScreenPoint(point, *rect, freshLocal));
            EXPECT_EQ(Bits({keptLocal.x, keptLocal.y, 0}), Bits({freshLocal.x, freshLocal.y, 0}));
        }
    };
    place();
    // Without this, two markers that were never moved would pass the comparison below.
    ASSERT_NE(kept.LocalPosition(), Vector3::zero);
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(fresh.LocalPosition()));

    // Unchanged inputs: reused, and a marker something else moved meanwhile is put back.
    kept.SetLocalPosition({5, 5, 5});
    place();
    // The first placement had nothing to reuse and the second repeated its inputs, so each count
    // is exactly 1.
    EXPECT_EQ(last.Reused(), 1);
    EXPECT_EQ(conversion.Reused(), 1);
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(fresh.LocalPosition()));

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on each other and their order matters: the field of view has to change while
    // the camera is still in perspective, and the orthographic size only after the switch, or the
    // change would not show in the result.
    const std::vector<Case> cases = {
        {"the world point", [&] { point.x += 0.25f; }},
        {"the camera moved",
         [&] {
             cameraObject->GetTransform().SetPosition({0, 1, -1});
         }},
        {"the camera turned", [&] { cameraObject->GetTransform().SetRotation(Quaternion::Euler(5, 10, 0)); }},
        {"the camera's parent moved",
         [&] {
             GameObject* rig = GameObject::Create("Rig");
             // Parented first and moved afterwards, so the camera's own local position stays the
             // same and only its world position shifts. A cache that compared local values would
             // miss this.
             cameraObject->GetTransform().SetParent(&rig->GetTransform(), false);
             rig->GetTransform().SetPosition({0.5f, 0, 0});
         }},
        {"the field of view", [&] { camera->SetFieldOfView(50); }},
        {"the projection", [&] { camera->SetOrthographic(true); }},
        {"the orthographic size", [&] { camera->SetOrthographicSize(7); }},
        {"the viewport", [&] { camera->SetViewportRect(Rect(0, 0, 0.5f, 1)); }},
        {"the screen size", [&] { Screen::SetResolution(1200, 1920); }},
        {"the UI camera moved",
         [&] {
             uiObject->GetTransform().SetPosition({3, 0, -100});
         }},
        {"the UI camera's size", [&] { uiCamera->SetOrthographicSize(900); }},
        {"the rectangle moved",
         [&] { area.GetTransform().SetPosition(area.GetTransform().Position() + Vector3(4, 0, 0)); }},
        {"the rectangle scaled",
         [&] {
             area.GetTransform().SetLocalScale({2, 2, 1});
         }},
        {"the canvas turned", [&] { canvas->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"another parent rectangle",
         [&] {
             // Passing false keeps the local position, so both markers carry the old rectangle's
             // coordinates until place() works out new ones.
             kept.SetParent(&other.GetTransform(), false);
             fresh.SetParent(&other.GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const Vector3 before = fresh.LocalPosition();
        c.apply();
        // The counts are taken after the change and before placing. If they stay the same across
        // place(), the kept results were worked out anew and not reused.
        const int reused = last.Reused(), converted = conversion.Reused();
        place();
        EXPECT_EQ(last.Reused(), reused);
        EXPECT_EQ(conversion.Reused(), converted);
        EXPECT_EQ(Bits(kept.LocalPosition()), Bits(fresh.LocalPosition()));
        // Proves that the change really moved the result. Otherwise a stale cached value would
        // equal the fresh one and the case would show nothing.
        EXPECT_NE(Bits(fresh.LocalPosition()), Bits(before));
    }

    // A conversion that fails (a rectangle scaled to nothing) leaves the marker where it was, kept or not;
    // once the rectangle is back, both land where the conversion puts them.
    const Vector3 before = kept.LocalPosition();
    other.GetTransform().SetLocalScale(Vector3::zero);
    place();
    // The second call meets a cache whose last attempt failed, which must not turn into a reused
    // success.
    place();
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(before));
    other.GetTransform().SetLocalScale(Vector3::one);
    point.y += 1;
    place();
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(fresh.LocalPosition()));

    // Without a rectangle on the parent there is nowhere to place into: both stay; given one again, both
    // are placed into it.
    GameObject& parent = other.GetGameObject();
    const Vector3 unplaced = kept.LocalPosition();
    Object::DestroyImmediate(&other);
    point.y += 1;
    place();
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(unplaced));
    EXPECT_EQ(Bits(fresh.LocalPosition()), Bits(unplaced));
    // Called for its effect on the parent, which has a rectangle again afterwards; the returned
    // value is not needed.
    GetRectTransform(parent);
    place();
    EXPECT_NE(Bits(kept.LocalPosition()), Bits(unplaced));
    EXPECT_EQ(Bits(kept.LocalPosition()), Bits(fresh.LocalPosition()));
    // One of the cases set the width to 1200. The size is static, and the projection test above
    // counts on 1080 x 1920.
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Makes a material with nothing set but its name, which is what the outline search goes by.
std::shared_ptr<Material> Named(const char* name) {
    auto material = std::make_shared<Material>();
    material->SetName(name);
    return material;
}

TEST(HelpersStrokes, OutlineNamesContainStrokeInAnyCase) {
    struct Case {
        const char* name;
        bool outline;
    };
    const Case cases[] = {{"Wood_Stroke", true}, {"STROKE", true}, {"Object_Stroke", true}, {"Body", false},
                          {"", false},           {"   ", false},   {"Strok", false}};
    for (const Case& c : cases) EXPECT_EQ(Helpers::IsStrokeMaterialName(c.name), c.outline) << c.name;
}

TEST_F(HelpersTest, OnlyTheFirstOutlineMaterialIsReplaced) {
    auto body = Named("Body");
    auto stroke = Named("Wood_Stroke");
    auto second = Named("Leaf_stroke");
    auto replacement = Named("Replacement");

    GameObject* go = GameObject::Create("Tree");
    auto* outlined = go->AddComponent<Renderer>();
    outlined->SetSharedMaterials({body, stroke, second});
    auto* plain = GameObject::Create("Rock")->AddComponent<Renderer>();
    plain->SetSharedMaterials({body});
    // Counts assignments, so that even setting the same list again on a renderer without an
    // outline would be noticed.
    const int plainAssignments = plain->MaterialAssignments();

    // The null entry checks that a missing renderer is passed over without stopping the ones after
    // it.
    std::vector<Renderer*> renderers{outlined, nullptr, plain};
    Helpers::ReplaceRendererStrokes(renderers, replacement);
    EXPECT_EQ(outlined->SharedMaterials(),
              (std::vector<std::shared_ptr<Material>>{body, replacement, second}));
    EXPECT_EQ(plain->SharedMaterials(), std::vector<std::shared_ptr<Material>>{body});
    EXPECT_EQ(plain->MaterialAssignments(), plainAssignments);

    // The name Replacement does not contain stroke, so the first outline is now Leaf_stroke at
    // index 2, and that is the one made transparent.
    Helpers::RemoveRendererStrokes(renderers);
    ASSERT_NE(outlined->SharedMaterials()[2], nullptr);
    EXPECT_EQ(outlined->SharedMaterials()[2]->Name(), StrokeMaterial::kTransparentName);
}

TEST_F(HelpersTest, StrokeMaterialsComeFromTheBuiltInResources) {
    auto transparent = StrokeMaterial::Transparent();
    auto outline = StrokeMaterial::Object();
    ASSERT_NE(transparent, nullptr);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(transparent->Name(), "TransparentMaterial");
    EXPECT_EQ(outline->Name(), "Object_Stroke");
    EXPECT_TRUE(Helpers::IsStrokeMaterialName(outline->Name()));
    EXPECT_FALSE(Helpers::IsStrokeMaterialName(transparent->Name()));
    // Compares addresses: the second call gives another object, so changing one copy does not
    // affect the other.
    EXPECT_NE(StrokeMaterial::Transparent(), transparent);  // read anew on every call
}

// The running tween heads for scale 3 and has barely begun when Bounce is called. Finishing it
// first makes 3 the scale to bounce to; reading the scale halfway would settle on some value
// between 1 and 3.
TEST_F(HelpersTest, BounceCompletesRunningTweensThenBouncesFromTheirEnd) {
    Transform* t = At("Icon", {0, 0, 0});
    DOScale(*t, 3.0f, 1.0f);
    Frames(1);
    Helpers::Bounce(*t);
    EXPECT_EQ(t->LocalScale(), Vector3::one);  // the bounce starts at scale 1

    float peak = 0;
    for (int i = 0; i < 250; ++i) {  // 0.5 s in steps of 2 ms, fine enough to see the peak at 0.12 s
        Frames(1, 0.002f);
        peak = std::max(peak, t->LocalScale().x);
    }
    // The peak is 3 * 1.2 = 3.6, and after 250 * 0.002 = 0.5 seconds the scale is back at 3.
    EXPECT_NEAR(peak, 3.0f * 1.2f, 0.05f);  // up to 1.2 times the completed tween's scale
    EXPECT_NEAR(t->LocalScale().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace wf::scene
