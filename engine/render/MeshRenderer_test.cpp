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
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    const std::shared_ptr<Material> shared = renderer->SharedMaterial();
    EXPECT_EQ(shared->ShaderName(), "Skins/Dithered");
    EXPECT_EQ(shared->GetInt("_DitheringValue"), 1);

    // The first request copies; later ones hand out the same copies.
    std::shared_ptr<Material> own = renderer->Materials().front();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Walls (Instance)");
    EXPECT_EQ(renderer->Materials().front(), own);
    own->SetInt("_DitheringValue", 0);
    EXPECT_EQ(shared->GetInt("_DitheringValue"), 1) << "the shared material keeps its value";
    EXPECT_EQ(renderer->SharedMaterial(), own) << "the renderer draws with its copy";

    // A new shared list is shared again: the next request copies it anew.
    renderer->SetSharedMaterial(shared);
    EXPECT_NE(renderer->Materials().front(), shared);
}

}  // namespace
}  // namespace wf
