// The memo of baked tiles: a tile taken from it is the bytes its bake makes, a tile whose input differs
// in anything its bake reads (the carving around it, the settings) is baked, and the memo stays within
// its bound.

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/NavMeshData.h"

namespace wf::navigation_detail {
namespace {

using TileBytes = std::map<std::pair<int, int>, std::string>;

template <class T>
void Append(std::string& out, const T* items, int count) {
    out.append(reinterpret_cast<const char*>(items), sizeof(T) * std::size_t(count));
}

// What each tile holds as its bake made it: the polygons (without the links the mesh adds as tiles join)
// and the detail meshes.
TileBytes Tiles(const BakedMesh& baked) {
    TileBytes tiles;
    const dtNavMesh& mesh = *baked.mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        const dtMeshHeader& h = *tile->header;
        std::string bytes;
        Append(bytes, tile->verts, 3 * h.vertCount);
        for (int p = 0; p < h.polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            Append(bytes, poly.verts, poly.vertCount);
            Append(bytes, poly.neis, poly.vertCount);
            Append(bytes, &poly.flags, 1);
            Append(bytes, &poly.areaAndtype, 1);
        }
        Append(bytes, tile->detailMeshes, h.detailMeshCount);
        Append(bytes, tile->detailVerts, 3 * h.detailVertCount);
        Append(bytes, tile->detailTris, 4 * h.detailTriCount);
        tiles[{h.x, h.y}] = std::move(bytes);
    }
    return tiles;
}

// A flat square of ground 24 m wide with its corner at the origin.
BuildInput Ground() {
    BuildInput input;
    input.vertices = {0, 0, 0, 24, 0, 0, 24, 0, 24, 0, 0, 24};
    input.triangles = {0, 2, 1, 0, 3, 2};
    input.areas = {1, 1};
    input.min = {0, 0, 0};
    input.max = {24, 0, 24};
    return input;
}

BuildSettings Settings() {
    BuildSettings settings;
    settings.cellSize = 0.25f;
    settings.cellHeight = 0.125f;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2;
    settings.agentClimb = 0.4f;
    settings.agentSlope = 45;
    settings.tileSize = 32;
    return settings;
}

Footprint Post(float x, float z) {
    Footprint post;
    post.center = {x, z};
    post.half = {1, 1};
    post.minY = -1;
    post.maxY = 2;
    return post;
}

TEST(NavMeshTileMemoTest, TilesFromTheMemoAreTheBytesTheirBakeMakes) {
    const Footprint post = Post(5, 5);
    const auto plain = Bake(Ground(), Settings(), {post}, "Plain");
    const auto open = Bake(Ground(), Settings(), {}, "Open");
    ASSERT_TRUE(plain && open);
    const std::size_t tiles = Tiles(*plain).size();
    ASSERT_GE(tiles, 9u);
    ASSERT_TRUE(Tiles(*plain) != Tiles(*open)) << "the post carves the tiles it stands on";

    TileMemo memo;
    const auto first = Bake(Ground(), Settings(), {post}, "First", &memo);
    EXPECT_TRUE(Tiles(*first) == Tiles(*plain));
    EXPECT_EQ(memo.Baked(), int(tiles));
    EXPECT_EQ(memo.Reused(), 0);
    const auto again = Bake(Ground(), Settings(), {post}, "Again", &memo);
    EXPECT_TRUE(Tiles(*again) == Tiles(*plain));
    EXPECT_EQ(memo.Reused(), int(tiles)) << "the same input: every tile from the memo";

    // The post goes: the tiles it touched bake without it, the mesh as one baked without it.
    RebakeTiles(*again, {post}, {}, &memo);
    EXPECT_TRUE(Tiles(*again) == Tiles(*open));
    const int baked = memo.Baked();
    EXPECT_GT(baked, int(tiles));
    // It comes back: those tiles are the first bake's again, from the memo.
    RebakeTiles(*again, {post}, {post}, &memo);
    EXPECT_TRUE(Tiles(*again) == Tiles(*plain));
    EXPECT_EQ(memo.Baked(), baked);
    // A post elsewhere and another agent are other inputs: baked, and as a bake without the memo makes.
    RebakeTiles(*again, {post, Post(18, 18)}, {Post(18, 18)}, &memo);
    EXPECT_TRUE(Tiles(*again) == Tiles(*Bake(Ground(), Settings(), {Post(18, 18)}, "Elsewhere")));
    EXPECT_GT(memo.Baked(), baked);
    BuildSettings wider = Settings();
    wider.agentRadius = 0.75f;
    const int before = memo.Reused();
    const auto other = Bake(Ground(), wider, {post}, "Wider", &memo);
    EXPECT_EQ(memo.Reused(), before);
    EXPECT_TRUE(Tiles(*other) == Tiles(*Bake(Ground(), wider, {post}, "WiderPlain")));
}

Footprint Box(float x, float z, float half) {
    Footprint box = Post(x, z);
    box.half = {half, half};
    return box;
}

// An obstacle moved bakes its tiles again from their kept voxel fields, as a bake of its new place makes
// them; a carving whose effect on the voxels is the one a kept tile had takes that tile, any other is
// finished anew.
TEST(NavMeshTileMemoTest, CarvingChangesStartFromTheKeptFieldsAndMatchAFreshBake) {
    TileMemo memo;
    const Footprint big = Box(6, 6, 2);
    const auto mesh = Bake(Ground(), Settings(), {}, "Room", &memo);
    ASSERT_TRUE(mesh);
    RebakeTiles(*mesh, {big}, {big}, &memo);
    EXPECT_EQ(memo.FieldsReused(), 0) << "a whole bake keeps no fields";

    // Moved a voxel at a time, each way: the tiles it touches differ, each baked from its kept field as
    // a bake of the box's new place makes it.
    Footprint was = big;
    for (const auto& [x, z] : {std::pair{6.25f, 6.0f},
                               {6.25f, 6.25f},
                               {6.0f, 6.25f},
                               {5.75f, 6.25f},
                               {5.75f, 7.75f},
                               {6.0f, 7.75f}}) {
        const Footprint moved = Box(x, z, 2);
        const TileBytes before = Tiles(*mesh);
        RebakeTiles(*mesh, {was, moved}, {moved}, &memo);
        EXPECT_TRUE(Tiles(*mesh) == Tiles(*Bake(Ground(), Settings(), {moved}, "Moved"))) << x << ", " << z;
        EXPECT_TRUE(Tiles(*mesh) != before) << x << ", " << z;
        was = moved;
    }
    EXPECT_GT(memo.FieldsReused(), 0);
    EXPECT_EQ(memo.CarvedReused(), 0) << "other carved voxels: no kept tile fits";
    const Footprint moved = was;

    // Back to where it was, with a small box inside it: other input, the same carved voxels as the
    // first bake's, so the first bake's tiles.
    const Footprint inside = Box(6, 6, 0.5f);
    const int fields = memo.FieldsReused();
    const int baked = memo.Baked();
    RebakeTiles(*mesh, {moved, big, inside}, {big, inside}, &memo);
    EXPECT_TRUE(Tiles(*mesh) == Tiles(*Bake(Ground(), Settings(), {big}, "Big")));
    EXPECT_GT(memo.Baked(), baked) << "the input is new";
    EXPECT_EQ(memo.CarvedReused(), memo.Baked() - baked) << "each of its tiles carved as before";
    EXPECT_EQ(memo.FieldsReused() - fields, memo.Baked() - baked);

    // The same two in the other order are the same input.
    const int reused = memo.Reused();
    RebakeTiles(*mesh, {big, inside}, {inside, big}, &memo);
    EXPECT_GT(memo.Reused(), reused);
    EXPECT_TRUE(Tiles(*mesh) == Tiles(*Bake(Ground(), Settings(), {inside, big}, "Reversed")));

    // Other ground is another field: baked from the triangles.
    BuildInput raised = Ground();
    for (std::size_t i = 1; i < raised.vertices.size(); i += 3) raised.vertices[i] = 0.5f;
    raised.min.y = raised.max.y = 0.5f;
    const int before = memo.FieldsReused();
    const auto other = Bake(raised, Settings(), {big}, "Raised", &memo);
    EXPECT_EQ(memo.FieldsReused(), before);
    EXPECT_TRUE(Tiles(*other) == Tiles(*Bake(raised, Settings(), {big}, "RaisedPlain")));
}

// Obstacles' changes left to bake when read bake nothing before; a read of a box bakes the waiting tiles
// it reaches only, each with the carving of its last change, and the whole mesh once read is the one
// that baking each change at once makes.
TEST(NavMeshTileMemoTest, StaleTilesBakeWhenReadAsBakingEachChangeAtOnceMakes) {
    const Footprint near = Post(5, 5), moved = Post(6, 5), far = Post(18, 18);
    TileMemo memo;
    const auto mesh = Bake(Ground(), Settings(), {}, "Room", &memo);
    const auto eager = Bake(Ground(), Settings(), {}, "Eager", &memo);
    ASSERT_TRUE(mesh && eager);
    const TileBytes open = Tiles(*mesh);
    // The post near the corner comes; then it moves on and another comes far from it.
    const auto first = std::make_shared<const std::vector<Footprint>>(std::vector<Footprint>{near});
    MarkTilesStale(*mesh, {near}, first, &memo);
    RebakeTiles(*eager, {near}, *first, &memo);
    const auto second = std::make_shared<const std::vector<Footprint>>(std::vector<Footprint>{moved, far});
    MarkTilesStale(*mesh, {near, moved, far}, second, &memo);
    RebakeTiles(*eager, {near, moved, far}, *second, &memo);
    EXPECT_TRUE(Tiles(*mesh) == open) << "nothing baked before a read";

    // A box within the far corner's tile: that tile only.
    const Vector2 low{20, 20}, high{23, 23};
    EXPECT_EQ(BakeStale(*mesh, &low, &high), 1);
    EXPECT_EQ(Tiles(*mesh).at({2, 2}), Tiles(*eager).at({2, 2}));
    EXPECT_EQ(Tiles(*mesh).at({0, 0}), open.at({0, 0})) << "the near tiles still wait";
    EXPECT_NE(Tiles(*eager).at({0, 0}), open.at({0, 0}));
    EXPECT_GT(BakeStale(*mesh), 0);
    EXPECT_TRUE(Tiles(*mesh) == Tiles(*eager));
    EXPECT_EQ(mesh->staleCount, 0);
    EXPECT_EQ(BakeStale(*mesh), 0) << "nothing left to bake";
}

TEST(NavMeshTileMemoTest, TheMemoKeepsWithinItsBound) {
    TileMemo memo;
    const std::size_t third = TileMemo::kMaxBytes / 3;
    for (char c : {'a', 'b', 'c', 'd'}) {
        memo.Keep(std::string(third, c), std::vector<unsigned char>(16, 1));
        EXPECT_LE(memo.Bytes(), TileMemo::kMaxBytes);
    }
    EXPECT_NE(memo.Find(std::string(third, 'd')), nullptr) << "the newest tile is kept";
    EXPECT_LT(memo.Count(), 4u);
    memo.Keep(std::string(TileMemo::kMaxBytes + 1, 'e'), {});
    EXPECT_EQ(memo.Find(std::string(TileMemo::kMaxBytes + 1, 'e')), nullptr) << "a tile past the bound alone";
}

}  // namespace
}  // namespace wf::navigation_detail
