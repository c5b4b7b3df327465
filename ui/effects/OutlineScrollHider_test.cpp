#include "ui/effects/OutlineScrollHider.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/ui/UITestSupport.h"

namespace wf::ui {
namespace {

class OutlineScrollHiderTest : public testing::UiTest {};

TEST_F(OutlineScrollHiderTest, AlphaFallsOffPastEitherEndOfTheZone) {
    const Vector2 zone(100, -100), blend(10, 20);
    struct Case {
        float d, alpha;
    };
    // Above zone.x - blend.x: -(d + zone.x + blend.x - blend.y) / 30; below zone.y + blend.x:
    // 1 - (zone.y + blend.x - blend.y - d) / 30; else 1. Unclamped, as the designers' bands expect.
    const Case cases[] = {{0, 1},
                          {80, 1},
                          {95, -(95 + 100 + 10 - 20) / 30.0f},
                          {-95, 1 - (-100 + 10 - 20 + 95) / 30.0f},
                          {-89, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OutlineScrollHider::AlphaAt(c.d, zone, blend), c.alpha) << c.d;
}

// The resource counter list's zone for five rows that scroll: (-25, 4 * 4 - 60 * 5 - 35). Heights are a
// label's over the viewport's top: its outline fades out over 30 units from 30 above the zone's top, and
// over 30 units from 10 below the zone's bottom; in between, blend ranges included, it shows (unclamped,
// above 1 near either edge).
TEST_F(OutlineScrollHiderTest, TheCounterListsBandFadesLabelsScrolledPastEitherEdge) {
    const Vector2 zone(-25, -319), blend(10, 20);
    struct Case {
        float d, alpha;
    };
    const Case cases[] = {
        {35, 0},   {20, 0.5f},   {5, 1},    {-30, 65 / 30.0f},  {-200, 1}, {-309, 1}, {-310, 1 + 19 / 30.0f},
        {-329, 1}, {-344, 0.5f}, {-359, 0}, {-400, -41 / 30.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(OutlineScrollHider::AlphaAt(c.d, zone, blend), c.alpha, 1e-5f) << c.d;
}

TEST_F(OutlineScrollHiderTest, OutlineDrawsFourShiftedCopiesBehindTheGraphic) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Label", &canvas->GetGameObject(), {20, 10});
    auto* outline = image->GetGameObject().AddComponent<Outline>();
    outline->SetEffectColor(Color(1, 0, 0, 1));
    outline->SetEffectDistance({2, 3});
    Frames(1);
    const Mesh& mesh = image->GetMesh();
    ASSERT_EQ(mesh.Triangles().size(), 5u * 6u) << "four copies and the graphic, two triangles each";
    const std::vector<Vector3>& v = mesh.Vertices();
    EXPECT_EQ(mesh.Colors32()[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(v[0] - v[24], Vector3(2, 3, 0)) << "the first copy, shifted by the distance";
    EXPECT_EQ(v[18] - v[24], Vector3(-2, -3, 0)) << "the last copy, shifted the other way";
    EXPECT_EQ(mesh.Colors32()[24], Color32(255, 255, 255, 255)) << "the graphic itself last, in its colour";
}

// Outside a canvas, which places itself every frame and so moves everything under it.
TEST_F(OutlineScrollHiderTest, HiderRecomputesOnlyWhenItsElementMoved) {
    RectTransform& viewport = MakeRect("Viewport", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 300});
    RectTransform& label = MakeRect("Label", &viewport.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10});
    auto* outline = label.GetGameObject().AddComponent<Outline>();
    auto* hider = label.GetGameObject().AddComponent<OutlineScrollHider>();
    hider->SetOutline(outline);
    hider->SetTarget(&viewport);
    hider->SetVerticalZone({100, -100});
    label.SetAnchoredPosition({0, 95});
    Frames(1);
    EXPECT_FLOAT_EQ(outline->EffectColor().a, OutlineScrollHider::AlphaAt(95, {100, -100}, {10, 20}))
        << "95 over the viewport, without a HUD at scale 1";
    EXPECT_EQ(outline->EffectColor().r, 0) << "the colour is kept";
    viewport.GetTransform().SetHasChanged(false);
    outline->SetEffectColor(Color(0, 0, 0, 0.5f));
    Frames(1);
    EXPECT_EQ(outline->EffectColor().a, 0.5f) << "not moved: nothing recomputed";
    label.SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(outline->EffectColor().a, 1) << "back inside the zone";
}

}  // namespace
}  // namespace wf::ui
