/*
 * Checks the mesh and hit test of the shade image through its public setters and the mesh it
 * produces. The fixture builds one image with margin 10, padding 5 and a 40 x 20 focused rectangle
 * at the origin, and the tests change one input at a time from there. Setters take effect in the
 * mesh when a frame runs, so the tests read vertices through a helper that advances one frame
 * first. Vertex numbers are part of what is tested: 1 and 11 are opposite margin corners, 2 and 12
 * opposite hole corners.
 */
#include "ui/images/RectHoleImage.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITestSupport.h"
#include "ui/images/ICanvasRaycastFilter.h"

namespace wf::ui {
namespace {

// A 200 x 100 image centred on its pivot, so its layout rectangle is (-100, -50) to (100, 50).
class RectHoleImageTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt =
            MakeRect("Hole", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        image = rt.GetGameObject().AddComponent<RectHoleImage>();
        image->SetMargin(10);
        image->SetPadding(5);
        image->SetFocusedRect(Rect(0, 0, 40, 20));
    }
    // Runs a frame before handing out the mesh, so that changes made since the last frame are in
    // it.
    const Mesh& Built() {
        Frames(1);
        return image->GetMesh();
    }
    RectHoleImage* image = nullptr;
};

TEST_F(RectHoleImageTest, TwentyVerticesAroundAHoleShrunkByThePadding) {
    const Mesh& mesh = Built();
    ASSERT_EQ(mesh.VertexCount(), RectHoleImage::kVertexCount);
    EXPECT_EQ(mesh.Triangles().size(), size_t(3 * RectHoleImage::kTriangleCount));
    const std::vector<Vector3>& v = mesh.Vertices();
    EXPECT_EQ(v[0], Vector3(-100, -50, 0)) << "outer corner";
    // The focused corner (0, 0) moved out by the margin of 10; vertex 11 is the opposite corner,
    // (40 + 10, 20 + 10).
    EXPECT_EQ(v[1], Vector3(-10, -10, 0)) << "margin corner";
    // The same corner moved in by the padding of 5; vertex 12 is the opposite one, (40 - 5, 20 -
    // 5).
    EXPECT_EQ(v[2], Vector3(5, 5, 0)) << "hole corner";
    EXPECT_EQ(v[12], Vector3(35, 15, 0));
    EXPECT_EQ(v[11], Vector3(50, 30, 0));
    // No triangle lies inside the hole: every triangle has a vertex outside the inner rectangle.
    const Rect hole = Rect::MinMaxRect(5, 5, 35, 15);
    const std::vector<int>& t = mesh.Triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        bool outside = false;
        for (size_t k = 0; k < 3; ++k) {
            Vector3 p = v[size_t(t[i + k])];
            // The comparisons are strict, so points on the hole's edge count as inside. A triangle
            // joining only hole corners therefore fails the check.
            outside |= p.x < hole.xMin() || p.x > hole.xMax() || p.y < hole.yMin() || p.y > hole.yMax();
        }
        EXPECT_TRUE(outside) << "triangle " << i / 3;
    }
}

TEST_F(RectHoleImageTest, LerpIsStoredAsGivenAndDrawnClamped) {
    struct Case {
        float lerp;
        Vector3 holeCorner;  // vertex 2
    };
    const Case cases[] = {
        {1.7f, {5, 5, 0}},      // drawn as 1: the focused rectangle
        {-1, {-95, -45, 0}},    // drawn as 0: the whole image, less the padding
        {0.5f, {-45, -20, 0}},  // halfway: corner (-50, -25), size (120, 60)
    };
    for (const Case& c : cases) {
        image->SetRectLerp(c.lerp);
        // The getter must return the raw value, even 1.7 or -1; only the drawing limits it.
        EXPECT_FLOAT_EQ(image->RectLerp(), c.lerp);
        EXPECT_EQ(Built().Vertices()[2], c.holeCorner) << "lerp " << c.lerp;
    }
}

TEST_F(RectHoleImageTest, PaddingBeyondHalfTheHoleMakesALineNotAnInsideOut) {
    // Each axis is limited by itself: 50 becomes 20 on the 40 wide side and 10 on the 20 high
    // side, yet the expected x is 10, so one limit taken from the shorter side serves both axes.
    image->SetPadding(50);  // the hole is 20 high: at most 10 is taken
    const std::vector<Vector3>& v = Built().Vertices();
    EXPECT_EQ(v[2], Vector3(10, 10, 0));
    EXPECT_EQ(v[12], Vector3(30, 10, 0));
    EXPECT_FLOAT_EQ(image->PaddingRect().height, -80) << "the read-only rectangle is not limited";
}

TEST_F(RectHoleImageTest, TextureCoordinatesMapIntoTheSpriteWithAHalfTexelInset) {
    auto texture = std::make_shared<Texture2D>(100, 100);
    // The sprite is the left half of the texture, so u runs from 0 to 0.5 and v from 0 to 1. Half
    // a texel is 0.5 / 100 = 0.005, which gives 0.005 and 0.495 across and 0.995 at the top.
    image->SetSprite(Sprite::Create(texture, Rect(0, 0, 50, 100)));
    std::vector<Vector2> uv = Built().UV();
    ASSERT_EQ(uv.size(), 20u);
    EXPECT_NEAR(uv[0].x, 0.005f, 1e-6f);
    EXPECT_NEAR(uv[0].y, 0.005f, 1e-6f);
    EXPECT_NEAR(uv[2].x, 0.25f, 1e-6f) << "the sprite's centre";
    EXPECT_NEAR(uv[10].x, 0.495f, 1e-6f);
    EXPECT_NEAR(uv[10].y, 0.995f, 1e-6f);
}

TEST_F(RectHoleImageTest, CentreAndSizeSettersKeepTheOtherHalf) {
    image->SetFocusedRectCenter({100, 100});
    // Half the size of 40 x 20 is taken off the centre: (100 - 20, 100 - 10).
    EXPECT_EQ(image->FocusedRect().position(), Vector2(80, 90));
    image->SetFocusedRectSize({10, 10});
    EXPECT_EQ(image->FocusedRect().position(), Vector2(80, 90));
    EXPECT_EQ(image->FocusedRectSize(), Vector2(10, 10));
}

// The tutorial's shade sets its hole every frame: a value set again costs no rebuild, and each real
// change, through any of the setters, reaches the mesh.
TEST_F(RectHoleImageTest, AValueSetAgainRebuildsNothingAndEachChangeReachesTheMesh) {
    Built();
    const int built = image->MeshRebuildCount();
    image->SetFocusedRect(Rect(0, 0, 40, 20));
    // (20, 10) is already the centre of the current rectangle, so this too is a repeated value.
    image->SetFocusedRectCenter({20, 10});
    image->SetFocusedRectSize({40, 20});
    image->SetMargin(10);
    image->SetPadding(5);
    image->SetRectLerp(1);
    Built();
    EXPECT_EQ(image->MeshRebuildCount(), built);

    // The rectangle now starts at (10, 0), and the steps below build on it: the width of 60 puts
    // the far hole corner at 10 + 60 - 5 = 65.
    image->SetFocusedRectCenter({30, 10});
    EXPECT_EQ(Built().Vertices()[2], Vector3(15, 5, 0));
    image->SetFocusedRectSize({60, 20});
    EXPECT_EQ(Built().Vertices()[12], Vector3(65, 15, 0));
    image->SetPadding(2);
    EXPECT_EQ(Built().Vertices()[2], Vector3(12, 2, 0));
    image->SetMargin(0);
    EXPECT_EQ(Built().Vertices()[1], Vector3(10, 0, 0));
    image->SetFocusedRect(Rect(0, 0, 40, 20));
    EXPECT_EQ(Built().Vertices()[2], Vector3(2, 2, 0));
    // Five real changes, each followed by a frame, give five rebuilds.
    EXPECT_EQ(image->MeshRebuildCount(), built + 5);
}

// Takes points right of x = 540 on the screen.
struct RightHalfFilter : Component, ICanvasRaycastFilter {
    bool IsRaycastLocationValid(Vector2 p, const Camera*) const override { return p.x > 540; }
};

TEST_F(RectHoleImageTest, RaycastFiltersOnTheObjectNarrowTheHitTest) {
    auto* filter = image->GetGameObject().AddComponent<RightHalfFilter>();
    EXPECT_TRUE(image->Raycast({560, 960}, nullptr));
    // Both points lie on the image: the last check accepts this one once the filter is disabled,
    // so only the filter can reject it here.
    EXPECT_FALSE(image->Raycast({520, 960}, nullptr));
    filter->SetEnabled(false);
    EXPECT_TRUE(image->Raycast({520, 960}, nullptr)) << "a disabled filter is not asked";
}

}  // namespace
}  // namespace wf::ui
