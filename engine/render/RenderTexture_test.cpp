/*
 * Checks how the pool reuses textures, what the draw record keeps and how a camera measures and
 * draws into a target. The pool belongs to the whole process, so the fixture empties it around
 * each test; otherwise the counts and the identity of reused textures would depend on the tests
 * run before.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class RenderTextureTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderTexture::ResetTemporaryPool();
    }
    void TearDown() override {
        // The reverse of SetUp: the pool lets go of its textures before the engine fixture is torn
        // down.
        RenderTexture::ResetTemporaryPool();
        EngineTest::TearDown();
    }
};

TEST_F(RenderTextureTest, ThePoolHandsBackOnlyReleasedTexturesOfTheSameDescription) {
    std::shared_ptr<RenderTexture> a = RenderTexture::GetTemporary(64, 32, 16);
    a->SetFilterMode(FilterMode::Point);
    Graphics::Blit(Texture2D::whiteTexture(), a);
    // The texture returned here is dropped at once, yet the pool still counts it as lent, which
    // makes 2 with the first one.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 16).get() == a.get(), false) << "a is still in use";
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 2);

    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);  // twice: no second entry in the pool
    // It has the same description but was made directly, so the pool ignores it. The count of 1
    // that remains is the unnamed texture requested above.
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(RenderTextureDescriptor{64, 32, 16}));
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 1);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 0), a) << "another depth buffer is another description";

    std::shared_ptr<RenderTexture> again = RenderTexture::GetTemporary(64, 32, 16);
    // No other free texture matches, since the unnamed one of this description was never released.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->Draws().empty()) << "a texture taken again holds no record of earlier draws";
    EXPECT_EQ(again->GetFilterMode(), FilterMode::Bilinear);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 16), a) << "handed out once only";
}

TEST_F(RenderTextureTest, ACameraWithATargetRendersIntoItAndMeasuresIt) {
    Camera* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->SetViewportRect(Rect(0, 0, 0.5f, 1));
    // The view takes half the width, so 540 stands for a screen 1080 pixels wide. With the target
    // below it is 0.5 * 200 = 100 wide and the full 100 high.
    EXPECT_EQ(camera->PixelWidth(), 540);
    auto target = RenderTexture::GetTemporary(200, 100, 16);
    camera->SetTargetTexture(target);
    EXPECT_EQ(camera->PixelWidth(), 100);
    EXPECT_EQ(camera->PixelHeight(), 100);
    camera->Render();

    Material blur(Shader::Find("Blur"));
    auto copy = RenderTexture::GetTemporary(200, 100);
    Graphics::Blit(target, copy, &blur, 3);
    // Being the source of the blit leaves no entry; the only draw on the target is the camera's
    // render.
    ASSERT_EQ(target->Draws().size(), 1u);
    EXPECT_EQ(target->Draws()[0].kind, RenderTexture::Draw::Kind::CameraRender);
    EXPECT_EQ(target->Draws()[0].camera, "Cam");
    ASSERT_EQ(copy->Draws().size(), 1u);
    // The record holds its source weakly, and the lock succeeds because the target is still owned
    // here.
    EXPECT_EQ(copy->Draws()[0].source.lock(), target);
    EXPECT_EQ(copy->Draws()[0].shader, "Blur");
    EXPECT_EQ(copy->Draws()[0].pass, 3);
}

// A texture drawn into all through a level (the fog's view, redrawn at every stamp) keeps only its latest
// draws, oldest first.
TEST_F(RenderTextureTest, ATextureDrawnIntoWithoutEndKeepsOnlyItsLatestDraws) {
    // Both requests are alike, but the first texture is still in use, so source and view are two
    // different textures.
    auto source = RenderTexture::GetTemporary(8, 8);
    auto view = RenderTexture::GetTemporary(8, 8);
    Material blur(Shader::Find("Blur"));
    const int blits = 1000;
    // The pass serves as a serial number that tells which draws are left: of 0 to 999 the last 64
    // remain, from 1000 - 64 = 936 to 999.
    for (int pass = 0; pass < blits; ++pass) Graphics::Blit(source, view, &blur, pass);
    ASSERT_EQ(view->Draws().size(), RenderTexture::kMaxRecordedDraws);
    EXPECT_EQ(view->Draws().front().pass, blits - int(RenderTexture::kMaxRecordedDraws));
    EXPECT_EQ(view->Draws().back().pass, blits - 1);
}

}  // namespace
}  // namespace wf
