#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class NavigationTest : public testing::EngineTest {
protected:
    // A solid box whose top face is at top.
    static GameObject* Block(const std::string& name, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Flat ground with its top at y = 0.
    static void Ground(float sizeX, float sizeZ) { Block("Ground", {0, -0.5f, 0}, {sizeX, 1, sizeZ}); }
    static NavMeshSurface* Surface() {
        auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        surface->BuildNavMesh();
        return surface;
    }
    static NavMeshAgent* Agent(Vector3 at, float speed = 5) {
        GameObject* go = GameObject::Create("Agent");
        go->GetTransform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        agent->SetAcceleration(40);
        return agent;
    }
    // An obstacle 1 by 6 across the middle of a 24 by 4 corridor, which it closes.
    static NavMeshObstacle* CorridorBlock(bool carving) {
        GameObject* block = GameObject::Create("Obstacle");
        block->GetTransform().SetPosition({0, 1, 0});
        auto* obstacle = block->AddComponent<NavMeshObstacle>();
        obstacle->SetSize({1, 2, 6});
        obstacle->SetCarving(carving);
        return obstacle;
    }
    // Distance on the ground plane; the mesh lies within a voxel height above the ground.
    static float Flat(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
    static float PathLength(const NavMeshPath& path, Vector3 from) {
        float length = 0;
        for (Vector3 c : path.corners) {
            length += Vector3::Distance(from, c);
            from = c;
        }
        return length;
    }
    // Whether a point of the ground plane is within margin of the box's footprint.
    static bool Inside(Vector3 p, Vector3 center, Vector3 size, float margin) {
        return std::abs(p.x - center.x) < size.x / 2 + margin &&
               std::abs(p.z - center.z) < size.z / 2 + margin;
    }
};

TEST_F(NavigationTest, PathAndAgentGoAroundABoxInTheWay) {
    Ground(20, 20);
    const Vector3 wallAt{0, 1, 0}, wallSize{2, 2, 10};
    Block("Wall", wallAt, wallSize);
    Surface();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().x, 5, 0.05f);
    // Around an end of the wall: at least as long as going to the wall's corner and back.
    EXPECT_GT(PathLength(path, {-5, 0, 0}), 2 * std::sqrt(5.0f * 5.0f + 4.0f * 4.0f));

    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 10.0f);
    bool enteredWall = false;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        enteredWall = enteredWall || Inside(agent->GetTransform().Position(), wallAt, wallSize, 0.3f);
    }
    EXPECT_FALSE(enteredWall);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(Flat(agent->GetTransform().Position(), {5, 0, 0}), 0, 0.05f);
    EXPECT_NEAR(agent->GetTransform().Position().y, 0, 0.1f);
    EXPECT_EQ(agent->velocity(), Vector3::zero);
}

TEST_F(NavigationTest, EnabledObstacleBlocksTheCorridorAndDisabledFreesIt) {
    struct Case {
        const char* name;
        bool carving;
    };
    for (const Case& c : {Case{"carving", true}, Case{"not carving", false}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Engine::Init();
        Ground(24, 4);
        Surface();
        NavMeshObstacle* obstacle = CorridorBlock(c.carving);

        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
        EXPECT_LT(path.corners.back().x, 0);

        NavMeshAgent* agent = Agent({-8, 0, 0});
        ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
        Frames(60 * 5);
        EXPECT_LT(agent->GetTransform().Position().x, 0);

        // Free again: the agent's path is searched anew and it walks through.
        agent->SetDestination({8, 0, 0});
        obstacle->SetEnabled(false);
        Frames(60 * 5);
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(agent->GetTransform().Position().x, 8, 0.05f);
        ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

        // Enabled where the agent now stands is nothing to it; in the way back it blocks again.
        obstacle->SetEnabled(true);
        ASSERT_TRUE(agent->SetDestination({-8, 0, 0}));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
        // Moved out of the way, it frees the corridor from the next frame on.
        obstacle->GetTransform().SetPosition({0, 1, 20});
        Frames(1);
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    }
}

// A carving obstacle that goes and comes back before anything asks the mesh (furniture put
// back) costs one pass over its tiles, as one change does, and bakes none of them: they are as they were.
// Gone, it frees the way for the next query.
TEST_F(NavigationTest, ACarvingObstacleThatGoesAndComesBackUnaskedCostsOnePassOverItsTiles) {
    Ground(24, 4);
    Surface();
    NavMeshObstacle* obstacle = CorridorBlock(true);
    const auto status = [] {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
        return path.status;
    };
    const navigation_detail::TileMemo& tiles = navigation_detail::BakedTiles();
    const auto passes = [&tiles] { return tiles.Baked() + tiles.Reused(); };
    ASSERT_EQ(status(), NavMeshPathStatus::PathPartial);
    const int baked = tiles.Baked();

    int before = passes();
    obstacle->SetEnabled(false);
    obstacle->SetEnabled(true);
    EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);
    const int pair = passes() - before;
    EXPECT_EQ(tiles.Baked(), baked);

    before = passes();
    obstacle->SetEnabled(false);
    EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
    const int single = passes() - before;
    EXPECT_GT(single, 0);
    EXPECT_EQ(pair, single);
    EXPECT_EQ(tiles.Baked(), baked) << "the open tiles of the surface's own bake";
}

// A carving obstacle follows the transforms above it: moved by a parent or a grandparent, or put under
// another parent, it frees the corridor from the next frame, and closes it again once it is back.
TEST_F(NavigationTest, ACarvingObstacleMovedFromAboveIsFollowed) {
    enum class Move { Parent, Grandparent, Reparent };
    for (Move move : {Move::Parent, Move::Grandparent, Move::Reparent}) {
        SCOPED_TRACE(int(move));
        Engine::Reset();
        Engine::Init();
        Ground(24, 4);
        Surface();
        GameObject* grandparent = GameObject::Create("Grandparent");
        GameObject* parent = GameObject::Create("Parent", &grandparent->GetTransform());
        GameObject* away = GameObject::Create("Away");
        away->GetTransform().SetPosition({0, 0, 20});
        NavMeshObstacle* obstacle = CorridorBlock(true);
        obstacle->GetGameObject().SetParent(parent);
        const auto status = [] {
            NavMeshPath path;
            EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
            return path.status;
        };
        Frames(1);
        ASSERT_EQ(status(), NavMeshPathStatus::PathPartial);
        Frames(2);  // steps that find nothing moved
        ASSERT_EQ(status(), NavMeshPathStatus::PathPartial);

        Transform& block = obstacle->GetTransform();
        const auto moveAway = [&] {
            if (move == Move::Parent) parent->GetTransform().SetPosition({0, 0, 20});
            if (move == Move::Grandparent) grandparent->GetTransform().SetPosition({0, 0, 20});
            if (move == Move::Reparent) block.SetParent(&away->GetTransform(), false);
        };
        const auto moveBack = [&] {
            if (move == Move::Parent) parent->GetTransform().SetPosition({0, 0, 0});
            if (move == Move::Grandparent) grandparent->GetTransform().SetPosition({0, 0, 0});
            if (move == Move::Reparent) block.SetParent(&parent->GetTransform(), false);
        };
        moveAway();
        Frames(1);
        EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
        moveBack();
        Frames(1);
        EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);
    }
}

// An agent standing without a path writes its place again every step (its transform reads changed, as
// a setter's write makes it), and one under a parent that moves follows it onto the mesh there.
TEST_F(NavigationTest, AStandingAgentRewritesItsPlaceAndFollowsItsParent) {
    Ground(20, 20);
    Surface();
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->GetTransform().SetPosition({-2, 0, 0});
    NavMeshAgent* agent = Agent({-2, 0, 0});
    agent->GetGameObject().SetParent(carrier);
    Frames(2);
    Transform& t = agent->GetTransform();
    const Vector3 standing = t.Position();
    for (int i = 0; i < 3; ++i) {
        t.SetHasChanged(false);
        Frames(1);
        EXPECT_TRUE(t.HasChanged());
        EXPECT_EQ(t.Position(), standing);
    }
    carrier->GetTransform().SetPosition({3, 0, 1});
    Frames(1);
    EXPECT_NEAR(t.Position().x, standing.x + 5, 0.05f);
    EXPECT_NEAR(t.Position().z, standing.z + 1, 0.05f);
    // Carried back under a turned parent, the agent's place is worked out anew and stays on the mesh.
    carrier->GetTransform().SetPositionAndRotation({-2, 0, 0}, Quaternion::Euler(0, 90, 0));
    Frames(2);
    EXPECT_NEAR(t.Position().x, standing.x, 0.05f);
    EXPECT_NEAR(t.Position().z, standing.z, 0.05f);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavigationTest, SamplePositionSnapsNearTheMeshAndFailsFarFromIt) {
    Ground(10, 10);
    Surface();
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        int areaMask;
        bool found;
        Vector3 position;
    };
    const int jumpOnly = 1 << NavMesh::GetAreaFromName("Jump");
    const Case cases[] = {
        {"above the ground", {1, 0.5f, 2}, 1, NavMesh::AllAreas, true, {1, 0, 2}},
        {"beside the edge", {6, 0, 0}, 2, NavMesh::AllAreas, true, {4.5f, 0, 0}},
        {"beside the edge, out of reach", {6, 0, 0}, 1, NavMesh::AllAreas, false, {}},
        {"far away", {50, 0, 50}, 5, NavMesh::AllAreas, false, {}},
        {"high above", {0, 10, 0}, 2, NavMesh::AllAreas, false, {}},
        {"other areas only", {1, 0.5f, 2}, 1, jumpOnly, false, {}},
        {"unbounded reach", {50, 0, 0}, Mathf::Infinity, NavMesh::AllAreas, true, {4.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.position.x, 0.1f);
        EXPECT_NEAR(hit.position.y, c.position.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.position.z, 0.1f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Walkable"));
    }
}

TEST_F(NavigationTest, MoveStopsAtTheMeshEdgeAndWarpNeedsTheMesh) {
    Ground(20, 20);
    Surface();
    NavMeshAgent* agent = Agent({8, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->Move({5, 0, 0});
    for (int i = 0; i < 10; ++i) agent->Move({0.5f, 0, 0.1f});
    const Vector3 at = agent->GetTransform().Position();
    EXPECT_LE(at.x, 9.5f + 0.05f);  // the edge less the agent's radius
    EXPECT_GT(at.x, 9.0f);
    EXPECT_NEAR(at.y, 0, 0.1f);
    EXPECT_GT(at.z, 0.5f);  // slides along the edge
    EXPECT_EQ(agent->nextPosition(), at);
    EXPECT_TRUE(agent->isOnNavMesh());

    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_EQ(agent->GetTransform().Position(), at);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->Warp({-3, 0.5f, 2}));
    EXPECT_NEAR(Flat(agent->GetTransform().Position(), {-3, 0, 2}), 0, 0.05f);

    // With updatePosition off the agent moves alone and the transform stays.
    agent->SetUpdatePosition(false);
    agent->Move({1, 0, 0});
    EXPECT_NEAR(agent->nextPosition().x, -2, 0.05f);
    EXPECT_NEAR(agent->GetTransform().Position().x, -3, 0.05f);
}

TEST_F(NavigationTest, AgentWalksAtItsSpeedAndStopsAtItsStoppingDistance) {
    Ground(40, 40);
    Surface();
    NavMeshAgent* agent = Agent({-15, 0, 0}, 5);
    agent->SetAcceleration(1000);
    agent->SetStoppingDistance(2);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Frames(60);
    EXPECT_NEAR(agent->GetTransform().Position().x, -10, 0.2f);
    EXPECT_NEAR(agent->velocity().Magnitude(), 5, 0.05f);
    // Turned to face where it walks.
    EXPECT_GT(agent->GetTransform().Forward().x, 0.99f);
    Frames(60 * 6);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->GetTransform().Position().x, 13, 0.05f);

    // Stopped, it keeps its path and goes on when released.
    ASSERT_TRUE(agent->SetDestination({-15, 0, 0}));
    agent->SetIsStopped(true);
    Frames(30);
    EXPECT_NEAR(agent->GetTransform().Position().x, 13, 0.05f);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    Frames(30);
    EXPECT_LT(agent->GetTransform().Position().x, 12);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);

    // No mesh point near the destination: an invalid path, none followed.
    EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavigationTest, RemoveDataTakesTheMeshAwayAndARebuildBringsItBack) {
    Ground(20, 20);
    NavMeshSurface* surface = Surface();
    ASSERT_TRUE(surface->HasData());
    EXPECT_EQ(surface->TileCount(), 16);  // 20 units in tiles of 32 voxels of a sixth of a unit
    NavMeshAgent* agent = Agent({1, 0, 1});
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    const Vector3 placed = agent->GetTransform().Position();

    surface->RemoveData();
    surface->RemoveData();
    EXPECT_FALSE(surface->HasData());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1, NavMesh::AllAreas));
    Frames(10);
    EXPECT_EQ(agent->GetTransform().Position(), placed);

    surface->SetOverrideTileSize(true);
    surface->SetTileSize(64);
    surface->BuildNavMesh();
    EXPECT_EQ(surface->TileCount(), 4);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 1, NavMesh::AllAreas));
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    Frames(60 * 3);
    EXPECT_NEAR(Flat(agent->GetTransform().Position(), {5, 0, 5}), 0, 0.05f);

    // A disabled surface keeps its data out of force until enabled again.
    surface->SetEnabled(false);
    EXPECT_TRUE(surface->HasData());
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1, NavMesh::AllAreas));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavigationTest, AreaCostsAndMasksChooseTheWay) {
    const int jump = NavMesh::GetAreaFromName("Jump");
    ASSERT_EQ(NavMesh::GetAreaCost(jump), 2.0f);
    Ground(20, 20);
    // A strip of the area "Jump" across the way from west to east, with a gap at the north end.
    GameObject* strip = Block("Strip", {0, 0.005f, -2}, {2, 0.01f, 16});
    auto* modifier = strip->AddComponent<NavMeshModifier>();
    modifier->SetOverrideArea(true);
    modifier->SetArea(jump);
    Surface();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << jump);

    struct Case {
        const char* name;
        float cost;
        int areaMask;
        bool byTheGap;
    };
    const Case cases[] = {
        {"cheap enough to cross", 2, NavMesh::AllAreas, false},
        {"too dear to cross", 10, NavMesh::AllAreas, true},
        {"left out of the mask", 2, NavMesh::AllAreas & ~(1 << jump), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh::SetAreaCost(jump, c.cost);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, c.areaMask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        bool north = false;
        for (Vector3 corner : path.corners) north = north || corner.z > 5;
        EXPECT_EQ(north, c.byTheGap);
    }
    NavMesh::SetAreaCost(jump, 0.5f);  // below 1: raised to 1
    EXPECT_EQ(NavMesh::GetAreaCost(jump), 1.0f);
    NavMesh::SetAreaCost(jump, 2);
}

TEST_F(NavigationTest, NothingToBakeLeavesNoDataAndAgentsOffTheMesh) {
    NavMeshSurface* surface = Surface();
    EXPECT_FALSE(surface->HasData());
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    agent->Move({1, 0, 0});
    EXPECT_EQ(agent->GetTransform().Position(), Vector3::zero);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

// The same level and orders give the same positions, bit for bit.
TEST_F(NavigationTest, SameInputsGiveTheSamePositions) {
    auto run = [this] {
        Engine::Reset();
        Engine::Init();
        Ground(30, 30);
        Block("Wall", {0, 1, 0}, {2, 2, 12});
        Block("Crate", {-6, 0.5f, 6}, {3, 1, 3});
        Surface();
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i) {
            agents.push_back(Agent({-10, 0, -9.0f + 6.0f * float(i)}, 3.0f + float(i)));
            agents.back()->SetDestination({10, 0, 9.0f - 6.0f * float(i)});
        }
        std::vector<Vector3> positions;
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            if (frame == 100) agents[0]->Move({0.3f, 0, 0.2f});
            for (NavMeshAgent* a : agents) positions.push_back(a->GetTransform().Position());
        }
        return positions;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x) << i;
        ASSERT_EQ(first[i].y, second[i].y) << i;
        ASSERT_EQ(first[i].z, second[i].z) << i;
    }
    EXPECT_NE(first.front().x, first.back().x);
}

// Every triangle of the meshes in force, its corners in order, the triangles sorted: two meshes with the
// same polygons give the same list whatever order their tiles came in.
std::vector<std::array<float, 9>> SortedTriangles() {
    const NavMeshTriangulation t = NavMesh::CalculateTriangulation();
    std::vector<std::array<float, 9>> out;
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        std::array<float, 9> tri{};
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = t.vertices[std::size_t(t.indices[i + std::size_t(k)])];
            tri[std::size_t(3 * k)] = v.x;
            tri[std::size_t(3 * k + 1)] = v.y;
            tri[std::size_t(3 * k + 2)] = v.z;
        }
        out.push_back(tri);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A bake from a start has the tiles within reach of it before the first frame, the others one frame
// each at most, nearest first, and ends with the mesh a whole bake makes. An agent asking for a path
// into a tile still to bake waits for it, has that tile baked next, and follows the whole path once the
// tiles between are baked.
TEST_F(NavigationTest, ABakeFromAStartIsReadyAroundItAndTheRestComesOnLaterFrames) {
    Ground(120, 12);
    Block("Wall", {20, 1, 0}, {2, 2, 6});
    auto* whole = GameObject::Create("Whole")->AddComponent<NavMeshSurface>();
    whole->BuildNavMesh();
    ASSERT_TRUE(whole->HasData());
    EXPECT_EQ(whole->PendingTiles(), 0);
    const auto wholeMesh = SortedTriangles();
    const int tiles = whole->TileCount();
    Object::DestroyImmediate(&whole->GetGameObject());

    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    surface->SetBakeStart({-50, 0, 0}, 8, 1);  // one tile a frame
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->HasData());
    EXPECT_EQ(surface->TileCount(), tiles);
    const int pending = surface->PendingTiles();
    EXPECT_GT(pending, tiles / 2);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-50, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({-42.5f, 0, 4}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({-30, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 0}, hit, 0.5f, NavMesh::AllAreas));

    NavMeshAgent* agent = Agent({-50, 0, 0});
    agent->SetIsStopped(true);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({50, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    Frames(1);
    // The target's tile came first; the tiles between are still to bake.
    EXPECT_TRUE(NavMesh::SamplePosition({50, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    // Nearest first: the tiles beside the start's ring before the far ones.
    EXPECT_TRUE(NavMesh::SamplePosition({-40, 0, 0}, hit, 0.5f, NavMesh::AllAreas));

    int frames = 1;
    while (surface->PendingTiles() > 0 && frames < pending) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(surface->PendingTiles(), 0);
    EXPECT_LE(frames, pending);
    EXPECT_EQ(SortedTriangles(), wholeMesh);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(Flat(agent->destination(), {50, 0, 0}), 0, 0.05f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-50, 0, 0}, {50, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

// An agent placed where the bake has not reached yet comes onto the mesh when its tile is baked.
TEST_F(NavigationTest, AnAgentBeyondTheStartsReachIsPlacedOnceItsTileIsBaked) {
    Ground(80, 12);
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    surface->SetBakeStart({-30, 0, 0}, 4, 1);
    surface->BuildNavMesh();
    NavMeshAgent* agent = Agent({30, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    const int pending = surface->PendingTiles();
    for (int frame = 0; frame < pending && !agent->isOnNavMesh(); ++frame) Frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({25, 0, 0}));
}

}  // namespace
}  // namespace wf
