#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

class NavMeshCacheTest : public testing::EngineTest {
protected:
    // Flat ground with a wall across the middle, the wall's centre at wallZ.
    static void Level(float wallZ) {
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform().SetPosition({0, 1, wallZ});
        wall->AddComponent<BoxCollider>()->SetSize({2, 2, 10});
    }
    // The corners of the path around the wall on the mesh in force.
    static std::vector<Vector3> Path() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
        return path.corners;
    }
    // Bakes the level as it stands through the cache (none: without), and tells the path on its mesh.
    static std::vector<Vector3> Build(NavMeshCache* cache) {
        auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        if (cache) surface->SetCache(cache, "Level-Surface");
        surface->BuildNavMesh();
        std::vector<Vector3> path = Path();
        Object::DestroyImmediate(&surface->GetGameObject());
        return path;
    }

    wf::testing::TempDir _dir;
};

// An unchanged level reuses the kept mesh, which answers as the one baked; moving the wall or changing a
// build setting bakes again, and so does a launch that finds the kept mesh in the shipped folder only.
TEST_F(NavMeshCacheTest, AnUnchangedLevelReusesItsMeshAndAChangedOneBakesItAgain) {
    Level(0);
    const std::vector<Vector3> baked = Build(nullptr);
    ASSERT_GE(baked.size(), 3u);

    NavMeshCache cache({}, _dir / "kept");
    EXPECT_EQ(Build(&cache), baked);
    EXPECT_EQ(cache.Baked(), 1);
    EXPECT_TRUE(std::filesystem::exists(cache.WritePath("Level-Surface")));
    LogCapture log;
    EXPECT_EQ(Build(&cache), baked);
    EXPECT_EQ(cache.Reused(), 1);
    EXPECT_TRUE(log.Messages().empty());

    // The same kept mesh, read from a shipped folder by a launch with an empty persistent folder.
    NavMeshCache shipped({_dir / "kept"}, _dir / "empty");
    EXPECT_EQ(Build(&shipped), baked);
    EXPECT_EQ(shipped.Reused(), 1);

    // The wall moves: a different mesh, baked again (and kept for the next time).
    Engine::Reset();
    Level(3);
    const std::vector<Vector3> moved = Build(nullptr);
    EXPECT_NE(moved, baked);
    EXPECT_EQ(Build(&cache), moved);
    EXPECT_EQ(cache.Baked(), 2);
    EXPECT_EQ(Build(&cache), moved);
    EXPECT_EQ(cache.Reused(), 2);

    // Another agent radius is another mesh too.
    navigation_detail::BuildInput input;
    input.vertices = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    input.triangles = {0, 1, 2};
    input.areas = {1};
    navigation_detail::BuildSettings settings;
    settings.agentRadius = 0.5f;
    const std::uint64_t key = NavMeshCache::KeyOf(input, settings, {});
    settings.agentRadius = 0.6f;
    EXPECT_NE(NavMeshCache::KeyOf(input, settings, {}), key);
    input.vertices[3] = 2;
    settings.agentRadius = 0.5f;
    EXPECT_NE(NavMeshCache::KeyOf(input, settings, {}), key);
}

// A kept mesh cut short or with a flipped byte is told and baked again, losing nothing; the bake then
// keeps a good one in its place.
TEST_F(NavMeshCacheTest, ADamagedKeptMeshIsToldAndBakedAgain) {
    Level(0);
    const std::vector<Vector3> baked = Build(nullptr);
    NavMeshCache cache({}, _dir.Path());
    Build(&cache);
    const std::filesystem::path file = cache.WritePath("Level-Surface");
    const std::string good = wf::testing::ReadFile(file);
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    for (const std::string& damaged : {good.substr(0, good.size() / 2), flipped, std::string("WFNM")}) {
        wf::testing::WriteFile(file, damaged);
        LogCapture log;
        EXPECT_EQ(Build(&cache), baked);
        EXPECT_TRUE(log.Contains("is damaged; baking it again")) << damaged.size();
        EXPECT_EQ(wf::testing::ReadFile(file), good);
    }
    EXPECT_EQ(cache.Reused(), 0);
}

}  // namespace
}  // namespace wf
