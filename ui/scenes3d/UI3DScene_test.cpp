/*
 * Drives the stage, its outline and the loot chest through real frames on a test canvas. The
 * fixture builds an inactive scene and records the colour of each blit made with a material, so a
 * test can configure the scene, activate it, advance frames and then compare renders, blits and
 * pooled textures. Activation is the step that starts the work, so anything the first render must
 * see is set before it. The last two tests cover the outline image that waits for a texture and
 * the chest's subscriptions.
 */
#include "ui/scenes3d/UI3DSceneBase.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UITestSupport.h"
#include "ui/scenes3d/LootChest.h"

namespace wf::ui {
namespace {

// Shared canvas and blit recorder. The recorder listens to an event outside the fixture, so it is
// attached and detached around each test.
class UI3DSceneTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        // Some tests compare TemporaryInUse with exact counts, so textures taken by an earlier
        // test must not be included.
        RenderTexture::ResetTemporaryPool();
        blitSubscription = Graphics::Blitted().Subscribe([this](const Graphics::BlitInfo& info) {
            // The colour is copied during the blit because the blur reuses one material and
            // recolours it for the next ring. Blits without a material are not recorded.
            if (info.material) blitColors.push_back(info.material->GetColor("_Color"));
        });
    }
    void TearDown() override {
        // The handler captures this and the event outlives the fixture, so the subscription must
        // end here.
        Graphics::Blitted().Unsubscribe(blitSubscription);
        UiTest::TearDown();
    }
    // An inactive view with a stage camera (one-frame: disabled until asked) under the canvas.
    UI3DScene* MakeScene(bool oneFrame = true) {
        GameObject* view = GameObject::Create("View", &canvas->GetTransform());
        // Kept inactive while it is assembled, so that OnEnable does not take a texture before
        // Setup has supplied the camera and the size.
        view->SetActive(false);
        GameObject* stage = GameObject::Create("Stage", &view->GetTransform());
        auto* camera = GameObject::Create("StageCamera", &stage->GetTransform())->AddComponent<Camera>();
        camera->SetOrthographic(true);
        if (oneFrame) camera->SetEnabled(false);
        camera->GetGameObject().SetActive(false);
        GameObject* holder = GameObject::Create("Holder", &stage->GetTransform());
        auto* scene = view->AddComponent<UI3DScene>();
        scene->Setup(camera, holder, 256, 400, oneFrame);
        return scene;
    }
    // Counts camera renders among the texture's draws and leaves out other kinds. The scene must
    // hold a texture, so this cannot be called after it is disabled.
    static std::size_t CameraRenders(const UI3DScene& scene) {
        std::size_t renders = 0;
        for (const auto& draw : scene.Texture()->Draws())
            renders += draw.kind == RenderTexture::Draw::Kind::CameraRender;
        return renders;
    }

    Canvas* canvas = nullptr;
    std::vector<Color> blitColors;
    SubscriptionId blitSubscription{};
};

TEST_F(UI3DSceneTest, EnablingTakesTheTextureAndRendersOnceAtTheEndOfTheFrame) {
    UI3DScene* scene = MakeScene();
    scene->GetGameObject().SetActive(true);
    ASSERT_NE(scene->Texture(), nullptr);
    const RenderTextureDescriptor& texture = scene->Texture()->Descriptor();
    EXPECT_EQ(texture.width, 256);
    EXPECT_EQ(texture.height, 256);
    EXPECT_EQ(texture.depthBufferBits, 16);
    EXPECT_EQ(texture.msaaSamples, 2);
    EXPECT_EQ(scene->GetTexture(), scene->Texture()) << "the image shows it";
    EXPECT_EQ(scene->StageCamera()->TargetTexture(), scene->Texture());
    EXPECT_TRUE(scene->StageCamera()->GetGameObject().ActiveSelf());
    // The texture exists as soon as the object is active, but readiness comes with the render at
    // the end of the frame.
    EXPECT_FALSE(scene->IsReady());
    Frames(1);
    EXPECT_TRUE(scene->IsReady());
    EXPECT_EQ(CameraRenders(*scene), 1u);
    EXPECT_FALSE(scene->StageCamera()->IsEnabled()) << "a one-frame camera renders only on request";
    // Further frames must add no render, which shows that the first one was a single request and
    // not a camera left running.
    Frames(3);
    EXPECT_EQ(CameraRenders(*scene), 1u);

    scene->GetGameObject().SetActive(false);
    EXPECT_EQ(scene->Texture(), nullptr);
    EXPECT_EQ(scene->GetTexture(), nullptr);
    EXPECT_FALSE(scene->StageCamera()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene->IsReady());
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0) << "the texture is back in the pool";
}

TEST_F(UI3DSceneTest, TheStageHeightFollowsTheCanvasScalersWorldScale) {
    struct Case {
        float scale, halfHeight;
    };
    // halfHeight is scale × 0.5 × 400, so 100 for a scale of 0.5 and 200 for 1. The canvas's own
    // world scale multiplies both, because LossyScale includes the parents.
    for (const Case& c : {Case{0.5f, 0.25f * 400}, Case{1, 0.5f * 400}}) {
        GameObject* scaled = GameObject::Create("Scaled", &canvas->GetTransform());
        scaled->AddComponent<CanvasScaler>();
        scaled->GetTransform().SetLocalScale(Vector3::one * c.scale);
        UI3DScene* scene = MakeScene();
        // Moved while still inactive, so the routine started by the activation finds the new
        // scaler as the nearest one above the scene.
        scene->GetTransform().SetParent(&scaled->GetTransform(), false);
        scene->GetGameObject().SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(scene->StageCamera()->OrthographicSize(),
                        c.halfHeight * canvas->GetTransform().LossyScale().x)
            << c.scale;
    }
}

TEST_F(UI3DSceneTest, DisablingInTheEnableFrameCancelsTheRender) {
    UI3DScene* scene = MakeScene();
    scene->GetGameObject().SetActive(true);
    // This extra pointer keeps the texture readable after the scene has dropped its own, so its
    // draw list can be checked at the end.
    std::shared_ptr<RenderTexture> texture = scene->Texture();
    // Disables the component rather than its object, in the same frame, while the first render is
    // still waiting. The two frames that follow would have let that render run.
    scene->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(scene->IsReady());
    EXPECT_EQ(scene->GetTexture(), nullptr) << "the image shows nothing";
    EXPECT_TRUE(texture->Draws().empty()) << "nothing was rendered";
}

TEST_F(UI3DSceneTest, OutlineRingsAreBlurredInOrderAndTheLimitKeepsTheFirst) {
    UI3DScene* scene = MakeScene();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    scene->SetOutline(std::make_shared<Material>(Shader::Find("Outline")), {{6, red}, {4, green}, {2, blue}});
    scene->SetIsOutlineEnabled(true);
    scene->GetGameObject().SetActive(true);
    Frames(1);
    // Two vertical and horizontal blurs per ring.
    EXPECT_EQ(blitColors,
              (std::vector<Color>{red, red, red, red, green, green, green, green, blue, blue, blue, blue}));
    // The one still in use is the stage texture, which the scene holds until it is disabled.
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 1) << "the blur's own texture went back";

    // Cutting three rings to one leaves red, the first setting. It is then also the last in the
    // list, so SetOutlineColor recolours it.
    scene->SetOutlineColorLimit(1);
    ASSERT_EQ(scene->GetOutlineSettings().size(), 1u);
    EXPECT_EQ(scene->GetOutlineSettings()[0].color, red);
    scene->SetOutlineColor(blue);
    EXPECT_EQ(scene->GetOutlineSettings()[0].color, blue) << "the first is now the outermost";

    // Cleared so that the check below sees only blits made after the switch to a continuous
    // camera.
    blitColors.clear();
    scene->SetOneFrameCamera(false);
    EXPECT_TRUE(scene->StageCamera()->IsEnabled()) << "a continuous camera renders every frame";
    scene->RenderOneFrame();
    EXPECT_TRUE(blitColors.empty()) << "no one-shot render, no outline";
}

// The outline's blur material comes with the scene's designer data; a scene asked for an outline without
// one says so once and shows its picture bare.
TEST_F(UI3DSceneTest, TheOutlineMaterialIsTheDesignersAndItsAbsenceIsLogged) {
    // One way the designer data may give the outline material, with the blits expected per render
    // and the errors expected over both renders.
    struct Case {
        const char* outlineField;
        std::size_t blits;
        std::size_t errors;
    };
    // One ring with two passes of two blits gives 4 per render. A field left out and an explicit
    // null must behave alike: no blits and a single error.
    const Case cases[] = {{R"("_postprocessingOutline": "Wrenfall/UIOutlineBlur",)", 4, 0},
                          {"", 0, 1},
                          {R"("_postprocessingOutline": null,)", 0, 1}};
    for (const Case& c : cases) {
        // The case's field is spliced in as text, trailing comma included, so an empty string
        // still leaves valid JSON. The view is inactive in the document, which lets the outline be
        // enabled before the first render.
        const std::string document =
            std::string(R"({ "name": "Stage", "root": { "name": "View", "active": false,
            "components": [ { "type": "RectTransform" }, { "type": "UI3DScene", "id": "scene", "fields": {
              "_camera": { "$ref": "camera" }, "_holder": { "$ref": "holder" }, "_oneFrameCamera": true, )") +
            c.outlineField + R"(
              "_outlineSettings": [ { "blurSize": 4, "color": [ 1, 0, 0, 1 ] } ] } } ],
            "children": [
              { "name": "StageCamera", "active": false, "components": [ { "type": "Camera", "id": "camera" } ] },
              { "name": "Holder", "id": "holder" } ] } })";
        GameObject* view = Instantiate(Template::Parse(document, "Templates/Stage"), &canvas->GetTransform());
        ASSERT_NE(view, nullptr) << c.outlineField;
        auto* scene = view->GetComponent<UI3DScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->OutlineMaterial() != nullptr, c.blits > 0) << c.outlineField;
        if (scene->OutlineMaterial()) {
            EXPECT_EQ(scene->OutlineMaterial()->ShaderName(), "Wrenfall/UIOutlineBlur");
        }
        scene->SetIsOutlineEnabled(true);
        blitColors.clear();
        // Capturing starts just before activation, so messages from parsing and instantiating are
        // not counted.
        LogCapture log;
        view->SetActive(true);
        Frames(1);
        // The second render, after the one made by the activation: 2 × 4 = 8 blits with a
        // material, and without one no second error.
        scene->RenderOneFrame();
        EXPECT_EQ(blitColors.size(), 2 * c.blits) << c.outlineField << ": two renders, four blits each";
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        EXPECT_EQ(errors.size(), c.errors) << c.outlineField << ": said once for both renders";
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("no outline material"), std::string::npos) << errors[0];
        }
        // Destroyed at once, so the next case starts without this stage under the canvas.
        Object::DestroyImmediate(view);
    }
}

TEST_F(UI3DSceneTest, TheOutlineImageShowsTheTextureOnceItExists) {
    UI3DScene* scene = MakeScene();
    GameObject* holder = GameObject::Create("OutlineHolder", &canvas->GetTransform());
    auto* outline = holder->AddComponent<UI3DSceneOutline>();
    auto* image = GameObject::Create("Outline", &holder->GetTransform())->AddComponent<RawImage>();
    image->GetGameObject().SetActive(false);
    outline->SetImage(image);
    // Called while the scene is inactive and has no texture, so the routine has to wait through
    // the frames below.
    outline->Init(scene);
    Frames(3);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf()) << "waiting for the scene";
    scene->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(image->GetGameObject().ActiveSelf());
    EXPECT_EQ(image->GetTexture(), scene->Texture());
    outline->SetColor(Color::red);
    EXPECT_EQ(image->GetColor(), Color::red);
}

TEST_F(UI3DSceneTest, TheLootChestOpensAtItsAnimationEventAndEachOpenSubscribesAgain) {
    GameObject* chestObject = GameObject::Create("Chest", &canvas->GetTransform());
    auto* invoker = chestObject->AddComponent<lark::AnimationEventInvoker>();
    auto* vfx = chestObject->AddComponent<ParticleSystem>();
    vfx->SetPlayOnAwake(false);
    auto* chest = chestObject->AddComponent<LootChest>();
    // Scene and outline are left null: Initialize then skips the outline, and the event path needs
    // only the invoker and the effect.
    chest->Setup(nullptr, nullptr, invoker, vfx);
    int opened = 0;
    chest->Opened.Subscribe([&] { ++opened; });
    chest->Initialize();
    // Fired before Open, when the chest has no subscription to the invoker yet.
    invoker->InvokeEvent();
    EXPECT_EQ(opened, 0) << "not open yet";
    chest->Open();
    // Taken as a baseline, so the check measures the plays added by one event and not the total.
    const int plays = vfx->PlayCount();
    invoker->InvokeEvent();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(vfx->PlayCount(), plays + 1);
    // A second subscription joins the first, so the next event raises Opened twice: 1 + 2 = 3.
    chest->Open();
    invoker->InvokeEvent();
    EXPECT_EQ(opened, 3) << "opened twice: raised twice";
}

}  // namespace
}  // namespace wf::ui
