/*
 * Checks the viewer on a navigation mesh built from a single box. Nothing may be drawn without a
 * material; with one, the kept triangles must match a fresh triangulation in number and have the
 * expected colour and height.
 */
#include "scene/components/NavMeshViewer.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class NavMeshViewerTest : public testing::EngineTest {};

TEST_F(NavMeshViewerTest, DrawsTheWalkableTrianglesAfterItsCameraMovedByTheOffset) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
    auto* viewer = cameraObject->AddComponent<NavMeshViewer>();
    GameObject::Create("Other")->AddComponent<Camera>();  // its drawing does not count
    viewer->SetOffset({0, 0.1f, 0});
    viewer->SetColors(Color::green, Color::red, Color::gray);

    Camera::RenderAll();
    EXPECT_TRUE(viewer->LastDrawn().empty()) << "no material, no drawing";

    viewer->SetMaterial(std::make_shared<Material>());
    Camera::RenderAll();
    // Nothing has rebuilt the mesh since the drawing, so triangulating again gives the same count,
    // three indices to a triangle.
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    // Without this an empty mesh would let the loop below pass with nothing compared.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(viewer->LastDrawn().size(), mesh.indices.size() / 3);
    for (const auto& triangle : viewer->LastDrawn()) {
        EXPECT_EQ(triangle.color, Color::green);
        EXPECT_NEAR(triangle.a.y, 0.1f, 0.3f) << "the ground's top, lifted by the offset";
    }
}

}  // namespace
}  // namespace wf::scene
