/*
 * Checks the still by recording what is drawn. The fixture listens to every blit and notes its
 * textures, pass and blur parameter, and Make builds a backdrop bound to the fixture's camera. The
 * tests then compare the recorded chain, the texture's properties and the number of pooled
 * textures in use with what UpdateImage should leave behind. The pool is global, so it is reset
 * around each test to keep those counts exact.
 */
#include "scene/camera/BluredBackgroundImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

using Settings = BluredBackgroundImage::Settings;

// One blit as the blur material held it when drawn.
struct Blit {
    // The addresses serve for identity checks only; the temporaries they point to are back in the
    // pool by the time a test compares them.
    const Texture* source;
    const RenderTexture* destination;
    int pass;
    // Copied at the moment of the blit, because one material serves the whole chain and its vector
    // is overwritten between passes.
    Vector4 parameter;
    // Tells a plain copy from a material blit whose parameter happens to be zero.
    bool withMaterial;
};

class BluredBackgroundImageTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderTexture::ResetTemporaryPool();
        // The callback captures the fixture, so TearDown has to unsubscribe it before the fixture
        // goes.
        _blitted = Graphics::Blitted().Subscribe([this](const Graphics::BlitInfo& info) {
            blits.push_back(
                {info.source, info.destination, info.pass,
                 info.material ? info.material->GetVector(BluredBackgroundImage::kParameterName) : Vector4(),
                 info.material != nullptr});
        });
        GameObject* cameraObject = GameObject::Create("GameCam");
        camera = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override {
        Graphics::Blitted().Unsubscribe(_blitted);
        EngineTest::TearDown();
        RenderTexture::ResetTemporaryPool();
    }

    // The backdrop on an inactive object, woken with its settings.
    BluredBackgroundImage* Make(const Settings& settings) {
        GameObject* object = GameObject::Create("Backdrop");
        // Kept inactive while it is put together, so that Awake does not run before Setup has
        // supplied the shaders; activating it below wakes it.
        object->SetActive(false);
        output = object->AddComponent<RawImage>();
        // Starts disabled, so a test can tell whether UpdateImage switched it on.
        output->SetEnabled(false);
        auto* image = object->AddComponent<BluredBackgroundImage>();
        image->Setup(settings, output);
        object->SetActive(true);
        // The camera may come after waking, since only UpdateImage uses it.
        image->SetCamera(camera);
        return image;
    }

    Camera* camera = nullptr;
    RawImage* output = nullptr;
    std::vector<Blit> blits;

private:
    SubscriptionId _blitted = 0;
};

// The order of the blur: pass 0 into a first temporary, then per iteration one pass each way with the
// spread growing by one, then a plain copy back into the still, every temporary released.
TEST_F(BluredBackgroundImageTest, BlursThroughThePassesOfItsTypeWithAGrowingSpread) {
    // Each case expects one material blit for pass 0 and two per iteration, so three iterations
    // list seven passes and seven spreads. The case without iterations leaves pass 0 alone.
    struct Case {
        BluredBackgroundImage::BlurType type;
        int iterations;
        float size;
        std::vector<int> passes;     // of the material blits, in order
        std::vector<float> spreads;  // "_Parameter".x at each of them
    } cases[] = {
        {BluredBackgroundImage::BlurType::StandardGauss, 2, 3, {0, 1, 2, 1, 2}, {3, 3, 3, 4, 4}},
        {BluredBackgroundImage::BlurType::SgxGauss,
         3,
         1.5f,
         {0, 3, 4, 3, 4, 3, 4},
         {1.5f, 1.5f, 1.5f, 2.5f, 2.5f, 3.5f, 3.5f}},
        {BluredBackgroundImage::BlurType::StandardGauss, 0, 2, {0}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << ", " << c.iterations << " iterations");
        // The recorder runs for the whole test, so the blits of the previous case have to go.
        blits.clear();
        Settings settings;
        settings.blurType = c.type;
        settings.blurIterations = c.iterations;
        settings.blurSize = c.size;
        settings.blurShader = Shader::Find("Hidden/FastBlur");
        BluredBackgroundImage* image = Make(settings);
        image->UpdateImage();

        // A reference to the component's own pointer, valid only until the object is destroyed at
        // the end of the case.
        const std::shared_ptr<RenderTexture>& still = image->CurrentTexture();
        ASSERT_NE(still, nullptr);
        // One more than the material passes, for the copy back: the first case has five passes and
        // six blits.
        ASSERT_EQ(blits.size(), c.passes.size() + 1);
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "blit " << i);
            EXPECT_TRUE(blits[i].withMaterial);
            EXPECT_EQ(blits[i].pass, c.passes[i]);
            EXPECT_FLOAT_EQ(blits[i].parameter.x, c.spreads[i]);
            EXPECT_FLOAT_EQ(blits[i].parameter.y, -c.spreads[i]);
            EXPECT_FLOAT_EQ(blits[i].parameter.z, 0);
            EXPECT_FLOAT_EQ(blits[i].parameter.w, 0);
            // Each blit reads what the one before wrote; none writes into the still.
            EXPECT_EQ(blits[i].source, i == 0 ? still.get() : blits[i - 1].destination);
            EXPECT_NE(blits[i].destination, still.get());
            EXPECT_NE(blits[i].destination, blits[i].source);
        }
        const Blit& last = blits.back();
        EXPECT_FALSE(last.withMaterial) << "the result goes back as a plain copy";
        // The second to last entry is the last material blit. It exists even without iterations,
        // when the list holds just pass 0 and the copy.
        EXPECT_EQ(last.source, blits[blits.size() - 2].destination);
        EXPECT_EQ(last.destination, still.get());
        EXPECT_EQ(RenderTexture::TemporaryInUse(), 1) << "only the still is kept";

        // What the still holds: the camera's render, then the blurred copy.
        ASSERT_EQ(still->Draws().size(), 2u);
        EXPECT_EQ(still->Draws()[0].kind, RenderTexture::Draw::Kind::CameraRender);
        EXPECT_EQ(still->Draws()[0].camera, "GameCam");
        EXPECT_EQ(still->Draws()[1].kind, RenderTexture::Draw::Kind::Blit);
        EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera draws to the screen again";
        // Destroying the object runs OnDestroy, which gives the still back; the count falls to
        // zero and the next case starts from there.
        Object::DestroyImmediate(&image->GetGameObject());
        EXPECT_EQ(RenderTexture::TemporaryInUse(), 0);
    }
}

TEST_F(BluredBackgroundImageTest, TheStillIsTheDownsampledCameraSizeAndShowsInTheOutputImage) {
    Screen::SetResolution(1080, 1920);
    Settings settings;
    settings.downsample = 2;
    settings.uiShader = Shader::Find("UI/Blurred");
    BluredBackgroundImage* image = Make(settings);
    EXPECT_FALSE(output->IsEnabled());
    image->UpdateImage();

    // A copy of the pointer, not a reference, so the first still can be compared with the
    // component's current one after the swap below.
    const std::shared_ptr<RenderTexture> still = image->CurrentTexture();
    ASSERT_NE(still, nullptr);
    // 270 x 480 for this screen and a downsample of 2.
    EXPECT_EQ(still->Width(), 1080 >> 2);
    EXPECT_EQ(still->Height(), 1920 >> 2);
    // Written as plain numbers, so changing the component's constants shows up here.
    EXPECT_EQ(still->DepthBufferBits(), 16);
    EXPECT_EQ(still->AntiAliasing(), 2);
    EXPECT_FALSE(still->UseMipMap());
    // Set by Blur on its source, not by the descriptor.
    EXPECT_EQ(still->GetFilterMode(), FilterMode::Bilinear);
    EXPECT_TRUE(output->IsEnabled());
    EXPECT_EQ(output->GetTexture(), still);
    ASSERT_NE(output->CustomMaterial(), nullptr);
    EXPECT_EQ(output->CustomMaterial()->ShaderName(), "UI/Blurred");

    // The same size keeps the texture; a new screen size swaps it and gives the old one back.
    image->UpdateImage();
    EXPECT_EQ(image->CurrentTexture(), still);
    EXPECT_EQ(still->Draws().size(), 2u) << "a new still replaces the old record";
    Screen::SetResolution(720, 1280);
    image->UpdateImage();
    EXPECT_NE(image->CurrentTexture(), still);
    // 720 >> 2 is 180, which differs from the 270 held before, so TakeRenderTexture cannot reuse
    // the old texture.
    EXPECT_EQ(image->CurrentTexture()->Width(), 720 >> 2);
    // Still one after three updates: the second reused the texture and the third released it
    // before taking another.
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 1);
}

TEST_F(BluredBackgroundImageTest, WithoutACameraItLogsAndLeavesTheImageAlone) {
    BluredBackgroundImage* image = Make(Settings{});
    image->SetCamera(nullptr);
    // Has to exist before the update so that it catches the error.
    LogCapture log;
    image->UpdateImage();
    EXPECT_TRUE(log.Contains("no camera"));
    EXPECT_EQ(image->CurrentTexture(), nullptr);
    EXPECT_FALSE(output->IsEnabled());
    // The missing camera is found before anything is drawn, so not even the first pass runs.
    EXPECT_TRUE(blits.empty());
}

}  // namespace
}  // namespace wf::scene
