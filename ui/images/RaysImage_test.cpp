/*
 * Checks the vertex and index layout of the star in both modes and the handling of a ray count
 * that is too low. SetUp makes one image per test, and Built runs a frame so that the dirty mesh
 * is rebuilt before it is read. The expected indices follow the order in which OnPopulateMesh adds
 * vertices: centre 0, first inner point 1, then the tips of ray 0.
 */
#include "ui/images/RaysImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/system/Log.h"
#include "engine/ui/UITestSupport.h"

namespace wf::ui {
namespace {

// A 200 x 100 star (outer radius 50) centred on its pivot, with rays 10 wide and an inner radius of 20.
class RaysImageTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt =
            MakeRect("Rays", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        image = rt.GetGameObject().AddComponent<RaysImage>();
    }
    const Mesh& Built() {
        Frames(1);
        return image->GetMesh();
    }
    RaysImage* image = nullptr;
};

TEST_F(RaysImageTest, FourDefaultRaysStartAlongXAndCloseOnTheFirstInnerPoint) {
    image->SetRaysCount(4);
    const Mesh& mesh = Built();
    // Four rays give 1 + 3 * 4 = 13 vertices, and 4 * 3 triangles of three indices give 36.
    ASSERT_EQ(mesh.VertexCount(), 13);
    const std::vector<int>& t = mesh.Triangles();
    ASSERT_EQ(t.size(), 36u);
    const std::vector<Vector3>& v = mesh.Vertices();
    EXPECT_EQ(v[0], Vector3(0, 0, 0));
    EXPECT_NEAR(v[2].x, 50, 1e-4f) << "ray 0's tips lie on +x at the outer radius";
    EXPECT_NEAR(v[2].y, -5, 1e-4f);
    EXPECT_NEAR(v[3].y, 5, 1e-4f);
    EXPECT_NEAR(v[1].Magnitude(), 20, 1e-4f) << "inner points at the inner radius";
    EXPECT_EQ(t[t.size() - 1], 1) << "the last ray's quadrilateral ends on the first inner point";
    // The last ray writes nine indices, its inner slice first, so this is the third index of that
    // slice.
    EXPECT_EQ(t[t.size() - 9 + 2], 1) << "and so does its slice of the inner polygon";
}

TEST_F(RaysImageTest, MuddyRaysAreAFanFromTheCentre) {
    image->SetMode(RaysImageMode::Muddy);
    const std::vector<int>& t = Built().Triangles();
    ASSERT_EQ(t.size(), 54u) << "six rays, three triangles of three indices each";
    for (size_t i = 0; i < t.size(); i += 3) EXPECT_EQ(t[i], 0) << "triangle " << i / 3;
}

TEST_F(RaysImageTest, FewerThanTwoRaysWarnsAndStoresTwo) {
    std::vector<std::string> warnings;
    int sink = Debug::AddSink([&](const LogRecord& r) {
        if (r.type == LogType::Warning) warnings.push_back(r.message);
    });
    image->SetRaysCount(1);
    // The warning comes from the mesh build and not from the setter, so the sink must stay in
    // place over this call. Two rays give 1 + 3 * 2 = 7 vertices.
    EXPECT_EQ(Built().VertexCount(), 7);
    // The sink refers to the local list of warnings, so it is removed before that list goes out of
    // scope.
    Debug::RemoveSink(sink);
    EXPECT_EQ(image->RaysCount(), 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Wrong number of rays in object 'Rays'. It must be greater or equal to 2.");
}

}  // namespace
}  // namespace wf::ui
