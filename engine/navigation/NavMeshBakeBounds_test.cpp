// The bake bounds what reaches the voxeliser: geometry too far from the origin is left out with a
// logged error (the rest still bakes), and settings whose voxel counts would overflow, take gigabytes or
// run for minutes are refused with a logged error, leaving the surface without data. The level loads on
// in every case.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class NavMeshBakeBoundsTest : public testing::EngineTest {
protected:
    static void Block(Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create("Block");
        go->GetTransform().SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    static NavMeshSurface* NewSurface() {
        return GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    }
    static bool Walkable(Vector3 at) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(at, hit, 2.0f, NavMesh::AllAreas);
    }
};

TEST_F(NavMeshBakeBoundsTest, GeometryTooFarFromTheOriginIsLeftOutAndTheRestBakes) {
    for (float far : {1e7f, 2e9f, 5e5f}) {
        SCOPED_TRACE(far);
        Engine::Reset();
        Engine::Init();
        Block({0, -0.5f, 0}, {20, 1, 20});
        Block({far, -0.5f, far}, {60, 1, 60});
        LogCapture log;
        NavMeshSurface* surface = NewSurface();
        surface->BuildNavMesh();
        EXPECT_TRUE(log.Contains("left 12 triangles out of the bake: they lie too far from the origin"));
        ASSERT_TRUE(surface->HasData());
        EXPECT_TRUE(Walkable({0, 0, 0}));
        // Only the ground near the origin: a handful of tiles, not a mesh spanning the far box.
        EXPECT_LE(surface->TileCount(), 16);
    }
}

TEST_F(NavMeshBakeBoundsTest, UnusableSettingsAreRefusedWithALoggedErrorAndNoData) {
    const struct {
        const char* what;
        Vector3 ground;
        std::function<void(NavMeshSurface&)> set;
        const char* error;  // a part of the logged error
    } rows[] = {
        {"agent height 1e30",
         {60, 1, 60},
         [](NavMeshSurface& s) { s.SetAgentHeight(1e30f); },
         "the agent spans more than 255 voxels"},
        {"agent radius 100 at voxel 0.01",
         {1, 1, 1},
         [](NavMeshSurface& s) {
             s.SetOverrideVoxelSize(true);
             s.SetVoxelSize(0.01f);
             s.SetAgentRadius(100);
         },
         "the agent spans more than 255 voxels"},
        {"agent climb 1e30",
         {60, 1, 60},
         [](NavMeshSurface& s) { s.SetAgentClimb(1e30f); },
         "the agent spans more than 255 voxels"},
        // At voxel 0.01 the agent's height alone is too many voxels (as the 16,000-tile level's is).
        {"agent height 2 at voxel 0.01",
         {60, 1, 60},
         [](NavMeshSurface& s) {
             s.SetOverrideVoxelSize(true);
             s.SetVoxelSize(0.01f);
         },
         "the agent spans more than 255 voxels"},
        {"tile 1024 at voxel 0.05 over 1300 m",
         {1300, 1, 1300},
         [](NavMeshSurface& s) {
             s.SetOverrideVoxelSize(true);
             s.SetVoxelSize(0.05f);
             s.SetOverrideTileSize(true);
             s.SetTileSize(1024);
         },
         "more than 33554432; use larger voxels or smaller tiles"},
        {"an extent of 1e30", {1e30f, 1, 1}, [](NavMeshSurface&) {}, "nothing left to bake"},
        {"an extent of 2147483647 both ways",
         {2147483647.0f, 1, 2147483647.0f},
         [](NavMeshSurface&) {},
         "nothing left to bake"},
        {"a level of 150 x 150 tiles",
         {7000, 1, 7000},
         [](NavMeshSurface&) {},
         "more than the mesh can index"},
        {"voxel 1e-30",
         {60, 1, 60},
         [](NavMeshSurface& s) {
             s.SetOverrideVoxelSize(true);
             s.SetVoxelSize(1e-30f);
         },
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Engine::Reset();
        Engine::Init();
        Block({0, -0.5f, 0}, row.ground);
        NavMeshSurface* surface = NewSurface();
        row.set(*surface);
        LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        surface->BuildNavMesh();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        if (!row.error) continue;  // a voxel below the smallest is raised to it and bakes
        EXPECT_FALSE(surface->HasData());
        EXPECT_TRUE(log.Contains(row.error)) << (log.Messages().empty() ? "" : log.Messages().back());
    }
}

TEST_F(NavMeshBakeBoundsTest, ANegativeMinimumRegionKeepsEveryRegion) {
    Block({0, -0.5f, 0}, {60, 1, 60});
    NavMeshSurface* surface = NewSurface();
    surface->SetMinRegionArea(-1e30f);
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->HasData());
    EXPECT_TRUE(Walkable({10, 0, 10}));
}

}  // namespace
}  // namespace wf
