#include "engine/navigation/PathCorners.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf::navigation_detail {
namespace {

class PathCornersTest : public testing::EngineTest {
protected:
    static void Block(Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create("Block");
        go->GetTransform().SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    // Ground of many tiles with walls across it, some of them turned, so that paths bend at corners on
    // both sides and cross tile borders where the polygons of two tiles share only part of an edge.
    static void World() {
        Block({0, -0.5f, 0}, {40, 1, 40});
        Block({-6, 1, 4}, {1, 2, 20});
        Block({6, 1, -4}, {1, 2, 20});
        Block({0, 1, 12}, {14, 2, 1});
        Block({12, 1, 8}, {6, 2, 2});
        GameObject* turned = GameObject::Create("Turned");
        turned->GetTransform().SetPosition({-12, 1, -10});
        turned->GetTransform().SetRotation(Quaternion::Euler(0, 35, 0));
        turned->AddComponent<BoxCollider>()->SetSize({10, 2, 1.5f});
        GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();
    }
    static Vector3 Spot(unsigned n) {
        const unsigned h = n * 2654435761u;
        return {float(h % 1000u) / 1000.0f * 36 - 18, 0, float((h / 1000u) % 1000u) / 1000.0f * 36 - 18};
    }
};

// Walking legs between spots, each step a little off the line to the next corner (now left, now right,
// as an agent turning at its angular speed does), the kept corners are those findCorners finds, bit for
// bit, whether the corridor dropped polygons, took some back or was set anew without a word.
TEST_F(PathCornersTest, CornersMatchTheCorridorsOwnAtEveryStep) {
    World();
    ASSERT_EQ(Meshes().size(), 1u);
    BakedMesh& baked = *Meshes().front();
    dtQueryFilter filter;
    MakeFilter(filter, -1);
    dtPathCorridor corridor;
    corridor.init(1024);
    PathCorners corners;
    NearestPoly at;
    ASSERT_TRUE(FindNearest(Spot(1), {1, 2, 1}, filter, at));
    const float p0[3] = {at.point.x, at.point.y, at.point.z};
    corridor.reset(at.ref, p0);

    int steps = 0, bent = 0;
    for (unsigned leg = 0; leg < 24; ++leg) {
        std::vector<unsigned int> polys;
        Vector3 end;
        const float* pos = corridor.getPos();
        if (FindPath(baked, corridor.getFirstPoly(), {pos[0], pos[1], pos[2]}, Spot(100 + leg), filter, polys,
                     end) == NavMeshPathStatus::PathInvalid)
            continue;
        const float e[3] = {end.x, end.y, end.z};
        corridor.setCorridor(e, polys.data(), int(polys.size()));
        for (int step = 0; step < 400; ++step, ++steps) {
            float verts[3 * PathCorners::kMaxCorners], expectedVerts[3 * PathCorners::kMaxCorners];
            unsigned char flags[PathCorners::kMaxCorners], expectedFlags[PathCorners::kMaxCorners];
            dtPolyRef refs[PathCorners::kMaxCorners];
            const int n =
                corners.Find(corridor, *baked.query, filter, verts, flags, PathCorners::kMaxCorners);
            const int expected = corridor.findCorners(expectedVerts, expectedFlags, refs,
                                                      PathCorners::kMaxCorners, baked.query, &filter);
            ASSERT_EQ(n, expected) << "leg " << leg << " step " << step;
            ASSERT_EQ(std::memcmp(verts, expectedVerts, sizeof(float) * 3 * n), 0)
                << "leg " << leg << " step " << step;
            ASSERT_EQ(std::memcmp(flags, expectedFlags, std::size_t(n)), 0)
                << "leg " << leg << " step " << step;
            if (n == 0 || (n == 1 && (flags[0] & DT_STRAIGHTPATH_END) &&
                           dtVdist2DSqr(verts, corridor.getPos()) < 0.01f))
                break;
            if (n > 1) ++bent;
            // Toward the next corner, a fifth of the way sideways, and now and then a step back.
            const float* p = corridor.getPos();
            float dx = verts[0] - p[0], dz = verts[2] - p[2];
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 0.3f) {
                dx *= 0.3f / length;
                dz *= 0.3f / length;
            }
            const float side = (step / 3) % 2 ? 0.2f : -0.2f;
            const float back = step % 17 == 16 ? -2.0f : 1.0f;
            const float to[3] = {p[0] + back * dx - side * dz, p[1], p[2] + back * dz + side * dx};
            corridor.movePosition(to, baked.query, &filter);
        }
    }
    EXPECT_GT(steps, 1000);
    EXPECT_GT(bent, 200);  // paths with corners before their end
    EXPECT_EQ(corners.fallbacks(), 0);
    EXPECT_GT(corners.tailsKept(), 100);
}

}  // namespace
}  // namespace wf::navigation_detail
