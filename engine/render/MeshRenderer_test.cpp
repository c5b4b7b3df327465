/*
 * Builds renderers and mesh filters, from small JSON templates or by hand, to pin down how
 * materials, meshes and property blocks are shared or copied. Most checks turn on identity:
 * pointers are compared to tell a shared object from a copy, and a value is written on one side to
 * show that the other side does not move. A renderer's shared material, its own copies and its
 * property blocks are three separate layers here, and a change to one must not leak into the
 * others.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using MeshRendererTest = testing::EngineTest;

TEST_F(MeshRendererTest, DataGivesTheMaterialsAndARendererDrawsWithItsOwnCopiesOnceAsked) {
    const Template house = Template::Parse(R"({"name": "House", "root": {"name": "House", "components": [
      {"type": "MeshRenderer", "fields": {"m_Materials": [
        {"m_Shader": "Skins/Dithered", "m_Name": "Walls", "m_Floats": {"_DitheringValue": 1}}]}}]}})",
                                           "Templates/House");
    auto* renderer = Instantiate(house)->GetComponent<MeshRenderer>();
    // Fatal on failure, because the lines below dereference the first shared material.
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    const std::shared_ptr<Material> shared = renderer->SharedMaterial();
    EXPECT_EQ(shared->ShaderName(), "Skins/Dithered");
    // The document lists the value under m_Floats, yet GetInt finds it by the same property name
    // and gives the integer 1.
    EXPECT_EQ(shared->GetInt("_DitheringValue"), 1);

    // The first request copies; later ones hand out the same copies.
    std::shared_ptr<Material> own = renderer->Materials().front();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Walls (Instance)");
    EXPECT_EQ(renderer->Materials().front(), own);
    own->SetInt("_DitheringValue", 0);
    EXPECT_EQ(shared->GetInt("_DitheringValue"), 1) << "the shared material keeps its value";
    // Asking for Materials also changes what SharedMaterial returns, so the original can be
    // compared only through the pointer taken before that first request.
    EXPECT_EQ(renderer->SharedMaterial(), own) << "the renderer draws with its copy";

    // A new shared list is shared again: the next request copies it anew.
    renderer->SetSharedMaterial(shared);
    // SetSharedMaterial has to forget that copies were made. If it did not, Materials would hand
    // out the shared material itself, and a write through it would reach its other users.
    EXPECT_NE(renderer->Materials().front(), shared);
}

// A mesh filter's data names a built-in mesh: each name hands out one shared mesh, a name that is not
// built in gives none.
TEST_F(MeshRendererTest, FiltersNameTheBuiltInPlaneAndQuadAndOtherNamesGiveNoMesh) {
    // The order of the three children matters: the checks below fetch them by index, 0 for the
    // quad, 1 for the plane and 2 for the unknown name.
    const Template icon = Template::Parse(R"({"name": "Icon", "root": {"name": "Icon", "children": [
      {"name": "Quad", "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "Quad"}}]},
      {"name": "Plane", "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "Plane"}}]},
      {"name": "Box", "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "NoSuchMesh"}}]}]}})",
                                          "Templates/Icon");
    GameObject* made = Instantiate(icon);
    const std::shared_ptr<Mesh> quad =
        made->GetTransform().GetChild(0)->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->Name(), "Quad");
    EXPECT_EQ(quad, Mesh::Named("Quad")) << "one shared quad";
    // A square of side 1 centred on the origin in the plane z = 0, bottom row first and left
    // before right. The vectors are compared element by element, so a mere reordering of the
    // quad's vertices fails here too.
    const std::vector<Vector3> corners = {
        {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    EXPECT_EQ(quad->Vertices(), corners);
    ASSERT_EQ(quad->Normals().size(), 4u);
    EXPECT_EQ(quad->Normals()[0], Vector3::back) << "a camera looking forward sees its face";
    // Two triangles of three indices each, 2 * 3 = 6, over the four corners.
    EXPECT_EQ(quad->GetTriangles(0).size(), 6u);

    const std::shared_ptr<Mesh> plane =
        made->GetTransform().GetChild(1)->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->Name(), "Plane");
    EXPECT_NE(plane, quad);
    // The filter itself is still created for an unknown name; only its mesh is null.
    EXPECT_EQ(made->GetTransform().GetChild(2)->GetComponent<MeshFilter>()->SharedMesh(), nullptr);
}

TEST_F(MeshRendererTest, PropertyBlocksAreKeptPerRendererAndPerSlotWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_GrassHeight", 2.1f);
    auto* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
    auto* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    block.SetFloat("_GrassHeight", 0.5f);
    first->SetPropertyBlock(block);
    block.SetFloat("_GrassHeight", 1.5f);
    // Added after the first renderer took its block, so only the second one may report this
    // vector.
    block.SetVector("_GrainAgentDirection", Vector4(0, 0, 0.5f, 0));
    second->SetPropertyBlock(block);
    block.SetFloat("_GrassHeight", 9.0f);  // the renderer kept a copy

    // One block serves for all the reads below, so each GetPropertyBlock has to replace the
    // earlier content and not add to it.
    MaterialPropertyBlock read;
    first->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_GrassHeight"), 0.5f);
    EXPECT_FALSE(read.HasProperty(Shader::PropertyToID("_GrainAgentDirection")));
    second->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_GrassHeight"), 1.5f);
    EXPECT_FLOAT_EQ(read.GetVector("_GrainAgentDirection").z, 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_GrassHeight"), 2.1f) << "the shared material is untouched";
    // The one SetSharedMaterial call is the only assignment counted; setting a property block adds
    // none.
    EXPECT_EQ(first->MaterialAssignments(), 1);

    // A slot's own block; an empty block takes it away again.
    MaterialPropertyBlock flash;
    flash.SetColor("_MainColor", Color{1, 0, 0, 1});
    first->SetPropertyBlock(flash, 1);
    first->GetPropertyBlock(read, 1);
    EXPECT_FLOAT_EQ(read.GetColor("_MainColor").r, 1.0f);
    // Slot 0 was given no block, and the renderer-wide one with _GrassHeight 0.5 does not show
    // through: a slot query answers for that slot alone. The _MainColor read from slot 1 just
    // before must be gone as well.
    first->GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.IsEmpty());
    first->SetPropertyBlock(MaterialPropertyBlock{}, 1);
    first->GetPropertyBlock(read, 1);
    EXPECT_TRUE(read.IsEmpty());
    first->SetPropertyBlock(MaterialPropertyBlock{});
    // By now empty blocks have replaced both the slot block and the renderer-wide block of the
    // first renderer, while the second still holds its own.
    EXPECT_FALSE(first->HasPropertyBlock());
    EXPECT_TRUE(second->HasPropertyBlock());
}

}  // namespace
}  // namespace wf
