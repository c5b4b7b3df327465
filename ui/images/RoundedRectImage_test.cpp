/*
 * Checks the exact geometry of the rounded panel and the fill bar, and which setter calls cost a
 * rebuild. Each test makes its own image without a sprite, so the mesh carries the relative
 * texture coordinates unchanged and they can be compared directly. Rebuild tests draw once,
 * remember the count, and compare it after further frames. The last test runs the fill tween over
 * real frames and then kills it.
 */
#include "ui/images/RoundedRectImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"

namespace wf::ui {
namespace {

// Rectangles pivoted at their lower-left corner, so local x and y run from 0 to the size.
class RoundedRectTest : public testing::UiTest {
protected:
    template <class T>
    T* Make(Vector2 size) {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt =
            MakeRect("Rounded", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, size, {}, {0, 0});
        return rt.GetGameObject().AddComponent<T>();
    }
    // A frame must pass before the mesh shows what the setters stored, and before the rebuild
    // count can move.
    static const Mesh& Built(Graphic& image) {
        Frames(1);
        return image.GetMesh();
    }
};

TEST_F(RoundedRectTest, SixteenVerticesAndEighteenTrianglesAsTabled) {
    auto* image = Make<RoundedRectImage>({200, 100});
    image->SetRadius(20);
    const Mesh& mesh = Built(*image);
    ASSERT_EQ(mesh.VertexCount(), 16);
    // Written out in full, not taken from the image's code, so that a change in vertex order or
    // winding shows up here.
    const std::vector<int> triangles = {0,  1,  3,  2,  3,  1,  3,  2,  4, 5,  4, 2,  7, 4,  6,  5,  6,  4,
                                        6,  5,  8,  11, 6,  8,  10, 11, 9, 8,  9, 11, 9, 8,  14, 15, 14, 8,
                                        13, 14, 12, 15, 12, 14, 1,  12, 2, 15, 2, 12, 2, 15, 5,  8,  5,  15};
    EXPECT_EQ(mesh.Triangles(), triangles);
    const std::vector<Vector3>& v = mesh.Vertices();
    const std::vector<Vector2> uv = mesh.UV();
    struct Expect {
        int index;
        Vector3 position;
        Vector2 uv;
    };
    // Two vertices from each corner. With radius 20 on 200 x 100 the inner lines lie at x = 20 and
    // 180 and y = 20 and 80.
    const Expect expected[] = {
        {0, {0, 0, 0}, {0, 0}},       {2, {20, 20, 0}, {0.5f, 0.5f}},  {4, {180, 0, 0}, {0.5f, 0}},
        {6, {200, 20, 0}, {1, 0.5f}}, {9, {180, 100, 0}, {0.5f, 1}},   {10, {200, 100, 0}, {1, 1}},
        {12, {0, 80, 0}, {0, 0.5f}},  {15, {20, 80, 0}, {0.5f, 0.5f}},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(v[size_t(e.index)], e.position) << "vertex " << e.index;
        EXPECT_EQ(uv[size_t(e.index)], e.uv) << "no sprite: the relative coordinates, vertex " << e.index;
    }
}

TEST_F(RoundedRectTest, RadiusIsLimitedByHalfTheSmallerSide) {
    // The radius is left at its default of 40; half the height, 15, is the smallest of the three
    // limits.
    auto* image = Make<RoundedRectImage>({100, 30});
    const std::vector<Vector3>& v = Built(*image).Vertices();
    EXPECT_EQ(v[1], Vector3(0, 15, 0)) << "radius 40 on a bar 30 high is 15";
    EXPECT_EQ(v[12], Vector3(0, 15, 0)) << "the corners meet in the vertical middle";
    EXPECT_EQ(v[2], Vector3(15, 15, 0));
}

TEST_F(RoundedRectTest, CornerRadiiRebuildOnlyInTheModeTheyBelongTo) {
    auto* image = Make<RoundedRectImage>({200, 100});
    // Unlinked before the first frame, so this change is already in the count taken below.
    image->SetIsCornersLinked(false);
    Built(*image);
    const int rebuilds = image->MeshRebuildCount();
    // The linked radius still has to be stored, since the getter and the out-of-range corner index
    // return it.
    image->SetRadius(10);
    Built(*image);
    EXPECT_EQ(image->MeshRebuildCount(), rebuilds) << "the linked radius is stored but not drawn";
    EXPECT_EQ(image->Radius(), 10);
    // 40 is the corner's default, so nothing differs.
    image->SetLeftTopRadius(40);
    Built(*image);
    EXPECT_EQ(image->MeshRebuildCount(), rebuilds) << "the same value again does nothing";
    image->SetLeftTopRadius(-5);
    const std::vector<Vector3>& v = Built(*image).Vertices();
    EXPECT_EQ(image->MeshRebuildCount(), rebuilds + 1);
    EXPECT_EQ(image->LeftTopRadius(), 0) << "negative radii are raised to 0";
    // With radius 0 the vertex at y1 - r3 moves up to the corner itself, 100 - 0.
    EXPECT_EQ(v[12], Vector3(0, 100, 0)) << "a square left-top corner";
    EXPECT_EQ(v[1], Vector3(0, 40, 0)) << "the other corners keep theirs";
    EXPECT_EQ(image->GetRadius(3), 0);
    EXPECT_EQ(image->GetRadius(7), 10) << "an unknown corner reads the linked radius";
}

// A bar 200 wide and 40 high with radius 20.
TEST_F(RoundedRectTest, FillBarIsCutIntoCapsAndABody) {
    auto* bar = Make<RoundedRectFillImage>({200, 40});
    bar->SetRadius(20);
    struct Section {
        float left, right, uLeft, uRight;
    };
    struct Case {
        float fill;
        std::vector<Section> sections;
    };
    // The fill end is 200 times the amount. 0.05 ends at 10, half way through the left cap, so u
    // is 0.25; 0.5 ends at 100 in the body; 0.95 ends at 190, half way through the right cap, so u
    // is 0.75. Amount 0 still gives one section, with no width.
    const Case cases[] = {
        {0, {{0, 0, 0, 0}}},
        {0.05f, {{0, 10, 0, 0.25f}}},
        {0.5f, {{0, 20, 0, 0.5f}, {20, 100, 0.5f, 0.5f}}},
        {0.95f, {{0, 20, 0, 0.5f}, {20, 180, 0.5f, 0.5f}, {180, 190, 0.5f, 0.75f}}},
        {1, {{0, 20, 0, 0.5f}, {20, 180, 0.5f, 0.5f}, {180, 200, 0.5f, 1}}},
    };
    for (const Case& c : cases) {
        bar->SetFillAmount(c.fill);
        const Mesh& mesh = Built(*bar);
        ASSERT_EQ(mesh.VertexCount(), int(8 * c.sections.size())) << "fill " << c.fill;
        // Six triangles a section make 18 indices.
        EXPECT_EQ(mesh.Triangles().size(), 18 * c.sections.size());
        const std::vector<Vector3>& v = mesh.Vertices();
        const std::vector<Vector2> uv = mesh.UV();
        for (size_t s = 0; s < c.sections.size(); ++s) {
            const Section& e = c.sections[s];
            const size_t base = 8 * s;
            // Positions along the bar come from a product such as 200 * 0.95, which is not exact
            // in floating point, hence the tolerance.
            EXPECT_NEAR(v[base].x, e.left, 1e-3f) << "fill " << c.fill << " section " << s;
            // Within a section, vertices 0 and 1 lie on the left side, 2 and 6 on the right, and 5
            // on the top edge.
            EXPECT_NEAR(v[base + 2].x, e.right, 1e-3f) << "fill " << c.fill << " section " << s;
            EXPECT_NEAR(uv[base].x, e.uLeft, 1e-5f) << "fill " << c.fill << " section " << s;
            EXPECT_NEAR(uv[base + 6].x, e.uRight, 1e-5f) << "fill " << c.fill << " section " << s;
            EXPECT_EQ(v[base + 5].y, 40) << "top band";
            // On this bar the radius is half the height, so the middle band has no height.
            EXPECT_EQ(v[base + 1].y, 20) << "the bands meet where the radius ends";
        }
    }
}

TEST_F(RoundedRectTest, FillAmountIsClampedAndOnlyRealChangesRebuild) {
    auto* bar = Make<RoundedRectFillImage>({200, 40});
    Built(*bar);
    const int rebuilds = bar->MeshRebuildCount();
    bar->SetFillAmount(1.5f);
    EXPECT_EQ(bar->FillAmount(), 1);
    Built(*bar);
    EXPECT_EQ(bar->MeshRebuildCount(), rebuilds) << "1.5 stores 1, which it already was";
    // This and the 0 below both store 0, and one frame draws them, so the count rises by one.
    bar->SetFillAmount(-0.2f);
    EXPECT_EQ(bar->FillAmount(), 0);
    bar->SetFillAmount(0);
    Built(*bar);
    EXPECT_EQ(bar->MeshRebuildCount(), rebuilds + 1);
}

TEST_F(RoundedRectTest, FillTweenEndsClampedAndDiesWithTheImagesTweens) {
    auto* bar = Make<RoundedRectFillImage>({200, 40});
    bar->SetFillAmount(0);
    // The end value 2 is limited to 1. The first 30 frames stop inside the one second, and the 40
    // after them run past its end.
    bar->DOFillAmount(2, 1);
    Frames(30);
    EXPECT_GT(bar->FillAmount(), 0);
    EXPECT_LT(bar->FillAmount(), 1);
    Frames(40);
    EXPECT_EQ(bar->FillAmount(), 1);

    bar->DOFillAmount(0, 1);
    Frames(10);
    // The count is 1 because the first tween has already finished; only the second is still
    // running.
    EXPECT_EQ(Tweening::Kill(bar), 1) << "the image is the tween's target";
    const float stopped = bar->FillAmount();
    Frames(10);
    // Ten more frames would have lowered the value further if the tween were alive.
    EXPECT_EQ(bar->FillAmount(), stopped);
}

}  // namespace
}  // namespace wf::ui
