/*
 * Checks Shadow through a real Canvas and Image: the mesh holds the shadow vertices first and the
 * graphic's second, and setting an equal colour causes no rebuild. Frames(1) has to run before the
 * mesh is read, as the setters only mark the graphic dirty.
 */
#include "ui/animation/Shadow.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {
namespace {

class ShadowTest : public testing::EngineTest {};

TEST_F(ShadowTest, DrawsTheGraphicAgainBehindItselfShiftedAndTinted) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Label", &canvas->GetTransform());
    auto* image = object->AddComponent<Image>();
    image->SetColor({1, 1, 1, 0.5f});
    Frames(1);
    const int plain = image->GetMesh().VertexCount();
    // An empty mesh would let the loop below pass without comparing anything.
    ASSERT_GT(plain, 0);

    auto* shadow = object->AddComponent<Shadow>();
    shadow->SetEffectDistance({3, -2});
    shadow->SetEffectColor({0, 0, 0, 1});
    Frames(1);
    const Mesh& mesh = image->GetMesh();
    ASSERT_EQ(mesh.VertexCount() % 2, 0);
    const std::size_t half = std::size_t(mesh.VertexCount() / 2);
    const auto& vertices = mesh.Vertices();
    for (std::size_t i = 0; i < half; ++i) {
        // A graphic vertex at (10, 10, 0) needs its shadow at (13, 8, 0).
        EXPECT_EQ(vertices[i], vertices[i + half] + Vector3(3, -2, 0));
        EXPECT_NEAR(Color(mesh.Colors32()[i]).a, 0.5f, 0.01f);  // the effect alpha times the graphic's
        EXPECT_NEAR(Color(mesh.Colors32()[i]).r, 0, 0.01f);
    }

    const int rebuilds = image->MeshRebuildCount();
    shadow->SetEffectColor({0, 0, 0, 1});  // no change, no rebuild
    Frames(1);
    EXPECT_EQ(image->MeshRebuildCount(), rebuilds);
}

}  // namespace
}  // namespace wf::ui
