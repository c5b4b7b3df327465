#include "boot/splash/NimboAppSplashController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/host/AppHostBuilder.h"
#include "boot/splash/AppSplash.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/tween/Tweening.h"
#include "ui/hud/UICamera.h"

namespace wf::app {
namespace {

constexpr const char* kDefaultSplash = R"({
  "name": "DefaultNimboAppSplash",
  "root": { "name": "DefaultSplash",
    "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "group" },
      { "type": "DefaultAppSplash", "fields": {
          "_canvasGroup": {"$ref": "group"}, "_image": {"$ref": "picture"}, "_fitter": {"$ref": "picture"} } } ],
    "children": [ { "id": "picture", "name": "Picture", "components": [
        { "type": "RectTransform" }, { "type": "Image" }, { "type": "AspectRatioFitter" } ] } ] }
})";

constexpr const char* kTemporarySplash = R"({
  "name": "TemporaryNimboAppSplash",
  "root": { "name": "TemporarySplash",
    "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "group" },
      { "type": "TemporaryAppSplash", "fields": { "_canvasGroup": {"$ref": "group"}, "_projectName": {"$ref": "name"} } } ],
    "children": [ { "id": "name", "name": "ProjectName", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] }
})";

class NimboAppSplashControllerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(dir.Path());
        // Real time matters here, not game time: a paused game must not hold the splash up.
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    void WriteBuiltInTemplates() {
        testing::WriteFile(dir / "AppSplash/DefaultNimboAppSplash.json", kDefaultSplash);
        testing::WriteFile(dir / "AppSplash/TemporaryNimboAppSplash.json", kTemporarySplash);
    }
    static DefaultAppSplash* SceneSplash() {
        GameObject* object = Instantiate(Template::Parse(kDefaultSplash, "Splash"));
        return object->GetComponent<DefaultAppSplash>();
    }
    static std::shared_ptr<Sprite> Picture(float width, float height) {
        return Sprite::Create(nullptr, Rect(0, 0, width, height));
    }
    // Steps frames of dt until real time reaches the given second.
    static void RunUntil(double seconds, float dt = 0.05f) {
        while (Time::RealtimeSinceStartup() + 1e-6 < seconds) Frames(1, dt);
    }

    testing::TempDir dir;
};

TEST_F(NimboAppSplashControllerTest, ShowingWaitsThreeFramesAndShowsTheSceneSplash) {
    DefaultAppSplash* splash = SceneSplash();
    auto sprite = Picture(300, 200);
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetSprite(sprite);
    NimboAppSplashController controller(config);

    Task<void> show = controller.ShowAsync({});
    EXPECT_EQ(controller.Splash(), splash);
    EXPECT_EQ(splash->GetImage()->GetSprite(), sprite);
    EXPECT_TRUE(splash->GetImage()->RaycastTarget());
    EXPECT_FALSE(splash->GetImage()->PreserveAspect());
    EXPECT_EQ(splash->Fitter()->GetAspectMode(), AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_FLOAT_EQ(splash->Fitter()->AspectRatio(), 1.5f);
    Frames(2);
    EXPECT_FALSE(show.IsCompleted());
    Frames(1);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
}

TEST_F(NimboAppSplashControllerTest, HidesNoEarlierThanTheMinimumThenFadesAndDestroys) {
    struct Case {
        double runEndsAt;  // real seconds after showing when the host asks to hide
        double hiddenAt;   // when the fade may start at the earliest
    };
    for (const Case c : {Case{0.3, 1.2}, Case{5.0, 5.0}}) {
        SCOPED_TRACE(c.runEndsAt);
        const double start = Time::RealtimeSinceStartup();
        DefaultAppSplash* splash = SceneSplash();
        Ref<GameObject> object = splash->gameObject();
        NimboAppSplashController controller;
        Task<void> show = controller.ShowAsync({});
        RunUntil(start + c.runEndsAt);
        ASSERT_TRUE(show.IsCompletedSuccessfully());

        Task<void> hide = controller.HideAsync({});
        if (c.hiddenAt > c.runEndsAt) {
            RunUntil(start + c.hiddenAt - 0.1);
            EXPECT_FALSE(hide.IsCompleted());
            ASSERT_TRUE(object);
            EXPECT_FLOAT_EQ(splash->GetCanvasGroup()->Alpha(), 1.0f);
            RunUntil(start + c.hiddenAt + 0.05);
        }
        ASSERT_TRUE(hide.IsCompletedSuccessfully());
        EXPECT_EQ(controller.Splash(), nullptr);
        // The hide does not wait for the fade: the splash is still there, fading on real time.
        Frames(1, 0.3f);
        ASSERT_TRUE(object);
        const float midway = splash->GetCanvasGroup()->Alpha();
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);
        Frames(2, 0.3f);
        EXPECT_FALSE(object);
    }
}

TEST_F(NimboAppSplashControllerTest, TemplateReferenceIsCopiedSceneReferenceIsUsedItself) {
    // A template: an object tree that belongs to no scene.
    DocumentContext context("Splash");
    std::unique_ptr<GameObject> templateRoot =
        SceneDocument::BuildObject(SceneDocument::Parse(kDefaultSplash, "Splash")["root"], context, "Splash");
    auto* templateSplash = templateRoot->GetComponent<DefaultAppSplash>();
    ASSERT_NE(templateSplash, nullptr);
    auto fromTemplate = std::make_shared<NimboAppSplashConfig>();
    fromTemplate->SetReferenceToSplash(templateSplash);
    NimboAppSplashController copying(fromTemplate);
    Task<void> show = copying.ShowAsync({});
    ASSERT_NE(copying.Splash(), nullptr);
    EXPECT_NE(copying.Splash(), templateSplash);
    EXPECT_NE(copying.Splash()->gameObject()->GetScene(), nullptr);

    DefaultAppSplash* inScene = SceneSplash();
    Ref<GameObject> sceneObject = inScene->gameObject();
    auto direct = std::make_shared<NimboAppSplashConfig>();
    direct->SetReferenceToSplash(inScene);
    direct->SetMinDuration(0);
    NimboAppSplashController using_(direct);
    Task<void> show2 = using_.ShowAsync({});
    EXPECT_EQ(using_.Splash(), inScene);
    Frames(3);
    Task<void> hide = using_.HideAsync({});
    Frames(20, 0.05f);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(sceneObject);
    // The template itself is never shown nor destroyed.
    EXPECT_FALSE(templateSplash->IsDestroyRequested());
}

TEST_F(NimboAppSplashControllerTest, FallsBackThroughResourcePathSceneAndBuiltInTemplates) {
    WriteBuiltInTemplates();
    testing::WriteFile(dir / "Custom/MySplash.json", kTemporarySplash);
    TemporaryAppSplash::SetProductName("Wrenfall Test");

    auto withPath = std::make_shared<NimboAppSplashConfig>();
    withPath->SetPathToSplashResource("Custom/MySplash");
    NimboAppSplashController pathController(withPath);
    Task<void> t1 = pathController.ShowAsync({});
    auto* fromPath = dynamic_cast<TemporaryAppSplash*>(pathController.Splash());
    ASSERT_NE(fromPath, nullptr);
    EXPECT_EQ(fromPath->ProjectName()->GetText(), "Wrenfall Test");

    // Nothing configured: the splash already in the scene wins over the built-in templates.
    NimboAppSplashController sceneController;
    Task<void> t2 = sceneController.ShowAsync({});
    EXPECT_EQ(sceneController.Splash(), fromPath);
    Object::Destroy(fromPath->gameObject());
    Frames(1);

    struct Case {
        bool withSprite;
        bool expectDefault;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.withSprite);
        auto config = std::make_shared<NimboAppSplashConfig>();
        if (c.withSprite) config->SetSprite(Picture(100, 0));
        NimboAppSplashController controller(config);
        Task<void> t = controller.ShowAsync({});
        ASSERT_NE(controller.Splash(), nullptr);
        if (c.expectDefault) {
            auto* splash = dynamic_cast<DefaultAppSplash*>(controller.Splash());
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(splash->GetImage()->GetSprite(), config->GetSprite());
            EXPECT_FLOAT_EQ(splash->Fitter()->AspectRatio(), 0.0f);  // zero-height picture
        } else {
            auto* splash = dynamic_cast<TemporaryAppSplash*>(controller.Splash());
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(splash->ProjectName()->GetText(), "Wrenfall Test");
        }
        Object::Destroy(controller.Splash()->gameObject());
        Frames(1);
    }
    TemporaryAppSplash::SetProductName("Wrenfall");
}

TEST_F(NimboAppSplashControllerTest, NoSplashAnywhereLogsAndShowingAndHidingStillComplete) {
    testing::WriteFile(dir / "Custom/Broken.json", "{ not json");
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetPathToSplashResource("Custom/Broken");
    config->SetMinDuration(0.1f);
    NimboAppSplashController controller(config);
    LogCapture log;
    Task<void> show = controller.ShowAsync({});
    EXPECT_EQ(controller.Splash(), nullptr);
    EXPECT_EQ(log.Messages(LogType::Error).back(), "Failed to create application splash");
    Frames(3);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    Task<void> hide = controller.HideAsync({});
    Frames(5, 0.05f);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
}

TEST_F(NimboAppSplashControllerTest, CancellingFailsTheWaitsAndLeavesTheSplashUp) {
    DefaultAppSplash* splash = SceneSplash();
    NimboAppSplashController controller;
    CancellationTokenSource duringShow;
    Task<void> show = controller.ShowAsync(duringShow.Token());
    Frames(1);
    duringShow.Cancel();
    Frames(2);
    EXPECT_TRUE(show.IsCanceled());

    CancellationTokenSource duringHide;
    Task<void> hide = controller.HideAsync(duringHide.Token());
    Frames(2, 0.1f);
    duringHide.Cancel();
    Frames(20, 0.1f);
    EXPECT_TRUE(hide.IsCanceled());
    EXPECT_EQ(controller.Splash(), splash);
    EXPECT_FLOAT_EQ(splash->GetCanvasGroup()->Alpha(), 1.0f);
}

TEST_F(NimboAppSplashControllerTest, ShowingKeepsTheUiCameraUntilHidden) {
    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<ui::UICamera>()->SetCamera(camera);
    DefaultAppSplash* splash = SceneSplash();
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetMinDuration(0);
    NimboAppSplashController controller(config);
    Task<void> show = controller.ShowAsync({});
    EXPECT_EQ(splash->KeptCamera(), camera);
    Frames(3);
    Task<void> hide = controller.HideAsync({});
    Frames(1);
    EXPECT_EQ(splash->KeptCamera(), nullptr);
}

TEST_F(NimboAppSplashControllerTest, BuilderFormsSetAControllerWithTheirConfiguration) {
    DefaultAppSplash* reference = SceneSplash();
    auto sprite = Picture(10, 10);
    auto given = std::make_shared<NimboAppSplashConfig>();
    given->SetMinDuration(3);

    auto configOf = [](CommonAppHostBuilder& builder) -> const NimboAppSplashConfig& {
        auto* controller = dynamic_cast<NimboAppSplashController*>(builder.ApplicationSplash().get());
        EXPECT_NE(controller, nullptr);
        return controller->Config();
    };
    {
        CommonAppHostBuilder builder;
        SetNimboApplicationSplash(builder);
        EXPECT_FLOAT_EQ(configOf(builder).MinDuration(), 1.2f);
        EXPECT_FALSE(configOf(builder).CanUseDefaultSplash());
    }
    {
        CommonAppHostBuilder builder;
        SetNimboApplicationSplash(builder, std::shared_ptr<NimboAppSplashConfig>());
        EXPECT_FLOAT_EQ(configOf(builder).MinDuration(), 1.2f);
        SetNimboApplicationSplash(builder, given);
        EXPECT_EQ(&configOf(builder), given.get());
    }
    {
        CommonAppHostBuilder builder;
        SetNimboApplicationSplash(builder, [](NimboAppSplashConfig& c) { c.SetMinDuration(2); });
        EXPECT_FLOAT_EQ(configOf(builder).MinDuration(), 2.0f);
    }
    {
        CommonAppHostBuilder builder;
        SetNimboApplicationSplash(builder, static_cast<NimboAppSplash*>(reference), sprite);
        EXPECT_EQ(configOf(builder).ReferenceToSplash(), reference);
        EXPECT_EQ(configOf(builder).GetSprite(), sprite);
        EXPECT_TRUE(configOf(builder).CanUseDefaultSplash());
        EXPECT_FLOAT_EQ(configOf(builder).MinDuration(), 1.2f);
    }
    {
        CommonAppHostBuilder builder;
        SetNimboApplicationSplash(builder, std::string("AppSplash/Mine"));
        EXPECT_EQ(configOf(builder).PathToSplashResource(), "AppSplash/Mine");
        EXPECT_EQ(configOf(builder).ReferenceToSplash(), nullptr);
    }
}

}  // namespace
}  // namespace wf::app
