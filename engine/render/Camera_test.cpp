/*
 * Checks the plane and ray intersection, the camera's projections and the render callbacks raised
 * for each frame. The projection tests place a camera with MakeCamera and compare converted points
 * with values worked out by hand, counting on the default 1080 x 1920 screen unless they set
 * another. The callback tests subscribe to the shared PreRender and PostRender events, render
 * through a whole frame or a direct Render call, and unsubscribe before their locals go.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using CameraTest = testing::EngineTest;

// Compares axis by axis, so a failure shows which one is off. The tolerance is absolute and serves
// pixels and world units alike.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// An unrotated camera looks along +z, which the field of view test relies on when it puts points
// at z = 10.
Camera* MakeCamera(const std::string& name, Vector3 position, Quaternion rotation = Quaternion::identity) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
}

// The floor 2 up has distance -2, as the distance is signed against the normal. From height 5
// looking down, the ray gives (-5 + 2) / -1 = 3. A miss behind the origin still reports its
// negative distance.
TEST(PlaneTest, ARayMeetsThePlaneOnlyInFrontOfItsOrigin) {
    struct Case {
        const char* what;
        Plane plane;
        Ray ray;
        bool hits;
        float enter;
    } cases[] = {
        {"straight down onto the ground",
         {Vector3(0, 1, 0), 0},
         {Vector3(1, 5, 2), Vector3(0, -1, 0)},
         true,
         5},
        {"down onto a floor 2 up", {Vector3(0, 1, 0), -2}, {Vector3(0, 5, 0), Vector3(0, -1, 0)}, true, 3},
        {"away from the ground", {Vector3(0, 1, 0), 0}, {Vector3(0, 5, 0), Vector3(0, 1, 0)}, false, -5},
        {"along the ground", {Vector3(0, 1, 0), 0}, {Vector3(0, 5, 0), Vector3(1, 0, 0)}, false, 0},
        {"from below, up", {Vector3(0, 1, 0), 0}, {Vector3(0, -4, 0), Vector3(0, 1, 0)}, true, 4},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so the parallel ray proves that Raycast writes the 0
        // itself.
        float enter = -1;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hits) << c.what;
        EXPECT_FLOAT_EQ(enter, c.enter) << c.what;
    }
}

TEST_F(CameraTest, AspectFollowsTheDeviceScreenAndItsViewportPart) {
    Camera* camera = MakeCamera("Main", {});
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 1e-6f) << "the default portrait phone";
    // The camera already exists here: the aspect is worked out from the screen at each call, not
    // stored.
    Screen::SetResolution(1080, 2400);
    EXPECT_NEAR(camera->Aspect(), 0.45f, 1e-6f);
    camera->SetViewportRect({0, 0, 0.5f, 1});
    EXPECT_EQ(camera->PixelWidth(), 540);
    EXPECT_NEAR(camera->Aspect(), 0.225f, 1e-6f);
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWaysThroughATurnedCamera) {
    // Looking down at 45 degrees from above and behind, as a play-field camera does.
    Camera* camera = MakeCamera("Main", {0, 20, -20}, Quaternion::Euler(45, 0, 0));
    ExpectNear(camera->Forward(), Vector3(0, -0.70710678f, 0.70710678f));
    // About 28.28. The camera looks along (0, -0.707, 0.707), and that many units from (0, 20,
    // -20) lead to the world origin.
    const float distance = Vector3(0, 20, -20).Magnitude();
    // The looked-at point is centred.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, distance});

    struct Case {
        Vector3 world;
    } cases[] = {{{3, 0, 2}}, {{-5, 1, -4}}, {{0, 4, 9}}};
    // Orthographic comes last on purpose of the check after the loop, which needs that mode and
    // the size of 12 still set.
    for (bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(12);
        for (const auto& c : cases) {
            Vector3 screen = camera->WorldToScreenPoint(c.world);
            ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
        }
    }
    // Orthographic: half the screen height is the size in world units.
    Vector3 top = camera->ScreenToWorldPoint({540, 1920, distance});
    // The top middle pixel is viewport y = 1, which lies 12 units along the camera's up axis from
    // the looked-at origin.
    EXPECT_NEAR((top - Vector3(0, 0, 0)).Magnitude(), 12.0f, 1e-3f);
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheScreenHeight) {
    Camera* camera = MakeCamera("Main", {});
    // The tangent of half of 90 degrees is 1, so the view's half height equals the depth.
    camera->SetFieldOfView(90);
    // At 10 units ahead a 90 degree vertical view is 20 units tall; 11.25 wide at 1080 x 1920.
    ExpectNear(camera->WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    ExpectNear(camera->WorldToViewportPoint({5.625f, 0, 10}), {1.0f, 0.5f, 10});
    // The screen z of 0 has no effect, since the near distance replaces it; the top edge then lies
    // as far up as ahead.
    Ray ray = camera->ScreenPointToRay({540, 1920, 0});
    ExpectNear(ray.direction, Vector3(0, 1, 1).Normalized());
}

TEST_F(CameraTest, CamerasRenderAtTheEndOfEachFrameLowestDepthFirst) {
    Camera* front = MakeCamera("Front", {});
    Camera* back = MakeCamera("Back", {});
    // The depths run against the order of creation, so the expected order below can only come from
    // the sort.
    front->SetDepth(1);
    back->SetDepth(-1);
    MakeCamera("Off", {})->SetEnabled(false);
    std::vector<std::string> heard;
    auto pre =
        Camera::PreRender().Subscribe([&](Camera& c) { heard.push_back(c.GetGameObject().Name() + ".pre"); });
    auto post = Camera::PostRender().Subscribe(
        [&](Camera& c) { heard.push_back(c.GetGameObject().Name() + ".post"); });
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Back.pre", "Back.post", "Front.pre", "Front.post"}));
    // The events are static and outlive the test, while the handlers refer to its local list; left
    // subscribed, they would write to a destroyed vector in a later render.
    Camera::PreRender().Unsubscribe(pre);
    Camera::PostRender().Unsubscribe(post);
}

TEST_F(CameraTest, APreRenderFaultStillRunsThePostRenderHandlers) {
    Camera* camera = MakeCamera("Main", {});
    RenderSettings::Reset();
    // Fog is switched on before the throw, so finding it off afterwards shows that the post-render
    // handler ran.
    auto pre = Camera::PreRender().Subscribe([](Camera&) {
        RenderSettings::SetFog(true);
        throw std::runtime_error("broken");
    });
    auto post = Camera::PostRender().Subscribe([](Camera&) { RenderSettings::SetFog(false); });
    // Has to exist before the render to catch the message logged there.
    LogCapture log;
    camera->Render();
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_TRUE(log.Contains("broken")) << "the fault is logged";
    Camera::PreRender().Unsubscribe(pre);
    Camera::PostRender().Unsubscribe(post);
}

}  // namespace
}  // namespace wf
