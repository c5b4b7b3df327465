/*
 * Gathers filter and renderer pairs under a root, merges their geometry into one mesh and shows it
 * through the owner's own filter and renderer. Batch collects afresh on each call, groups the
 * pieces by material and runs MergeInto once per group. Combine keeps the source list from its
 * first call and either rebuilds sub-mesh 0 or takes a finished mesh from the static cache. That
 * cache stores renderer flags by source position, so the collection order matters to each combiner
 * that shares an id.
 */
#include "scene/batching/MeshBatching.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf::scene {

std::vector<SourceData> CollectMeshSources(GameObject* root, const GameObject& self) {
    std::vector<SourceData> sources;
    if (!root || !root->ActiveInHierarchy()) return sources;
    // Active by their own flags up to the root: a root that collects while it is being switched on (an
    // owner combining from its enable step) sees the children that are about to be on, whose
    // in-hierarchy state the activation has not reached yet.
    const auto activeUnderRoot = [root](const GameObject& object) {
        // The walk stops below the root, whose own state was tested on entry.
        for (const GameObject* go = &object; go && go != root; go = go->Parent())
            if (!go->ActiveSelf()) return false;
        return true;
    };
    // Inactive children are asked for as well, because the activity test is made by hand below.
    for (MeshFilter* filter : root->GetComponentsInChildren<MeshFilter>(true)) {
        // The owner's filter holds the merged result, so collecting it would merge the previous
        // output into the next one.
        if (&filter->GetGameObject() == &self) continue;
        if (!activeUnderRoot(filter->GetGameObject())) continue;
        const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
        // A filter with no mesh passes this test and stays in the list; MergeInto drops its entry
        // later.
        if (mesh && !mesh->IsReadable()) {
            Debug::LogError("Not readable mesh: '" + mesh->Name() + "'");
            continue;
        }
        MeshRenderer* renderer = filter->GetGameObject().GetComponent<MeshRenderer>();
        if (!renderer) continue;
        sources.push_back({Ref<MeshFilter>(filter), Ref<MeshRenderer>(renderer)});
    }
    return sources;
}

// Materials are compared by pointer, so two materials with equal contents make two items. A new
// item goes to the end, and its position later becomes the sub-mesh index in Batch.
void StaticBatchBuffer::Add(const std::shared_ptr<wf::Material>& material, CombineInstance combine) {
    for (Item& item : _items)
        if (item.Material == material) {
            item.Combines.push_back(std::move(combine));
            return;
        }
    _items.push_back({material, {std::move(combine)}});
}

// Fills chunks greedily in entry order and never splits an entry, so one that reaches the limit
// alone gets its own chunk. Counts of 30000, 35000 and 534 add up to 65534 and stay together; one
// more vertex would make 65535, so that entry opens the next chunk.
std::vector<std::vector<CombineInstance>> RuntimeStaticBatcherBuffer::Chunks(const Item& item) const {
    constexpr int kLimit = 65535;
    std::vector<std::vector<CombineInstance>> chunks;
    int total = 0;
    for (const CombineInstance& combine : item.Combines) {
        // The whole mesh is counted whichever sub-mesh is wanted, because MergeInto copies the
        // full vertex list for each entry.
        const int count = combine.mesh ? combine.mesh->VertexCount() : 0;
        if (chunks.empty() || total + count >= kLimit) {
            if (chunks.empty() || !chunks.back().empty()) chunks.emplace_back();
            total = 0;
        }
        chunks.back().push_back(combine);
        total += count;
    }
    return chunks;
}

namespace {

// Appends a piece's list, or its count of defaults when the piece has none (a list of the wrong length
// counts as none).
template <class T, class Map>
void AppendAttribute(std::vector<T>& into, const std::vector<T>& piece, std::size_t count, const T& fallback,
                     Map map) {
    if (piece.size() != count) {
        into.insert(into.end(), count, fallback);
        return;
    }
    for (const T& value : piece) into.push_back(map(value));
}

template <class T>
bool Present(const std::vector<T>& list, std::size_t count) {
    // Without the emptiness test, a mesh with no vertices would count as having every list, since
    // 0 equals 0.
    return !list.empty() && list.size() == count;
}

}  // namespace

// Works on copies of the target's lists and writes them back at the end. It first decides which
// attributes the result needs, then pads what the target already holds, then appends piece by
// piece. Merging a mesh for two of its sub-meshes copies its vertices twice, once per entry.
void MergeInto(Mesh& into, int subMesh, const std::vector<CombineInstance>& combines,
               const Transform& target) {
    std::vector<const CombineInstance*> used;
    // A renderer may list more materials than its mesh has sub-meshes; the surplus entries are
    // dropped here, along with those without a mesh.
    for (const CombineInstance& combine : combines)
        if (combine.mesh && combine.subMeshIndex < combine.mesh->SubMeshCount()) used.push_back(&combine);

    // Which lists the result carries: those the mesh has, or any piece has.
    const std::size_t start = into.Vertices().size();
    bool normals = Present(into.Normals(), start), tangents = Present(into.Tangents(), start);
    bool colors = Present(into.Colors32(), start), uvs[4];
    for (int c = 0; c < 4; ++c) uvs[c] = Present(into.UVs(c), start);
    for (const CombineInstance* combine : used) {
        const Mesh& mesh = *combine->mesh;
        const std::size_t n = mesh.Vertices().size();
        normals |= Present(mesh.Normals(), n);
        tangents |= Present(mesh.Tangents(), n);
        colors |= Present(mesh.Colors32(), n);
        for (int c = 0; c < 4; ++c) uvs[c] |= Present(mesh.UVs(c), n);
    }

    std::vector<Vector3> vertices = into.Vertices(), normalList;
    std::vector<Vector4> tangentList, uvList[4];
    std::vector<Color32> colorList;
    const auto keep = [start](auto list, bool wanted, auto fallback) {
        // An unwanted list comes back empty, while a wanted one is brought to one value per
        // existing vertex so that appended values line up.
        if (!wanted) return decltype(list){};
        if (list.size() != start) list.assign(start, fallback);
        return list;
    };
    normalList = keep(into.Normals(), normals, Vector3::zero);
    tangentList = keep(into.Tangents(), tangents, Vector4(0, 0, 0, 0));
    colorList = keep(into.Colors32(), colors, Color32{255, 255, 255, 255});
    for (int c = 0; c < 4; ++c) uvList[c] = keep(into.UVs(c), uvs[c], Vector4(0, 0, 0, 0));

    // A sub-mesh that does not exist yet starts with no triangles; an existing one is extended.
    std::vector<int> triangles =
        subMesh < into.SubMeshCount() ? into.GetTriangles(subMesh) : std::vector<int>{};
    for (const CombineInstance* combine : used) {
        const Mesh& mesh = *combine->mesh;
        const Transform* source = combine->source.Get();
        const std::size_t n = mesh.Vertices().size();
        // Taken before this piece's vertices are added. With 3 vertices already present, the
        // piece's triangle 0, 1, 2 becomes 3, 4, 5.
        const int base = int(vertices.size());
        const auto point = [&](const Vector3& v) {
            // An entry without a source transform is copied as it stands, taken to be in the
            // target's space already.
            return source ? target.InverseTransformPoint(source->TransformPoint(v)) : v;
        };
        const auto direction = [&](const Vector3& v) {
            return source ? target.InverseTransformDirection(source->TransformDirection(v)) : v;
        };
        for (const Vector3& v : mesh.Vertices()) vertices.push_back(point(v));
        if (normals)
            AppendAttribute(normalList, mesh.Normals(), n, Vector3::zero,
                            [&](const Vector3& v) { return direction(v).Normalized(); });
        if (tangents)
            AppendAttribute(tangentList, mesh.Tangents(), n, Vector4(0, 0, 0, 0), [&](const Vector4& t) {
                // Only x, y and z turn with the piece; w is passed through.
                const Vector3 d = direction(Vector3(t.x, t.y, t.z)).Normalized();
                return Vector4(d.x, d.y, d.z, t.w);
            });
        if (colors)
            AppendAttribute(colorList, mesh.Colors32(), n, Color32{255, 255, 255, 255},
                            [](const Color32& c) { return c; });
        for (int c = 0; c < 4; ++c)
            if (uvs[c])
                AppendAttribute(uvList[c], mesh.UVs(c), n, Vector4(0, 0, 0, 0),
                                [](const Vector4& u) { return u; });
        for (int index : mesh.GetTriangles(combine->subMeshIndex)) triangles.push_back(base + index);
    }
    // Every sub-mesh keeps its triangles while the vertex list grows.
    std::vector<std::vector<int>> kept;
    // Read before the vertex list is replaced, and written back after it, when the indices have
    // their vertices again.
    for (int i = 0; i < into.SubMeshCount(); ++i) kept.push_back(into.GetTriangles(i));
    into.SetVertices(std::move(vertices));
    into.SetNormals(std::move(normalList));
    into.SetTangents(std::move(tangentList));
    into.SetColors(std::move(colorList));
    for (int c = 0; c < 4; ++c) into.SetUVs(c, std::move(uvList[c]));
    for (int i = 0; i < int(kept.size()); ++i)
        if (i != subMesh) into.SetTriangles(std::move(kept[std::size_t(i)]), i);
    into.SetTriangles(std::move(triangles), subMesh);
}

// Can be called again at any time: collection looks at objects and not at renderers, so pieces
// whose renderers an earlier call switched off are found again.
void StaticBatchBase::Batch() {
    if (!_meshFilter) _meshFilter.Reset(GetGameObject().GetComponent<MeshFilter>());
    if (!_meshRenderer) _meshRenderer.Reset(GetGameObject().GetComponent<MeshRenderer>());
    std::unique_ptr<StaticBatchBuffer> buffer = MakeBuffer();
    for (const SourceData& source : CollectMeshSources(_sourcesRoot.Get(), GetGameObject())) {
        const std::vector<std::shared_ptr<wf::Material>> materials = source.meshRenderer->SharedMaterials();
        // Material i draws sub-mesh i, so a mesh with two materials can feed two different groups.
        for (int i = 0; i < int(materials.size()); ++i)
            buffer->Add(materials[std::size_t(i)],
                        {source.meshFilter->SharedMesh(), i, Ref<Transform>(source.GetTransform())});
        source.meshRenderer->SetEnabled(false);
    }
    if (_mesh) {
        // Keeping the same mesh object means that holders of OutputMesh see the new contents.
        _mesh->Clear();
    } else {
        _mesh = std::make_shared<Mesh>();
        _mesh->SetHideFlags(HideFlags::DontSave);
    }
    _mesh->SetName(_meshName);
    // One merged sub-mesh per material, in item order.
    BatchData batch{_mesh, {}};
    int subMesh = 0;
    for (const StaticBatchBuffer::Item& item : buffer->Items()) {
        // The index and the material list advance together, which keeps sub-mesh i paired with
        // material i.
        MergeInto(*batch.mesh, subMesh++, item.Combines, GetTransform());
        batch.materials.push_back(item.Material);
    }
    // Runs once, after the last group has been merged.
    if (_optimizeMesh) batch.mesh->Optimize();
    buffer->Dispose();
    if (_meshFilter) _meshFilter->SetSharedMesh(batch.mesh);
    if (_meshRenderer) _meshRenderer->SetSharedMaterials(std::move(batch.materials));
}

// Headless the game always runs as the played application.
bool RuntimeStaticBatcher::BatchValidate() {
    return true;
}

// The filter and renderer must be on the object by now, because nothing else in the class looks
// them up. They are fetched before Combine, which hands its result to them.
void RuntimeMeshCombiner::Awake() {
    _meshFilter.Reset(GetGameObject().GetComponent<MeshFilter>());
    _meshRenderer.Reset(GetGameObject().GetComponent<MeshRenderer>());
    if (_triggerType == TriggerType::OnCreated) Combine();
}

void RuntimeMeshCombiner::Start() {
    if (_triggerType == TriggerType::OnStarted) Combine();
}

std::shared_ptr<Mesh> RuntimeMeshCombiner::CurrentMesh() const {
    // Without a filter only an uncached result can be returned, since combining under an id leaves
    // _mesh empty.
    return _meshFilter ? _meshFilter->SharedMesh() : _mesh;
}

// An empty argument falls back to the component's own id. With useCache false the mesh is always
// rebuilt, but under a non-empty id it still replaces the cache entry.
void RuntimeMeshCombiner::Combine(const std::string& meshId, bool useCache) {
    const std::string id = meshId.empty() ? _meshId : meshId;
    // The list is taken once and kept, so the root has to be set and active before the first call.
    // A fixed list also keeps source positions steady for the flags, even after a piece is
    // switched off.
    if (!_sourcesCollected) {
        _sources = CollectMeshSources(_meshFiltersRoot.Get(), GetGameObject());
        _sourcesCollected = true;
    }
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    auto& cache = _cachedData;
    if (auto it = useCache && !id.empty() ? cache.find(id) : cache.end(); it != cache.end()) {
        mesh = it->second.Mesh;
        material = it->second.Material;
        // Flags are matched by position alone, so combiners sharing an id need the same pieces in
        // the same order.
        for (std::size_t i = 0; i < _sources.size() && i < it->second.EnabledRenderers.size(); ++i)
            if (MeshRenderer* renderer = _sources[i].meshRenderer.Get())
                renderer->SetEnabled(it->second.EnabledRenderers[i]);
        _mesh.reset();
    } else {
        std::vector<bool> flags;
        std::vector<CombineInstance> combines;
        for (const SourceData& source : _sources) {
            MeshFilter* filter = source.meshFilter.Get();
            if (!filter || !filter->GetGameObject().ActiveSelf()) {
                // A piece that is gone or switched off stays out of the mesh, but still takes a
                // flag so that later positions do not shift.
                flags.push_back(true);
                continue;
            }
            flags.push_back(false);
            combines.push_back({filter->SharedMesh(), 0, Ref<Transform>(&filter->GetTransform())});
            if (MeshRenderer* renderer = source.meshRenderer.Get()) {
                renderer->SetEnabled(false);
                // The first merged piece that has a material supplies it for the whole result.
                if (!material) material = renderer->SharedMaterial();
            }
        }
        if (!id.empty()) {
            // A new mesh each time, because the one made earlier may be in the cache and on show
            // in other combiners; clearing it would change them too.
            mesh = std::make_shared<Mesh>();
            _mesh.reset();
        } else {
            if (_mesh)
                _mesh->Clear();
            else
                _mesh = std::make_shared<Mesh>();
            mesh = _mesh;
        }
        mesh->SetHideFlags(HideFlags::DontSave);
        mesh->SetName(id);
        MergeInto(*mesh, 0, combines, GetTransform());
        if (_optimizeMesh) mesh->Optimize();
        if (id.empty())
            Debug::LogWarning("Failed to cache mesh. Id is null or empty.");
        else
            cache[id] = CacheData{mesh, material, std::move(flags)};
    }
    if (_meshFilter) _meshFilter->SetSharedMesh(mesh);
    // Remembered even while an override is in force, so that removing the override brings it back.
    _originalMaterial = material;
    ApplyMaterials();
}

// Takes effect at once without merging again; an empty list removes the override.
void RuntimeMeshCombiner::SetMaterialsOverride(std::vector<std::shared_ptr<Material>> materials) {
    _materialsOverride = std::move(materials);
    ApplyMaterials();
}

void RuntimeMeshCombiner::ApplyMaterials() {
    if (!_meshRenderer) return;
    if (!_materialsOverride.empty())
        _meshRenderer->SetSharedMaterials(_materialsOverride);
    else
        _meshRenderer->SetSharedMaterial(_originalMaterial);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::StaticBatch, "StaticBatch");
WF_COMPONENT(wf::scene::RuntimeStaticBatcher, "RuntimeStaticBatcher");
WF_COMPONENT(wf::scene::RuntimeMeshCombiner, "RuntimeMeshCombiner");
