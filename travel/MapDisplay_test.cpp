/*
 * Checks the map pieces through their public operations and the resulting positions, alphas and
 * mesh data. The minimap formula is tested as a plain function, while the other tests build small
 * scenes on the engine fixture. Road tests advance time with Frames, so their expectations depend
 * on the default fade of 0.1 s per dot.
 */
#include "travel/MapDisplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace wf::session::travel {
namespace {

using DisplayTest = wf::testing::EngineTest;

TEST(MiniMapTest, TheMapMovesAgainstTheHerosOffsetFromTheAnchorTimesTheScale) {
    struct Case {
        Vector3 hero, anchor;
        float scale;
        Vector3 map;
    };
    // In the second case x is -(3 - 1) * 10 = -20 and y is -(-2 - 1) * 10 = 30. The third uses a
    // fractional scale with the anchor at the origin.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, 10, {0, 0, 0}},
        {{3, 7, -2}, {1, 0, 1}, 10, {-20, 30, 0}},  // height ignored, z becomes the map's y
        {{-4, 0, 5}, {0, 0, 0}, 2.5f, {10, -12.5f, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(MiniMap::MapPosition(c.hero, c.anchor, c.scale), c.map);
}

TEST_F(DisplayTest, TheIslandCalculatorRescalesTheRecordedParts) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Chart"));
    GameObject* island = GameObject::Create("Island");
    IslandCalculator* calculator = island->AddComponent<IslandCalculator>();
    GameObject* hill = GameObject::Create("Hill", &island->GetTransform());
    hill->GetTransform().SetPosition(Vector3(4, 0, 8));
    hill->AddComponent<IslandPart>();
    // Bay hangs under Hill, so moving Hill also carries Bay. That makes the later check on Bay's
    // position meaningful.
    GameObject* bay = GameObject::Create("Bay", &hill->GetTransform());
    bay->GetTransform().SetPosition(Vector3(-8, 2, 0));
    bay->AddComponent<IslandPart>();
    // Rock has no IslandPart, so it must stay out of the list and the expected count is two.
    GameObject::Create("Rock", &island->GetTransform())->GetTransform().SetPosition(Vector3(1, 1, 1));

    calculator->CollectIslandParts();
    ASSERT_EQ(calculator->IslandParts().size(), 2u);
    // The default steps 4 and 6 give a factor of 1.5. Hill's move by (2, 0, 4) takes Bay to (-6,
    // 2, 4) before Bay is set to its own (-12, 3, 0).
    calculator->MoveIslandParts();
    EXPECT_EQ(hill->GetTransform().Position(), Vector3(6, 0, 12));
    // Each part goes to its own recorded place scaled, not with its parent's move.
    EXPECT_EQ(bay->GetTransform().Position(), Vector3(-12, 3, 0));
    // Collecting again starts the list over.
    calculator->CollectIslandParts();
    // Two rather than four shows that the old records were dropped.
    EXPECT_EQ(calculator->IslandParts().size(), 2u);
}

// Builds a road of three dots that all start at alpha 0, as if hidden. The dots are kept in road
// order, so index 0 is the first to fade in and the last to fade out.
class RoadTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before any scene or object is created.
        EngineTest::SetUp();
        SceneManager::SetActiveScene(SceneManager::CreateScene("Chart"));
        GameObject* root = GameObject::Create("Road");
        road = root->AddComponent<IslandMapRoadConstructor>();
        std::vector<Image*> points;
        for (int i = 0; i < 3; ++i) {
            Image* dot = GameObject::Create("Dot", &root->GetTransform())->AddComponent<Image>();
            Color color = dot->GetColor();
            color.a = 0;
            dot->SetColor(color);
            dots.push_back(dot);
            points.push_back(dot);
        }
        road->SetRoadPoints(points);
    }
    std::vector<float> Alphas() const {
        std::vector<float> alphas;
        for (Image* dot : dots) alphas.push_back(dot->GetColor().a);
        return alphas;
    }
    IslandMapRoadConstructor* road = nullptr;
    std::vector<Image*> dots;
};

TEST_F(RoadTest, DotsFadeInOneAfterTheOtherAndForcedShowsAreImmediate) {
    road->Show(false);
    Frames(7);  // 0.117 s: the first dot's 0.1 s fade is over, the second is under way
    std::vector<float> alphas = Alphas();
    EXPECT_FLOAT_EQ(alphas[0], 1.0f);
    EXPECT_GT(alphas[1], 0.0f);
    EXPECT_LT(alphas[1], 1.0f);
    EXPECT_FLOAT_EQ(alphas[2], 0.0f);
    // Together with the first 7 frames this is 0.45 s, past the 0.3 s that three fades need.
    Frames(20);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 1}));

    road->Hide(true);
    // No frame runs between the forced hide and this check, so the change must happen inside the
    // call.
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 0}));
}

TEST_F(RoadTest, HidingRightAfterShowingStopsTheShowAndFadesFromTheLastDot) {
    road->Show(false);
    // About 0.05 s, which leaves the first dot partly faded in when the hide interrupts it.
    Frames(3);
    road->Hide(false);
    const float firstDot = Alphas()[0];
    EXPECT_GT(firstDot, 0.0f);
    // About 0.117 s into the hide, the last dot's slot is over and the middle one's is under way.
    // The first dot's slot starts only at 0.2 s, so its alpha must still equal the value read
    // above. Had the show kept running, it would have risen.
    Frames(7);
    // The last dot fades first, though it was never shown: it takes its fade time all the same.
    std::vector<float> alphas = Alphas();
    EXPECT_FLOAT_EQ(alphas[2], 0.0f);
    EXPECT_FLOAT_EQ(alphas[0], firstDot);
    Frames(20);
    EXPECT_EQ(Alphas(), (std::vector<float>{0, 0, 0}));
}

// The background's quad as the canvas would build it.
class BackgroundProbe : public IslandBackgroundImage {
public:
    using IslandBackgroundImage::OnPopulateMesh;
};

TEST_F(DisplayTest, TheBackgroundSpansTheWidthOnceAndRepeatsDownAtItsAspect) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Chart"));
    GameObject* object = GameObject::Create("Background");
    // The 400 x 1000 size gives the aspect 2.5 expected as the top v, and corners at half the size
    // on either side of the centre.
    object->AddComponent<RectTransform>()->SetSizeDelta(Vector2(400, 1000));
    BackgroundProbe* background = object->AddComponent<BackgroundProbe>();
    background->SetColor(Color(1.0f, 0.5f, 0.0f, 0.25f));
    VertexHelper mesh;
    // Called directly through the probe, so no canvas has to rebuild the mesh.
    background->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.currentVertCount(), 4);
    const std::vector<UIVertex>& v = mesh.Vertices();
    const std::vector<Vector2> uvs = {{0, 0}, {0, 2.5f}, {1, 2.5f}, {1, 0}};
    const std::vector<Vector3> corners = {{-200, -500, 0}, {-200, 500, 0}, {200, 500, 0}, {200, -500, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Vector2(v[i].uv0.x, v[i].uv0.y), uvs[i]) << i;
        EXPECT_EQ(v[i].position, corners[i]) << i;
        // The alpha 0.25 becomes 63.75 and rounds to 64.
        EXPECT_EQ(v[i].color, Color32(255, 128, 0, 64)) << i;  // 127.5 rounds to even
    }
    // Two triangles share the diagonal between corners 0 and 2.
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST_F(DisplayTest, AnEmptyRoadDoesNothing) {
    IslandMapRoadConstructor* road = GameObject::Create("Road")->AddComponent<IslandMapRoadConstructor>();
    road->Show(false);
    road->Hide(true);
    EXPECT_EQ(road->PointCount(), 0);
    // Kill returns how many tweens it ended, so 0 shows that neither call left a sequence behind
    // under the road's id.
    EXPECT_EQ(Tweening::Kill(road), 0);
}

}  // namespace
}  // namespace wf::session::travel
