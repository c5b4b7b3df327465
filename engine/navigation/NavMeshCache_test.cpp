#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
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

    // The records of a tile store's text, each with a digit of its checksum flipped.
    static std::string DamageEveryTile(std::string text) {
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
            text[end - 5] = text[end - 5] == '0' ? '1' : '0';
        return text;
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

// A bake from a start keeps its mesh once its last tile is baked, not before, though the cache that
// began it is gone by then; the kept mesh is the whole one, reused by the next launch.
TEST_F(NavMeshCacheTest, ABakeFromAStartIsKeptOnceItsLastTileIsBaked) {
    Level(0);
    const std::vector<Vector3> baked = Build(nullptr);
    const std::filesystem::path kept = _dir / "kept";
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    {
        NavMeshCache cache({}, kept);
        surface->SetCache(&cache, "Level-Surface");
        surface->SetBakeStart({-8, 0, -8}, 1, 1);
        surface->BuildNavMesh();
        surface->SetCache(nullptr, {});
        ASSERT_GT(surface->PendingTiles(), 0);
        EXPECT_FALSE(std::filesystem::exists(cache.WritePath("Level-Surface")));
    }
    const int pending = surface->PendingTiles();
    Frames(pending - 1);
    EXPECT_EQ(surface->PendingTiles(), 1);
    NavMeshCache next({}, kept);
    EXPECT_FALSE(std::filesystem::exists(next.WritePath("Level-Surface")));
    Frames(1);
    EXPECT_EQ(surface->PendingTiles(), 0);
    EXPECT_TRUE(std::filesystem::exists(next.WritePath("Level-Surface")));
    EXPECT_EQ(Path(), baked);
    Object::DestroyImmediate(&surface->GetGameObject());
    EXPECT_EQ(Build(&next), baked);
    EXPECT_EQ(next.Reused(), 1);
    EXPECT_EQ(next.Baked(), 0);
}

// A level that goes back and forth between a few states (a room before and after its furniture is put
// in) finds each of them kept: the entry's earlier bakes stay beside it, the oldest dropping out past the
// few it keeps.
TEST_F(NavMeshCacheTest, EachOfAFewStatesOfALevelIsKeptAndReused) {
    std::vector<std::vector<Vector3>> paths;
    const int states = NavMeshCache::kEarlierBakes + 1;
    for (int i = 0; i < states; ++i) {
        Engine::Reset();
        Level(float(i) - 1.5f);
        paths.push_back(Build(nullptr));
    }
    NavMeshCache cache({}, _dir.Path());
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < states; ++i) {
            Engine::Reset();
            Level(float(i) - 1.5f);
            EXPECT_EQ(Build(&cache), paths[std::size_t(i)]) << round << " " << i;
        }
    EXPECT_EQ(cache.Baked(), states) << "each state baked once";
    EXPECT_EQ(cache.Reused(), states);
    EXPECT_TRUE(std::filesystem::exists(cache.EarlierPath("Level-Surface", NavMeshCache::kEarlierBakes)));

    // One state more: the oldest drops out, and is baked again when it comes back.
    Engine::Reset();
    Level(4);
    Build(&cache);
    Engine::Reset();
    Level(-1.5f);
    EXPECT_EQ(Build(&cache), paths[0]);
    EXPECT_EQ(cache.Baked(), states + 2);
    EXPECT_FALSE(
        std::filesystem::exists(cache.EarlierPath("Level-Surface", NavMeshCache::kEarlierBakes + 1)));
}

// A shipped folder holds a level's few states as the write folder keeps them: a launch on a new save
// with an empty persistent folder reuses each, and bakes only a state the folder does not hold.
TEST_F(NavMeshCacheTest, EachStateOfALevelInTheShippedFolderIsReusedOnANewSave) {
    const int states = NavMeshCache::kEarlierBakes + 1;
    std::vector<std::vector<Vector3>> paths;
    {
        NavMeshCache kept({}, _dir / "shipped");
        for (int i = 0; i < states; ++i) {
            Engine::Reset();
            Level(float(i) - 1.5f);
            paths.push_back(Build(&kept));
        }
        ASSERT_EQ(kept.Baked(), states);
    }
    NavMeshCache fresh({_dir / "shipped"}, _dir / "new-save");
    for (int i = states; i-- > 0;) {
        Engine::Reset();
        Level(float(i) - 1.5f);
        EXPECT_EQ(Build(&fresh), paths[std::size_t(i)]) << i;
    }
    EXPECT_EQ(fresh.Reused(), states);
    EXPECT_EQ(fresh.Baked(), 0);
    EXPECT_FALSE(std::filesystem::exists(fresh.WritePath("Level-Surface")));
    Engine::Reset();
    Level(4);
    Build(&fresh);
    EXPECT_EQ(fresh.Baked(), 1);
}

// A launch whose level changed in one place since an earlier launch baked it (a building more on the
// save) bakes only the tiles that place touches: the others come from the tiles the earlier launch kept,
// and the mesh answers as a whole bake does. A damaged record is told and its tile baked again.
TEST_F(NavMeshCacheTest, ALaunchBakesOnlyTheTilesAChangeTouchesSinceAnEarlierLaunch) {
    navigation_detail::TileMemo& memo = navigation_detail::BakedTiles();
    // What a launch of its own bakes for the level with its wall at wallZ, and how many tiles it bakes.
    const auto fresh = [&](float wallZ, int& tiles) {
        Engine::Reset();
        memo.Clear();
        Level(wallZ);
        const int before = memo.Baked();
        std::vector<Vector3> path = Build(nullptr);
        tiles = memo.Baked() - before;
        memo.Clear();
        return path;
    };
    int all = 0, unused = 0;
    fresh(0, all);
    const std::vector<Vector3> moved = fresh(3, unused);
    const std::vector<Vector3> other = fresh(-3, unused);

    const std::filesystem::path kept = _dir / "kept";
    {
        NavMeshCache first({}, kept);
        Engine::Reset();
        Level(0);
        Build(&first);
    }
    ASSERT_TRUE(std::filesystem::exists(NavMeshCache({}, kept).TilesPath()));
    memo.Clear();
    Engine::Reset();
    Level(3);
    NavMeshCache next({}, kept);
    int before = memo.Baked();
    EXPECT_EQ(Build(&next), moved);
    EXPECT_EQ(next.Baked(), 1) << "the level's mesh is a new one";
    const int baked = memo.Baked() - before;
    EXPECT_GT(baked, 0);
    EXPECT_LT(baked, all) << "the tiles away from the wall come from the earlier launch";

    // Every record's tile damaged: each is told as its tile is asked for, and every tile bakes again.
    const std::filesystem::path file = next.TilesPath();
    wf::testing::WriteFile(file, DamageEveryTile(wf::testing::ReadFile(file)));
    memo.Clear();
    Engine::Reset();
    Level(-3);
    NavMeshCache damaged({}, kept);
    LogCapture log;
    before = memo.Baked();
    EXPECT_EQ(Build(&damaged), other);
    EXPECT_TRUE(log.Contains("damaged baked tile")) << "told";
    EXPECT_EQ(memo.Baked() - before, all);
}

// A level shipped with the tiles its obstacle bakes once it starts: on a new save the obstacle's change
// takes those tiles instead of baking them, and the mesh is the one a bake makes. A damaged shipped
// record is told, naming the shipped file, and its tile baked.
TEST_F(NavMeshCacheTest, AnObstaclesChangeOnANewSaveTakesTheShippedTiles) {
    navigation_detail::TileMemo& memo = navigation_detail::BakedTiles();
    struct Launch {
        std::vector<Vector3> mesh;  // the mesh once the obstacle stands, as triangle corners
        int baked = 0;              // the tiles the obstacle's change baked
    };
    const auto launch = [&](NavMeshCache& cache) {
        memo.Clear();
        Engine::Reset();
        Level(0);
        auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
        surface->SetCache(&cache, "Level-Surface");
        surface->BuildNavMesh();
        surface->SetCache(nullptr, {});
        GameObject* block = GameObject::Create("Block");
        block->GetTransform().SetPosition({5, 1, 5});
        auto* obstacle = block->AddComponent<NavMeshObstacle>();
        obstacle->SetSize({1, 2, 1});
        obstacle->SetCarving(true);
        const int before = memo.Baked();
        Launch out;
        out.mesh = NavMesh::CalculateTriangulation().vertices;
        out.baked = memo.Baked() - before;
        return out;
    };
    const std::filesystem::path made = _dir / "made", shipped = _dir / "shipped";
    Launch first;
    {
        NavMeshCache cache({}, made);
        first = launch(cache);
    }
    ASSERT_GT(first.baked, 0) << "the obstacle's tiles bake where nothing is shipped";
    std::filesystem::create_directories(shipped);
    std::filesystem::copy_file(made / "Level-Surface.navmesh", shipped / "Level-Surface.navmesh");
    std::filesystem::copy_file(made / "Tiles.navtiles", shipped / "Tiles.navtiles");

    NavMeshCache fresh({shipped}, _dir / "new-save");
    const Launch again = launch(fresh);
    EXPECT_EQ(fresh.Reused(), 1);
    EXPECT_EQ(again.baked, 0) << "the obstacle's tiles come from the shipped folder";
    EXPECT_EQ(again.mesh, first.mesh);
    EXPECT_FALSE(std::filesystem::exists(fresh.TilesPath())) << "nothing baked, nothing kept";

    wf::testing::WriteFile(shipped / "Tiles.navtiles",
                           DamageEveryTile(wf::testing::ReadFile(shipped / "Tiles.navtiles")));
    NavMeshCache damaged({shipped}, _dir / "another-save");
    LogCapture log;
    const Launch third = launch(damaged);
    EXPECT_TRUE(log.Contains("damaged baked tile")) << "told";
    EXPECT_TRUE(log.Contains(" in " + (shipped / "Tiles.navtiles").string() + " left out")) << "named";
    EXPECT_EQ(third.baked, first.baked);
    EXPECT_EQ(third.mesh, first.mesh);
}

// The store's records as read back: a sound one is found bit for bit. One cut short is told as the file is
// read; one with a character that is no lower-case hex digit in its tile and one with a flipped digit in
// its checksum are told when their input is first asked for. Each is told once and left out.
TEST_F(NavMeshCacheTest, TheTileStoreReadsSoundRecordsAndLeavesOutDamagedOnes) {
    const std::filesystem::path file = _dir / "store" / "Tiles.navtiles";
    const std::vector<std::string> inputs = {"sound", "not a digit", "flipped", "cut short"};
    const std::vector<unsigned char> tile = {1, 2, 3, 250, 0, 7};
    {
        navigation_detail::TileStore store(file);
        for (const std::string& input : inputs) store.Keep(input, tile);
    }
    std::string text = wf::testing::ReadFile(file);
    std::vector<std::size_t> starts = {0};
    for (std::size_t at = text.find('\n'); at + 1 < text.size(); at = text.find('\n', at + 1))
        starts.push_back(at + 1);
    ASSERT_EQ(starts.size(), inputs.size());
    // Last first, so that the earlier lines keep their places.
    text.erase(starts[3] + 30, text.find('\n', starts[3]) - starts[3] - 30);
    text[starts[2] + 60] = text[starts[2] + 60] == '0' ? '1' : '0';
    // 's' has the low bits of '3': only the check of each character tells it from a digit.
    const std::size_t three = text.find('3', starts[1] + 16);
    ASSERT_LT(three, starts[2]);
    text[three] = 's';
    wf::testing::WriteFile(file, text);

    navigation_detail::TileStore store(file);
    LogCapture log;
    const std::vector<unsigned char>* found = store.Find("sound");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, tile);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("1 damaged baked tile in " + file.string() + " left out"))
        << "the one cut short";
    for (std::size_t i = 1; i < inputs.size(); ++i) {
        log.Clear();
        EXPECT_EQ(store.Find(inputs[i]), nullptr) << inputs[i];
        EXPECT_EQ(log.Messages().size(), i < 3 ? 1u : 0u) << inputs[i];
        if (i < 3) {
            EXPECT_TRUE(log.Contains("1 damaged baked tile in " + file.string() + " left out")) << inputs[i];
        }
    }
    log.Clear();
    for (std::size_t i = 1; i < inputs.size(); ++i) EXPECT_EQ(store.Find(inputs[i]), nullptr) << inputs[i];
    EXPECT_TRUE(log.Messages().empty()) << "each told once";
}

// The latest sound record of an input is the one found: the folder's over the shipped file's, the later of
// a tile kept twice, and a tile kept since the read over every record; a latest record found damaged gives
// way to the one before it, told as it is. Inputs alike but in their middle are each found as kept.
TEST_F(NavMeshCacheTest, TheLatestSoundRecordOfAnInputIsTheOneFound) {
    const std::filesystem::path shipped = _dir / "shipped" / "Tiles.navtiles",
                                file = _dir / "save" / "Tiles.navtiles";
    const std::vector<unsigned char> a = {1, 2, 3}, b = {4, 5, 6, 7}, c = {8}, d = {9, 9};
    std::string long1(3000, 'x'), long2 = long1;
    long2[1500] = 'y';
    {
        navigation_detail::TileStore made(shipped);
        made.Keep("input", a);
        made.Keep(long1, c);
        made.Keep(long2, d);
    }
    {
        navigation_detail::TileStore store(file, {shipped});
        ASSERT_NE(store.Find("input"), nullptr);
        EXPECT_EQ(*store.Find("input"), a) << "shipped";
        store.Keep("input", b);
        EXPECT_EQ(*store.Find("input"), b) << "kept after the read";
        store.Keep("input", c);
        EXPECT_EQ(*store.Find("input"), c) << "kept twice";
        ASSERT_NE(store.Find(long2), nullptr);
        EXPECT_EQ(*store.Find(long2), d);
        ASSERT_NE(store.Find(long1), nullptr);
        EXPECT_EQ(*store.Find(long1), c);
        EXPECT_EQ(store.Find(std::string(3000, 'y')), nullptr);
    }
    struct Case {
        int damaged;  // of the folder's records, the last ones
        std::vector<unsigned char> found;
    };
    const std::string kept = wf::testing::ReadFile(file);
    for (const Case& test : {Case{0, c}, Case{1, b}, Case{2, a}}) {
        std::string text = kept;
        std::size_t end = text.size() - 1;
        for (int i = 0; i < test.damaged; ++i, end = text.rfind('\n', end - 1))
            text[end - 5] = text[end - 5] == '0' ? '1' : '0';
        wf::testing::WriteFile(file, text);
        navigation_detail::TileStore store(file, {shipped});
        LogCapture log;
        const std::vector<unsigned char>* found = store.Find("input");
        ASSERT_NE(found, nullptr) << test.damaged;
        EXPECT_EQ(*found, test.found) << test.damaged;
        EXPECT_EQ(log.Messages().size(), test.damaged > 0 ? 1u : 0u) << test.damaged;
        if (test.damaged > 0) {
            EXPECT_TRUE(log.Contains(std::to_string(test.damaged) + " damaged baked tile")) << test.damaged;
        }
    }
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
        EXPECT_TRUE(log.Contains("is damaged")) << damaged.size();
        EXPECT_EQ(wf::testing::ReadFile(file), good);
    }
    EXPECT_EQ(cache.Reused(), 0);
}

// A kept mesh whose checksum matches but whose tile header lies about its counts or whose tile holds an
// index out of range is never handed to the path library: each is told, kept aside, and baked again.
TEST_F(NavMeshCacheTest, ATileThatLiesAboutItsContentIsRefusedBeforeThePathLibrarySeesIt) {
    Level(0);
    const std::vector<Vector3> baked = Build(nullptr);
    NavMeshCache cache({}, _dir / "kept");
    Build(&cache);
    const std::filesystem::path file = cache.WritePath("Level-Surface");
    const std::string good = wf::testing::ReadFile(file);
    // The entry: magic, format and key (16 bytes), the grid (12), the mesh's parameters (28, the tile
    // capacity at 20 in them), the search nodes and the tile count (8), then each tile's size and bytes.
    constexpr std::size_t kMaxTiles = 16 + 12 + 20, kTile = 16 + 12 + 28 + 8 + 4;
    // In a tile: its header's counts, and its vertices after the 100-byte header.
    constexpr std::size_t kX = 8, kPolys = 24, kVerts = 28, kLinks = 32, kDetailMeshes = 36,
                          kDetailVerts = 40, kDetailTris = 44, kVertex = 100;
    const auto count = [&good](std::size_t at) {
        std::int32_t value = 0;
        std::memcpy(&value, good.data() + kTile + at, 4);
        return std::size_t(value);
    };
    const auto aligned = [](std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; };
    // The first polygon's first corner, after the vertices (three floats each); its detail mesh's triangle
    // count, after the polygons (32 bytes each) and links (12 bytes each).
    const std::size_t polys = kTile + kVertex + aligned(12 * count(kVerts));
    const std::size_t details = polys + aligned(32 * count(kPolys)) + aligned(12 * count(kLinks));
    // The first polygon's detail triangles (four bytes each, the last their edges' marks), after the
    // detail meshes and vertices (12 bytes each).
    const std::size_t tris = details + aligned(12 * count(kDetailMeshes)) + aligned(12 * count(kDetailVerts));
    std::uint32_t triBase = 0;
    std::memcpy(&triBase, good.data() + details + 4, 4);
    const std::size_t triCount = static_cast<unsigned char>(good[details + 9]);
    // Writes the value's low bytes (little-endian) at the offset.
    const auto put = [](std::size_t at, std::int32_t value, std::size_t width = 4) {
        return [=](std::string& bytes) { std::memcpy(bytes.data() + at, &value, width); };
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::int32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> cases = {
        {"2^24 polygons", put(kTile + kPolys, 1 << 24)},
        {"2^31 - 1 vertices", put(kTile + kVerts, 0x7fffffff)},
        {"2^24 links", put(kTile + kLinks, 1 << 24)},
        {"no links", put(kTile + kLinks, 0)},
        {"one more detail triangle than its bytes",
         put(kTile + kDetailTris, std::int32_t(count(kDetailTris)) + 1)},
        {"a tile outside the grid", put(kTile + kX, 99)},
        {"2^25 tiles", put(kMaxTiles, 1 << 25)},
        {"a vertex at NaN", put(kTile + kVertex, nanBits)},
        {"a corner past the vertices", put(polys + 4, 0xffff, 2)},
        {"a polygon of area 63", put(polys + 31, 63, 1)},
        {"a polygon without detail triangles", put(details + 9, 0, 1)},
        {"a polygon whose detail triangles mark no boundary edge",
         [&](std::string& bytes) {
             for (std::size_t t = 0; t < triCount; ++t) bytes[tris + 4 * (triBase + t) + 3] = 0;
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        std::string bad = good;
        damage(bad);
        std::uint64_t sum = 14695981039346656037ull;
        for (std::size_t i = 0; i + 8 < bad.size(); ++i)
            sum = (sum ^ static_cast<unsigned char>(bad[i])) * 1099511628211ull;
        std::memcpy(bad.data() + bad.size() - 8, &sum, 8);
        std::filesystem::remove_all(_dir / "kept");
        std::filesystem::create_directories(_dir / "kept");
        wf::testing::WriteFile(file, bad);

        LogCapture log;
        EXPECT_EQ(Build(&cache), baked);
        EXPECT_TRUE(log.Contains("is damaged: a ")) << log.Messages().size();
        EXPECT_EQ(wf::testing::ReadFile(file), good) << "baked again and kept";
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(_dir / "kept"))
            aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(aside, 1);
    }
    EXPECT_EQ(cache.Reused(), 0);
}

// The kept meshes are the player's data folder's files: the folder is made 0700 and each entry 0600, and
// a link at an entry's name is never read through (nor written through): it is moved aside.
TEST_F(NavMeshCacheTest, KeptMeshesArePrivateAndALinkAtOneIsMovedAside) {
    namespace fs = std::filesystem;
    Level(0);
    NavMeshCache cache({}, _dir / "data" / "NavMesh");
    Build(&cache);
    const fs::path file = cache.WritePath("Level-Surface");
    EXPECT_EQ(fs::status(_dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(_dir / "data" / "NavMesh").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A sound mesh elsewhere, linked at the entry's name: not reused, not overwritten, moved aside.
    const std::string good = wf::testing::ReadFile(file);
    wf::testing::WriteFile(_dir / "elsewhere.navmesh", good);
    fs::remove(file);
    fs::create_symlink(_dir / "elsewhere.navmesh", file);
    LogCapture log;
    Build(&cache);
    EXPECT_EQ(cache.Reused(), 0);
    EXPECT_TRUE(log.Contains("is not a regular file"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(wf::testing::ReadFile(file), good);
    EXPECT_EQ(wf::testing::ReadFile(_dir / "elsewhere.navmesh"), good);
}

}  // namespace
}  // namespace wf
