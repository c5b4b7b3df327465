/*
 * Builds small piles of triangle meshes, merges them with the batchers and the combiner, and
 * checks index counts, vertex placement, materials and renderer states. Each piece contributes
 * three vertices per sub-mesh, so the expected sizes can be counted by hand. The cached combiner
 * cases depend on the order of calls: sources are collected by the first combine, and parts are
 * switched off after it. The cache is static, so the fixture empties it after each test.
 */
#include "scene/batching/MeshBatching.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

// The log's messages while it lives.
class LogCapture {
public:
    // The sink holds a pointer to this object, so the capture must stay where it was built until
    // the destructor removes the sink.
    LogCapture() : _id(Debug::AddSink([this](const LogRecord& record) { _text += record.message + "\n"; })) {}
    ~LogCapture() { Debug::RemoveSink(_id); }
    bool Contains(const std::string& text) const { return _text.find(text) != std::string::npos; }

private:
    // Declared before the id, so the text exists by the time the sink is added and can be called.
    std::string _text;
    int _id;
};

// A triangle mesh of one or two sub-meshes (one triangle each).
std::shared_ptr<Mesh> Triangles(const std::string& name, int subMeshes = 1) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    std::vector<Vector3> vertices;
    // Sub-mesh s has its own three vertices at height s, so the second one uses indices 3, 4 and
    // 5.
    for (int s = 0; s < subMeshes; ++s)
        for (Vector3 v : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)})
            vertices.push_back(v + Vector3(0, float(s), 0));
    mesh->SetVertices(vertices);
    for (int s = 0; s < subMeshes; ++s) mesh->SetTriangles({3 * s, 3 * s + 1, 3 * s + 2}, s);
    return mesh;
}

class MeshBatchingTest : public wf::testing::EngineTest {
public:
    void TearDown() override {
        RuntimeMeshCombiner::ClearCache();
        EngineTest::TearDown();
    }
    // Places the piece by its local position under the parent and returns its renderer, whose
    // enabled state shows whether the piece was merged.
    MeshRenderer* Piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::vector<std::shared_ptr<Material>> materials, Vector3 position) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        object->GetTransform().SetLocalPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
    // Two separate objects with the same default contents, which count as different materials
    // because grouping goes by pointer.
    std::shared_ptr<Material> a = std::make_shared<Material>(), b = std::make_shared<Material>();
};

TEST_F(MeshBatchingTest, OneSubMeshPerMaterialInTheOrderFirstMet) {
    GameObject* root = GameObject::Create("Pile");
    MeshRenderer* first = Piece(*root, "One", Triangles("one"), {a}, {0, 0, 0});
    Piece(*root, "Two", Triangles("two", 2), {b, a}, {5, 0, 0});
    Piece(*root, "Three", Triangles("three"), {a}, {0, 0, 5});
    GameObject* batcher = GameObject::Create("Batcher");
    // Moved off the origin so that the test can tell placement relative to the batcher from world
    // placement: x = 0 becomes -1.
    batcher->GetTransform().SetPosition({1, 0, 0});
    batcher->AddComponent<MeshFilter>();
    MeshRenderer* output = batcher->AddComponent<MeshRenderer>();
    StaticBatch* batch = batcher->AddComponent<StaticBatch>();
    batch->SetSourcesRoot(root);
    batch->Batch();

    const std::shared_ptr<Mesh>& mesh = batch->OutputMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "StaticBatch");
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    // Material a comes first because "one" is met before "two", even though "two" lists b first.
    EXPECT_EQ(output->SharedMaterials(), (std::vector<std::shared_ptr<Material>>{a, b}));
    // Material a: "one", sub-mesh 1 of "two" and "three"; material b: sub-mesh 0 of "two".
    EXPECT_EQ(mesh->GetTriangles(0).size(), 9u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 3u);
    EXPECT_EQ(mesh->Vertices()[0], Vector3(-1, 0, 0));  // placed relative to the batcher
    EXPECT_FALSE(first->IsEnabled());

    // The pieces' renderers are off by now, yet the second run must find the same sources.
    batch->Batch();
    EXPECT_EQ(batch->OutputMesh(), mesh);  // reused and cleared, not grown
    EXPECT_EQ(mesh->GetTriangles(1).size(), 3u);
}

TEST_F(MeshBatchingTest, AnUnreadableMeshIsSkippedWithAnError) {
    GameObject* root = GameObject::Create("Pile");
    auto locked = Triangles("locked");
    locked->SetReadable(false);
    MeshRenderer* skipped = Piece(*root, "Locked", locked, {a}, {});
    Piece(*root, "Open", Triangles("open"), {a}, {});
    LogCapture log;
    GameObject* batcher = GameObject::Create("Batcher");
    batcher->AddComponent<MeshFilter>();
    batcher->AddComponent<MeshRenderer>();
    StaticBatch* batch = batcher->AddComponent<StaticBatch>();
    batch->SetSourcesRoot(root);
    batch->Batch();
    EXPECT_TRUE(log.Contains("Not readable mesh: 'locked'"));
    // The locked piece never became a source, so nothing switched its renderer off.
    EXPECT_TRUE(skipped->IsEnabled());
    EXPECT_EQ(batch->OutputMesh()->GetTriangles(0).size(), 3u);
}

// Follows two identical trees through the same two states and expects the second to take over the
// first one's meshes.
TEST_F(MeshBatchingTest, CombinersOfOneIdShareTheCachedMesh) {
    auto make = [&](const char* name) {
        GameObject* tree = GameObject::Create(name);
        GameObject* parts = GameObject::Create("Parts");
        parts->GetTransform().SetParent(&tree->GetTransform(), false);
        Piece(*parts, "Trunk", Triangles("trunk"), {a}, {});
        MeshRenderer* crown = Piece(*parts, "Crown", Triangles("crown"), {a}, {0, 2, 0});
        tree->AddComponent<MeshFilter>();
        tree->AddComponent<MeshRenderer>();
        RuntimeMeshCombiner* combiner = tree->AddComponent<RuntimeMeshCombiner>();
        combiner->SetRoot(parts);
        return std::pair{combiner, crown};
    };
    auto [first, firstCrown] = make("Tree1");
    // Comes before the crown is switched off, since this call fixes the source list; a crown
    // already off would not be in it and would have no flag.
    first->Combine("tree_2", true);                // both parts standing
    firstCrown->GetGameObject().SetActive(false);  // the crown broke away
    // Nothing is stored under this id yet, so the mesh is built from the trunk alone, with the
    // flags false for the trunk and true for the crown.
    first->Combine("tree_1", true);
    ASSERT_EQ(RuntimeMeshCombiner::Cache().count("tree_1"), 1u);
    const std::shared_ptr<Mesh> shared = first->CurrentMesh();
    EXPECT_EQ(shared->Name(), "tree_1");
    EXPECT_EQ(shared->GetTriangles(0).size(), 3u);

    auto [second, secondCrown] = make("Tree2");
    // Found in the cache, where both flags are false, so both of this tree's renderers go off
    // without a merge.
    second->Combine("tree_2", true);
    EXPECT_FALSE(secondCrown->IsEnabled());
    secondCrown->GetGameObject().SetActive(false);
    second->Combine("tree_1", true);
    EXPECT_EQ(second->CurrentMesh(), shared);
    EXPECT_TRUE(secondCrown->IsEnabled());  // as in the first: the crown is not in the shared mesh
    EXPECT_EQ(second->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterial(), a);

    LogCapture log;
    // Neither the call nor the component gives an id, so the result is a private mesh that leaves
    // the two cache entries as they were.
    second->Combine();
    EXPECT_TRUE(log.Contains("Failed to cache mesh. Id is null or empty."));
    EXPECT_NE(second->CurrentMesh(), shared);
    EXPECT_EQ(RuntimeMeshCombiner::Cache().size(), 2u);
}

// A harvestable object combines its standing parts from its own enable step: while the object is being
// switched on, the parts that are on by their own flags are collected, and a part switched off is not.
struct CombineOnEnable : Component {
    // Stays null until the test assigns it, hence the check before use.
    RuntimeMeshCombiner* combiner = nullptr;
    void OnEnable() override {
        if (combiner) combiner->Combine("rock_2", false);
    }
};

TEST_F(MeshBatchingTest, ACombinerCalledAsItsRootIsSwitchedOnCollectsThePartsThatAreOn) {
    GameObject* rock = GameObject::Create("Rock");
    // Switched off before anything is added, so that the enable step comes only with
    // SetActive(true), when the pointer to the combiner is in place.
    rock->SetActive(false);
    Piece(*rock, "Base", Triangles("base"), {a}, {});
    Piece(*rock, "Middle", Triangles("middle"), {a}, {0, 1, 0});
    MeshRenderer* top = Piece(*rock, "Top", Triangles("top"), {a}, {0, 2, 0});
    top->GetGameObject().SetActive(false);  // broken away before
    rock->AddComponent<MeshFilter>();
    rock->AddComponent<MeshRenderer>();
    auto* combiner = rock->AddComponent<RuntimeMeshCombiner>();
    combiner->SetRoot(rock);
    rock->AddComponent<CombineOnEnable>()->combiner = combiner;
    rock->SetActive(true);
    // The mesh was made under an id, so it is reachable only through the filter that Awake
    // fetched; Awake must therefore have run before the combine.
    ASSERT_TRUE(combiner->CurrentMesh());
    // Base and Middle bring three vertices each.
    EXPECT_EQ(combiner->CurrentMesh()->VertexCount(), 6) << "the two parts that are on";
    EXPECT_TRUE(top->IsEnabled()) << "the broken part is left alone";
}

TEST_F(MeshBatchingTest, MergedMeshesKeepNormalsTexturesAndColoursTurnedWithTheirPiece) {
    GameObject* root = GameObject::Create("Pile");
    auto painted = Triangles("painted");
    painted->SetNormals({Vector3::up, Vector3::up, Vector3::up});
    painted->SetUVs(0, {Vector4(0, 0, 0, 0), Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0)});
    painted->SetColors(std::vector<Color32>(3, Color32{255, 0, 0, 255}));
    MeshRenderer* turned = Piece(*root, "Turned", painted, {a}, {});
    // Lying on its side: its up becomes the batcher's right.
    turned->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, -90));
    // Merged beside a piece that has all three lists, it must be filled with defaults to keep one
    // value per vertex.
    Piece(*root, "Plain", Triangles("plain"), {a}, {3, 0, 0});  // no normals, no colours, no uv
    GameObject* batcher = GameObject::Create("Batcher");
    batcher->AddComponent<MeshFilter>();
    batcher->AddComponent<MeshRenderer>();
    RuntimeStaticBatcher* batch = batcher->AddComponent<RuntimeStaticBatcher>();
    batch->SetSourcesRoot(root);
    batch->Batch();

    const Mesh& mesh = *batch->OutputMesh();
    ASSERT_EQ(mesh.VertexCount(), 6);
    ASSERT_EQ(mesh.Normals().size(), 6u);
    ASSERT_EQ(mesh.Colors32().size(), 6u);
    ASSERT_EQ(mesh.UVs(0).size(), 6u);
    // Up is (0, 1, 0), and -90 degrees about z turns it to (1, 0, 0).
    EXPECT_NEAR(mesh.Normals()[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Normals()[0].y, 0.0f, 1e-5f);
    EXPECT_EQ(mesh.UVs(0)[1], Vector4(1, 0, 0, 0));
    EXPECT_EQ(mesh.Colors32()[2].g, 0);
    // Vertices 0 to 2 come from the turned piece, so index 3 is the first of the plain one.
    EXPECT_EQ(mesh.Colors32()[3].g, 255) << "a piece without colours is white";
    EXPECT_EQ(mesh.Normals()[4], Vector3::zero);
    EXPECT_TRUE(mesh.Tangents().empty()) << "no piece has tangents";
}

TEST_F(MeshBatchingTest, TheFrameworkBufferCutsChunksBelowSixtyFiveThousandFiveHundredThirtyFiveVertices) {
    auto sized = [](int vertices) {
        auto mesh = std::make_shared<Mesh>();
        // Chunks looks only at vertex counts, so the meshes need no triangles.
        mesh->SetVertices(std::vector<Vector3>(std::size_t(vertices)));
        return mesh;
    };
    RuntimeStaticBatcherBuffer buffer;
    // One material for all five entries puts them in a single item, in this order.
    for (int count : {30000, 35000, 534, 1, 10}) buffer.Add(a, {sized(count), 0, {}});
    ASSERT_EQ(buffer.Items().size(), 1u);
    std::vector<std::size_t> sizes;
    for (const auto& chunk : buffer.Chunks(buffer.Items().front())) sizes.push_back(chunk.size());
    // 30000 + 35000 + 534 = 65534 stays; the next vertex would make 65535.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 2}));
    buffer.Dispose();
    EXPECT_TRUE(buffer.Items().empty());
}

}  // namespace
}  // namespace wf::scene
