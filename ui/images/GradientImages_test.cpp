/*
 * Checks what the material images hand to their shaders and when they do it, and the vertices of a
 * layout quad. Make puts a component on a 100 x 100 rectangle under a canvas, and Drawn runs one
 * frame and returns the material the image would be rendered with. Setters take effect only
 * through such a frame, so the tests set values first, call Drawn, and then read the material or
 * the rebuild count.
 */
#include "ui/images/GradientImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UITestSupport.h"
#include "ui/images/RectTransformMeshQuad.h"

namespace wf::ui {
namespace {

class GradientImagesTest : public testing::UiTest {
protected:
    template <class T>
    T* Make() {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt =
            MakeRect("Image", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        return rt.GetGameObject().AddComponent<T>();
    }
    // The reference points at the image's private copy, so it must not be read after a later draw
    // has replaced that copy.
    static Material& Drawn(Graphic& image) {
        Frames(1);
        Material* material = image.MaterialForRendering();
        EXPECT_NE(material, nullptr);
        return *material;
    }
};

TEST_F(GradientImagesTest, MultipleGradientHandsItsStopsToTheShader) {
    auto* image = Make<LinearMultipleGradientImage>();
    image->SetGradientDirection({0, 1});
    image->SetStops(std::make_shared<std::vector<GradientStop>>(std::vector<GradientStop>{
        {Color(1, 0, 0, 1), 0}, {Color(0, 1, 0, 1), 0.25f}, {Color(0, 0, 1, 1), 1}}));
    Material& material = Drawn(*image);
    EXPECT_EQ(material.ShaderName(), LinearMultipleGradientImage::ShaderName) << "the kind's own material";
    EXPECT_EQ(material.GetInt("_GradientStopsCount"), 3);
    EXPECT_EQ(material.GetVector("_GradientDirection"), Vector4(0, 1, 0, 0));
    const std::vector<Color>& colors = material.GetColorArray("_GradientStopColors");
    const std::vector<float>& locations = material.GetFloatArray("_GradientStopLocations");
    // The arrays keep the shader's full length of eight although only three stops were set; the
    // count of 3 checked above is what limits the drawing.
    ASSERT_EQ(colors.size(), 8u);
    ASSERT_EQ(locations.size(), 8u);
    EXPECT_EQ(colors[1], Color(0, 1, 0, 1));
    EXPECT_EQ(colors[2], Color(0, 0, 1, 1));
    EXPECT_EQ(locations[1], 0.25f);
    EXPECT_EQ(colors[3], Color(0, 0, 0, 0)) << "past the stop count nothing was written";

    // More stops than the shader holds: the first eight are drawn.
    image->SetStops(std::make_shared<std::vector<GradientStop>>(10, GradientStop{Color(1, 1, 1, 1), 0.5f}));
    EXPECT_EQ(Drawn(*image).GetInt("_GradientStopsCount"), 8);
    // Index 7 is the last slot, so the eighth of the ten stops was still copied and the loop did
    // not end one short.
    EXPECT_EQ(Drawn(*image).GetFloatArray("_GradientStopLocations")[7], 0.5f);
}

TEST_F(GradientImagesTest, OnlyRealChangesMarkTheMaterial) {
    auto* image = Make<LinearSimpleGradientImage>();
    Drawn(*image);
    const int rebuilds = image->MaterialRebuildCount();
    // White is already the default for the first colour. The direction differs from its default
    // (1, 0) by 1e-6, which is 1e-12 squared and so below the 1e-10 limit.
    image->SetGradientColorOne(Color(1, 1, 1, 1));
    image->SetGradientDirection(Vector2(1, 1e-6f));
    Drawn(*image);
    EXPECT_EQ(image->MaterialRebuildCount(), rebuilds) << "the same values, within 1e-10 squared";
    // The default here is (1, 1, 1, 0), so all four components change by 1 and the squared
    // distance is 4.
    image->SetGradientColorTwo(Color(0, 0, 0, 1));
    Material& material = Drawn(*image);
    EXPECT_EQ(image->MaterialRebuildCount(), rebuilds + 1);
    EXPECT_EQ(material.GetColor("_GradientColorTwo"), Color(0, 0, 0, 1));
    EXPECT_EQ(material.GetColor("_GradientColorOne"), Color(1, 1, 1, 1));

    auto* stops = Make<LinearMultipleGradientImage>();
    Drawn(*stops);
    const int stopRebuilds = stops->MaterialRebuildCount();
    (*stops->Stops())[0].color = Color(0, 0, 0, 1);
    // Stops returns the shared array itself, so the edit above went past SetStops and no dirty
    // mark was set for this frame to act on.
    Drawn(*stops);
    EXPECT_EQ(stops->MaterialRebuildCount(), stopRebuilds) << "changing the current array marks nothing";
}

TEST_F(GradientImagesTest, PrivateCopyOfTheDesignersMaterialIsMadeAgainAfterADisable) {
    auto* image = Make<OverlayByChannelsImage>();
    auto designer = std::make_shared<Material>(Shader::Find("Designer/Overlay"));
    // The image never writes this property, so finding it on the drawn material shows that the
    // material was copied from the designer's one.
    designer->SetFloat("_Keep", 2);
    image->SetMaterial(designer);
    image->SetOverlayRChannel(Color(1, 0, 0, 1));
    image->SetOverlayGChannel(Color(0, 1, 0, 1));
    Material& first = Drawn(*image);
    EXPECT_NE(&first, designer.get()) << "the designer's material is never written to";
    EXPECT_EQ(first.GetFloat("_Keep"), 2) << "a copy of it";
    EXPECT_EQ(first.GetHideFlags(), HideFlags::HideAndDontSave);
    EXPECT_EQ(first.GetColor("_OverlayRChannel"), Color(1, 0, 0, 1)) << "the image's own colour";
    EXPECT_EQ(first.GetColor("_OverlayGChannel"), Color(0, 1, 0, 1));
    // The overlay colour is on the drawn copy and absent here, which shows that WriteParameters
    // did not reach the shared original.
    EXPECT_FALSE(designer->HasProperty("_OverlayGChannel"));

    image->SetEnabled(false);
    // No frame is run in between: disabling gives up the copy at once, though the memory is held
    // until the next material request.
    EXPECT_EQ(image->ModifiedMaterial(), nullptr);
    image->SetEnabled(true);
    Material& second = Drawn(*image);
    EXPECT_EQ(image->ModifiedMaterial(), &second);
    // By now the first copy has been freed, so only its address may be used. The addresses differ
    // because the second copy was allocated while the first was still held.
    EXPECT_NE(&second, &first) << "a new private copy";
    EXPECT_EQ(second.GetColor("_OverlayGChannel"), Color(0, 1, 0, 1));
}

TEST_F(GradientImagesTest, LayoutQuadIsCentredWhateverThePivot) {
    RectTransform& rt = MakeRect("Quad", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {}, {0, 0});
    rt.GetGameObject().AddComponent<MeshFilter>();
    auto* quad = rt.GetGameObject().AddComponent<RectTransformMeshQuad>();
    Frames(1);
    ASSERT_NE(quad->GetMesh(), nullptr) << "built after start";
    // This reference is taken before the resize below and read again after it, so the last check
    // passes only if UpdateMesh rewrites the same mesh object.
    const Mesh& mesh = *quad->GetMesh();
    EXPECT_EQ(rt.GetGameObject().GetComponent<MeshFilter>()->SharedMesh(), quad->GetMesh());
    // Corners lie half the size to each side of zero: 200 x 100 gives ±100 and ±50, and the later
    // 50 x 10 gives ±25 and ±5.
    EXPECT_EQ(mesh.Vertices(),
              (std::vector<Vector3>{{-100, -50, 0}, {-100, 50, 0}, {100, 50, 0}, {100, -50, 0}}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh.UV(), (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(mesh.GetBounds().size(), Vector3(200, 100, 0));
    rt.SetSizeDelta({50, 10});
    quad->UpdateMesh();
    EXPECT_EQ(mesh.Vertices()[2], Vector3(25, 5, 0)) << "the same mesh, rebuilt";
}

}  // namespace
}  // namespace wf::ui
