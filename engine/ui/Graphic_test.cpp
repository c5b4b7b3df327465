/*
 * Checks graphics, meshes, sprites and materials by their visible results. The canvas tests place
 * a graphic, change it through its setters, run Frames or ui_runtime::UpdateCanvases, and only
 * then read the rebuild counters or the mesh, because a setter just marks the graphic dirty.
 * Triangle and Shift act as a derived graphic and a mesh modifier with easily predicted vertices,
 * and MeshArea reduces a mesh to one number, so a shape can be checked without naming its
 * vertices. The vertex helper and material tests work on plain objects and need no canvas.
 */
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRuntime.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/VertexHelper.h"

namespace wf {
namespace {

using GraphicTest = testing::UiTest;

// A graphic drawing one triangle, counting how often it is asked to.
class Triangle : public MaskableGraphic {
public:
    // Counted apart from MeshRebuildCount, so a test can compare the two and see that each mesh
    // rebuild called OnPopulateMesh once.
    int populated = 0;

protected:
    // The vertices run bottom left, top middle, bottom right. A centred 100 by 50 rectangle gives
    // (-50, -25), (0, 25) and (50, -25); the tests read vertex 2, the bottom right one, because it
    // moves with the width.
    void OnPopulateMesh(VertexHelper& vh) override {
        ++populated;
        Rect r = GetRectTransform().GetRect();
        // AddTriangle below uses the fixed indices 0, 1 and 2, which name these three vertices
        // only when the helper starts empty.
        vh.Clear();
        vh.AddVert(Vector3{r.xMin(), r.yMin(), 0}, GetColor(), Vector2{0, 0});
        vh.AddVert(Vector3{r.center().x, r.yMax(), 0}, GetColor(), Vector2{0.5f, 1});
        vh.AddVert(Vector3{r.xMax(), r.yMin(), 0}, GetColor(), Vector2{1, 0});
        vh.AddTriangle(0, 1, 2);
    }
};

// Shifts every vertex of the graphic beside it.
class Shift : public UIBehaviour, public IMeshModifier {
public:
    // PopulateUIVertex fills a local vertex, so the shift reaches the mesh only through
    // SetUIVertex. Starting from the whole vertex keeps its colour and texture coordinates.
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += 1000;
            vh.SetUIVertex(v, i);
        }
    }
};

// Sums half the absolute cross product of two edges of each triangle, in x and y only. Winding
// does not matter, but overlapping triangles count twice, so a mesh that covers a spot twice comes
// out too large.
float MeshArea(const Mesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    // Written as i + 2 < size, not i < size - 2, because the size is unsigned and the subtraction
    // would wrap round on an empty mesh.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 a = v[std::size_t(t[i])], b = v[std::size_t(t[i + 1])], c = v[std::size_t(t[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(GraphicTest, MeshAndMaterialAreRebuiltOnlyWhenSomethingReallyChanged) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Tri", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    auto* tri = rt.GetGameObject().AddComponent<Triangle>();
    EXPECT_EQ(tri->populated, 0);  // waits for the canvas update
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 1);
    EXPECT_EQ(tri->MaterialRebuildCount(), 1);
    EXPECT_EQ(tri->GetMesh().VertexCount(), 3);
    EXPECT_EQ(tri->GetMesh().Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tri->MaterialForRendering(), Material::DefaultUIMaterial().get());

    // Idle frames and a setter given the current value must both leave the counter at 1.
    Frames(3);
    tri->SetColor(Color::white);  // unchanged
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 1);

    // Only the last colour reaches the mesh. The material counter stays at 1 because the colour is
    // stored in the vertices.
    tri->SetColor(Color::red);
    tri->SetColor(Color::green);  // twice in a frame, one rebuild
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 2);
    EXPECT_EQ(tri->MaterialRebuildCount(), 1);
    EXPECT_EQ(tri->GetMesh().Colors32()[0], Color32(0, 255, 0, 255));

    // The copy has the same contents as the default material but is another object, and that alone
    // must count as a change. The mesh is left as it was.
    auto own = std::make_shared<Material>(*Material::DefaultUIMaterial());
    tri->SetMaterial(own);
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 2);
    EXPECT_EQ(tri->MaterialRebuildCount(), 2);
    EXPECT_EQ(tri->MaterialForRendering(), own.get());

    rt.SetSizeDelta({200, 50});  // a new size needs a new mesh
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 3);
    // The rectangle is centred, so a width of 200 puts the right edge at 100 and a height of 50
    // puts the bottom at -25.
    EXPECT_EQ(tri->GetMesh().Vertices()[2], Vector3(100, -25, 0));

    // Switched off, a change waits; switched on again, the graphic rebuilds once.
    tri->SetEnabled(false);
    tri->SetColor(Color::blue);
    Frames(1);
    EXPECT_EQ(tri->MeshRebuildCount(), 3);
    tri->SetEnabled(true);
    // Two frames, so that a second, needless rebuild after switching on would show as 5.
    Frames(2);
    EXPECT_EQ(tri->MeshRebuildCount(), 4);
    EXPECT_EQ(tri->populated, 4);

    // A mesh modifier on the object works on the built mesh.
    rt.GetGameObject().AddComponent<Shift>();
    // Shift has no code that marks the graphic dirty, so the test asks for the rebuild itself.
    tri->SetVerticesDirty();
    Frames(1);
    // The built x of 100 plus the shift of 1000; y and z stay as the graphic made them.
    EXPECT_EQ(tri->GetMesh().Vertices()[2], Vector3(1100, -25, 0));
}

// A graphic under no enabled canvas waits, unbuilt, however many frames pass; a canvas reaching it in
// any way (it moves under one, one is added or switched on above it) gets it built at the next update.
TEST_F(GraphicTest, GraphicOutsideAnyCanvasIsBuiltOnceACanvasReachesIt) {
    enum class Reach { MovedUnderOne, AddedAbove, SwitchedOnAbove };
    const std::pair<const char*, Reach> cases[] = {
        {"moved under a canvas", Reach::MovedUnderOne},
        {"a canvas added above", Reach::AddedAbove},
        {"the canvas above switched on", Reach::SwitchedOnAbove},
    };
    for (const auto& [name, reach] : cases) {
        SCOPED_TRACE(name);
        GameObject* holder = GameObject::Create("Holder");
        // The canvas exists from the start but is disabled, and the search for a canvas accepts
        // enabled ones only.
        if (reach == Reach::SwitchedOnAbove) holder->AddComponent<Canvas>()->SetEnabled(false);
        RectTransform& rt = MakeRect("Graphic", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        auto* tri = rt.GetGameObject().AddComponent<Triangle>();
        // Several frames pass so that the graphic has already been found to have no canvas. That
        // result is remembered until the hierarchy or the canvases change, so each case below must
        // also make it be looked up again.
        Frames(3);
        EXPECT_EQ(tri->MeshRebuildCount(), 0);
        switch (reach) {
            case Reach::MovedUnderOne:
                rt.GetGameObject().SetParent(&MakeCanvas("Canvas")->GetGameObject());
                break;
            case Reach::AddedAbove:
                holder->AddComponent<Canvas>();
                break;
            case Reach::SwitchedOnAbove:
                holder->GetComponent<Canvas>()->SetEnabled(true);
                break;
        }
        // One update is enough, and the count is exactly 1: the request made while waiting was
        // neither lost nor repeated for each frame waited.
        Frames(1);
        EXPECT_EQ(tri->MeshRebuildCount(), 1);
    }
}

TEST_F(GraphicTest, VertexHelperBuildsQuadsAndFillsMeshes) {
    VertexHelper vh;
    std::array<UIVertex, 4> quad;
    const Vector3 corners[4] = {{0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        quad[std::size_t(i)].position = corners[i];
        quad[std::size_t(i)].color = Color32(10, 20, 30, 255);
    }
    // A lone vertex goes in first so that the quad starts at index 1. Quad indices that ignored
    // the vertices already present would start at 0 and fail the check below.
    vh.AddVert(Vector3{-1, -1, 0}, Color32(0, 0, 0, 255), Vector2{0, 0});
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.currentVertCount(), 5);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_EQ(vh.Indices(), (std::vector<int>{1, 2, 3, 3, 4, 1}));
    UIVertex v;
    // Vertex 3 is the quad's corner 2, one further on because of the lone vertex.
    vh.PopulateUIVertex(v, 3);
    EXPECT_EQ(v.position, Vector3(20, 10, 0));

    Mesh mesh;
    vh.FillMesh(mesh);
    EXPECT_EQ(mesh.VertexCount(), 5);
    EXPECT_EQ(mesh.Triangles(), vh.Indices());
    EXPECT_EQ(mesh.Colors32()[4], Color32(10, 20, 30, 255));
    // The lone vertex belongs to no triangle, so the area is the quad's 20 * 10 = 200.
    EXPECT_FLOAT_EQ(MeshArea(mesh), 200);
    VertexHelper copy(mesh);
    EXPECT_EQ(copy.currentVertCount(), 5);
    EXPECT_EQ(copy.Indices(), vh.Indices());

    vh.Clear();
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_EQ(vh.currentIndexCount(), 0);
    // Adding the vertices must not throw; the limit is checked when the mesh is filled, and a
    // count equal to kMaxVertices is already too many.
    for (int i = 0; i < VertexHelper::kMaxVertices; ++i) vh.AddVert(Vector3{}, Color32(), Vector2{});
    EXPECT_THROW(vh.FillMesh(mesh), std::length_error);
}

// Filling a mesh leaves each channel it already holds bit for bit and writes every other one: whatever
// differs, one field of one vertex, a triangle, the vertex count, even 0 against -0, the mesh ends as the
// vertices are.
TEST_F(GraphicTest, FillingAMeshWritesEveryChannelThatDiffers) {
    // Each call builds a new helper with the same contents, so a case can alter its own without
    // touching the reference. Texture coordinates run from 0 to 1: the corner (20, 10) gets (1,
    // 1).
    auto quad = [] {
        VertexHelper vh;
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 10, 0}, Vector3{20, 10, 0}, Vector3{20, 0, 0}})
            vh.AddVert(p, Color32(10, 20, 30, 255), Vector2{p.x / 20, p.y / 10});
        vh.AddTriangle(0, 1, 2);
        vh.AddTriangle(2, 3, 0);
        return vh;
    };
    Mesh mesh;
    quad().FillMesh(mesh);
    EXPECT_TRUE(quad().Matches(mesh));

    // Changes one field of the third vertex.
    auto vertex = [](std::function<void(UIVertex&)> f) {
        // The returned function outlives this call, so it holds f by value; a reference to the
        // parameter would dangle.
        return [f](VertexHelper& vh) {
            UIVertex v;
            vh.PopulateUIVertex(v, 2);
            f(v);
            vh.SetUIVertex(v, 2);
        };
    };
    struct Case {
        const char* name;
        std::function<void(VertexHelper&)> change;
    };
    // The changes are small on purpose, such as alpha 255 to 254. As floats 0 and -0 compare
    // equal, so that case passes only if the channels are compared by their bits.
    const Case cases[] = {
        {"position", vertex([](UIVertex& v) { v.position.y += 0.5f; })},
        {"zero against minus zero", vertex([](UIVertex& v) { v.position.z = -0.0f; })},
        {"colour", vertex([](UIVertex& v) { v.color.a = 254; })},
        {"normal", vertex([](UIVertex& v) { v.normal.z = 1; })},
        {"tangent", vertex([](UIVertex& v) { v.tangent.w = 1; })},
        {"uv0", vertex([](UIVertex& v) { v.uv0.x = 0.25f; })},
        {"uv3", vertex([](UIVertex& v) { v.uv3.w = 1; })},
        {"one more vertex", [](VertexHelper& vh) { vh.AddVert(Vector3{}, Color32(), Vector2{}); }},
        {"one more triangle", [](VertexHelper& vh) { vh.AddTriangle(0, 2, 3); }},
        {"empty", [](VertexHelper& vh) { vh.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexHelper changed = quad();
        c.change(changed);
        // Proves that the change is a real difference; without it the refill check could pass with
        // nothing to write.
        EXPECT_FALSE(changed.Matches(mesh));
        // Works on a copy, so every case starts from the same unchanged mesh.
        Mesh refilled = mesh;
        changed.FillMesh(refilled);
        EXPECT_TRUE(changed.Matches(refilled));
        // Filling back tests the opposite direction too: the empty case goes from 4 vertices to 0
        // and back to 4.
        quad().FillMesh(refilled);
        EXPECT_TRUE(quad().Matches(refilled));
    }
    Mesh twoParts;
    quad().FillMesh(twoParts);
    // The vertices and triangles are not edited here; the number of submeshes alone must make the
    // match fail, and filling must bring it back to 1.
    twoParts.SetSubMeshCount(2);
    EXPECT_FALSE(quad().Matches(twoParts));
    quad().FillMesh(twoParts);
    EXPECT_EQ(twoParts.SubMeshCount(), 1);
    EXPECT_TRUE(quad().Matches(twoParts));
}

// A graphic hidden and shown again rebuilds to the mesh it had; a change made while it was hidden (here
// only its colour, the vertices staying where they are) is in the mesh once it is drawn again.
TEST_F(GraphicTest, AGraphicShownAgainHasTheMeshOfItsCurrentValues) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Image", &canvas->GetGameObject(), {40, 20});
    ui_runtime::UpdateCanvases();
    // A copy, since the later updates may rewrite the mesh's own vertices.
    const std::vector<Vector3> positions = image->GetMesh().Vertices();
    // Stops the test here on an empty mesh, where comparing positions would prove nothing and
    // reading colour 0 would be out of range.
    ASSERT_FALSE(positions.empty());

    image->GetGameObject().SetActive(false);
    image->GetGameObject().SetActive(true);
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(image->GetMesh().Vertices(), positions);
    EXPECT_EQ(image->GetMesh().Colors32()[0], Color32(255, 255, 255, 255));

    image->GetGameObject().SetActive(false);
    image->SetColor(Color(1, 0, 0, 1));
    image->GetGameObject().SetActive(true);
    ui_runtime::UpdateCanvases();
    EXPECT_EQ(image->GetMesh().Vertices(), positions);
    for (Color32 c : image->GetMesh().Colors32()) EXPECT_EQ(c, Color32(255, 0, 0, 255));
}

TEST_F(GraphicTest, FilledImagesCoverTheirFillAmountOfTheRectangle) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float expectedFraction;
    };
    using M = Image::FillMethod;
    // A radial fill sweeps an angle, so its amount equals the covered area only at symmetric cuts.
    // Half of radial 90 sweeps 45 degrees, the diagonal of a square, which is why the image below
    // is 100 by 100.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f},
        {"vertical from the top", M::Vertical, 1, true, 0.5f, 0.5f},
        {"radial 360 quarter", M::Radial360, 0, true, 0.25f, 0.25f},
        {"radial 360 three quarters, anticlockwise", M::Radial360, 2, false, 0.75f, 0.75f},
        {"radial 90 half: the diagonal", M::Radial90, 0, true, 0.5f, 0.5f},
        {"radial 180 half: one side", M::Radial180, 0, true, 0.5f, 0.5f},
        {"full", M::Radial360, 0, true, 1.0f, 1.0f},
        {"empty", M::Radial360, 0, true, 0.0f, 0.0f},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto sprite = Sprite::Create(std::make_shared<Texture2D>("Disc", 64, 64), Rect(0, 0, 64, 64));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = MakeImage("Fill", &canvas->GetGameObject(), {100, 100});
        image->SetSprite(sprite);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Frames(1);
        // An amount of 0.3 must cover 3000 of the 10000 units. Overlapping pieces would push the
        // sum above that.
        EXPECT_NEAR(MeshArea(image->GetMesh()), c.expectedFraction * 100 * 100, 1.0f);
        Object::DestroyImmediate(&image->GetGameObject());
    }
}

TEST_F(GraphicTest, ImageSizesComeFromItsSprite) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Icon", &canvas->GetGameObject(), {10, 10});
    // With no sprite the preferred width is 0, whatever the size of the rectangle.
    EXPECT_EQ(image->PreferredWidth(), 0);
    auto texture = std::make_shared<Texture2D>("Atlas", 256, 256);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 50, Vector4(8, 8, 8, 8));
    image->SetSprite(sprite);
    // 50 sprite pixels per unit against the canvas's 100: twice the pixel size.
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 128);
    // 32 pixels * 100 / 50 = 64.
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 64);
    EXPECT_EQ(image->mainTexture(), texture);
    // Changes the rectangle from 10 by 10 to 128 by 64, the size the sliced area check below
    // relies on.
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().Size(), Vector2(128, 64));

    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->FillAmount(), 0);

    // Sliced: nine quads, or eight without the centre; the preferred size is the borders.
    image->SetType(Image::Type::Sliced);
    // Left and right borders of 8 pixels each, doubled like the rest of the sprite: (8 + 8) * 2 =
    // 32.
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 32);
    Frames(1);
    EXPECT_EQ(image->GetMesh().VertexCount(), 9 * 4);
    image->SetFillCenter(false);
    Frames(1);
    EXPECT_EQ(image->GetMesh().VertexCount(), 8 * 4);
    // Borders of 16 on each side leave a centre of 96 by 32, so the ring covers 8192 - 3072 =
    // 5120.
    EXPECT_NEAR(MeshArea(image->GetMesh()), 128 * 64 - (128 - 32) * (64 - 32), 1e-2f);

    // Documents name sprites; the registry hands out one per name.
    EXPECT_EQ(Sprite::Named("Icons/Coin"), Sprite::Named("Icons/Coin"));
    EXPECT_EQ(Sprite::Named(""), nullptr);
}

TEST_F(GraphicTest, MaterialsCopyTheirPropertiesAndShaderIdsAreStable) {
    int id = Shader::PropertyToID("_FillColor");
    EXPECT_EQ(Shader::PropertyToID("_FillColor"), id);
    EXPECT_NE(Shader::PropertyToID("_Radius"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_FillColor");

    Material base(Shader::Declare("UI/Procedural", {"_Radius"}));
    EXPECT_TRUE(base.HasProperty("_Radius"));
    // The shader declares only _Radius. Setting _FillColor by id below adds it to this material,
    // and it is then found by name as well.
    EXPECT_FALSE(base.HasProperty(id));
    base.SetColor(id, Color::red);
    base.SetFloat("_Radius", 4);
    EXPECT_TRUE(base.HasProperty("_FillColor"));

    // The copy takes over the values set so far, the added colour included. Later writes stay
    // apart: 8 in the copy, still 4 in the base.
    Material copy(base);
    copy.SetFloat("_Radius", 8);
    EXPECT_EQ(copy.GetColor("_FillColor"), Color::red);
    EXPECT_EQ(copy.GetFloat("_Radius"), 8);
    EXPECT_EQ(base.GetFloat("_Radius"), 4);
    EXPECT_EQ(copy.ShaderName(), "UI/Procedural");
    EXPECT_TRUE(Material::DefaultUIMaterial()->HasProperty("_MainTex"));
}

}  // namespace
}  // namespace wf
