/*
 * Runs the camera components on real objects: the fit at several screen shapes, the recalculated
 * angle, the fog switch around each camera's render and the announcement of a bound. Components
 * that act on waking are put together on an inactive object, so their listeners and settings are
 * in place before activation triggers them.
 */
#include "scene/camera/GameCamera.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "scene/camera/CameraBound.h"
#include "scene/camera/CameraFogModule.h"

namespace wf::scene {
namespace {

class GameCameraTest : public wf::testing::EngineTest {
protected:
    void TearDown() override {
        // The fog switch is global and would otherwise carry over into the next test.
        RenderSettings::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(GameCameraTest, FitsTheFieldOfViewToNarrowScreensAndTheSizeToWideOnes) {
    // The angle follows from tan(v/2) = tan(h/2) / aspect: with h = 35.9834 the aspect 0.5625
    // gives 60 degrees, and 0.45 gives 71.64. The size shrinks on wide screens only: at an aspect
    // of 0.75 it is 960 * 0.5625 / 0.75 = 720.
    struct Case {
        int width, height;
        std::optional<float> fov;  // none: the authored 50 degrees stay and no change is raised
        float size;
    } cases[] = {
        {1080, 1920, 60.0f, 960},   // the reference shape
        {1080, 2400, 71.64f, 960},  // taller phone: more vertical angle, same horizontal
        {1536, 2048, std::nullopt, 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        GameObject* go = GameObject::Create("Camera");
        // Inactive until both listeners are connected, because the fit runs in Awake and its
        // events would be missed.
        go->SetActive(false);
        auto* camera = go->AddComponent<Camera>();
        // Differs from every expected angle, so an untouched camera can be told from a fitted one.
        camera->SetFieldOfView(50);
        auto* fit = go->AddComponent<GameCamera>();
        std::vector<float> fovs, sizes;
        auto f = fit->FovChanged.Connect([&](float v) { fovs.push_back(v); });
        auto s = fit->OrthographicSizeChanged.Connect([&](float v) { sizes.push_back(v); });
        go->SetActive(true);  // created: fitted once
        if (c.fov) {
            EXPECT_NEAR(camera->FieldOfView(), *c.fov, 0.01f);
            ASSERT_EQ(fovs.size(), 1u);
            EXPECT_FLOAT_EQ(fovs[0], camera->FieldOfView());
            // Converting the fitted angle back must return the authored horizontal one, whatever
            // the screen's shape.
            EXPECT_NEAR(GameCamera::CalculateHorizontalFov(camera->FieldOfView(), camera->Aspect()), 35.9834f,
                        1e-3f);
        } else {
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
            EXPECT_TRUE(fovs.empty());
        }
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-3f);
        // Exactly one event, carrying the very value the camera now has, even where the size stays
        // at 960.
        EXPECT_EQ(sizes, (std::vector<float>{camera->OrthographicSize()}));
        // The component is a singleton, so this one goes before the next case creates its own.
        Object::DestroyImmediate(go);
    }
}

TEST_F(GameCameraTest, RecalculatingTakesTheHorizontalAngleFromTheCamera) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    auto* fit = go->AddComponent<GameCamera>();
    // Set after the component is added, since the fit on waking could overwrite it.
    camera->SetFieldOfView(40);
    fit->RecalculateHorizontalFov();
    // A round trip: the stored horizontal angle, turned back at the same aspect, gives the 40
    // degrees it was taken from.
    EXPECT_NEAR(GameCamera::CalculateVerticalFov(fit->HorizontalFov(), camera->Aspect()), 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fit->ReferenceScreenAspect(), 0.5625f);
}

TEST_F(GameCameraTest, AFogModuleChangesTheFogForItsCameraOnly) {
    RenderSettings::SetFog(true);
    GameObject* plain = GameObject::Create("World");
    // The depths put the cameras in a known order, with the one that clears the fog in the middle.
    plain->AddComponent<Camera>()->SetDepth(0);
    GameObject* clear = GameObject::Create("Clear");
    clear->AddComponent<Camera>()->SetDepth(1);
    clear->AddComponent<CameraFogModule>()->SetMode(CameraFogModule::FogMode::Disabled);
    GameObject* untouched = GameObject::Create("Untouched");
    untouched->AddComponent<Camera>()->SetDepth(2);
    untouched->AddComponent<CameraFogModule>();  // DoNotChange

    std::vector<std::string> seen;
    // Connected after the modules have subscribed, so it sees the fog as each module has left it
    // for the render.
    auto record = Camera::PreRender().Connect([&](Camera& camera) {
        seen.push_back(camera.GetGameObject().Name() + (RenderSettings::Fog() ? " fog" : " clear"));
    });
    Frames(1);
    // The last entry also proves the restore between cameras: without it, the untouched one would
    // be seen without fog.
    EXPECT_EQ(seen, (std::vector<std::string>{"World fog", "Clear clear", "Untouched fog"}));
    EXPECT_TRUE(RenderSettings::Fog()) << "restored after the camera rendered";
}

TEST_F(GameCameraTest, ACameraBoundAnnouncesItselfAndReportsItsBox) {
    std::vector<CameraBound*> announced;
    auto created = CameraBound::Created().Connect([&](CameraBound& b) { announced.push_back(&b); });
    GameObject* go = GameObject::Create("Bound");
    go->SetActive(false);
    go->GetTransform().SetPosition({10, 0, 5});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({20, 4, 30});
    auto* bound = go->AddComponent<CameraBound>();
    bound->SetBoxCollider(box);
    // Waking raises the event, so the listener and the collider have to be set by now.
    go->SetActive(true);
    EXPECT_EQ(announced, (std::vector<CameraBound*>{bound}));
    const Bounds b = bound->GetBounds();
    // Half the size either side of the position: 10 - 20 / 2 = 0 along x, and 5 + 30 / 2 = 20
    // along z.
    EXPECT_NEAR(b.min().x, 0.0f, 1e-3f);
    EXPECT_NEAR(b.max().z, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace wf::scene
