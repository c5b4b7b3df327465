#include "scene/batching/MeshBatching.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf::scene {

std::vector<MeshSource> CollectMeshSources(GameObject* root, const GameObject& self) {
    std::vector<MeshSource> sources;
    if (!root || !root->ActiveInHierarchy()) return sources;
    for (MeshFilter* filter : root->GetComponentsInChildren<MeshFilter>(false)) {
        if (&filter->GetGameObject() == &self) continue;
        const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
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

void StaticBatchBuffer::Add(const std::shared_ptr<Material>& material, Combine combine) {
    for (Item& item : _items)
        if (item.material == material) {
            item.combines.push_back(std::move(combine));
            return;
        }
    _items.push_back({material, {std::move(combine)}});
}

std::vector<std::vector<StaticBatchBuffer::Combine>> StaticBatchBuffer::Chunks(const Item& item) const {
    constexpr int kLimit = 65535;
    std::vector<std::vector<Combine>> chunks;
    int total = 0;
    for (const Combine& combine : item.combines) {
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

void MergeInto(Mesh& into, int subMesh, const std::vector<StaticBatchBuffer::Combine>& combines,
               const Transform& target) {
    std::vector<Vector3> vertices = into.Vertices();
    std::vector<int> triangles =
        subMesh < into.SubMeshCount() ? into.GetTriangles(subMesh) : std::vector<int>{};
    for (const StaticBatchBuffer::Combine& combine : combines) {
        if (!combine.mesh || combine.subMeshIndex >= combine.mesh->SubMeshCount()) continue;
        const Transform* source = combine.source.Get();
        const int base = int(vertices.size());
        for (const Vector3& v : combine.mesh->Vertices())
            vertices.push_back(source ? target.InverseTransformPoint(source->TransformPoint(v)) : v);
        for (int index : combine.mesh->GetTriangles(combine.subMeshIndex)) triangles.push_back(base + index);
    }
    // Every sub-mesh keeps its triangles while the vertex list grows.
    std::vector<std::vector<int>> kept;
    for (int i = 0; i < into.SubMeshCount(); ++i) kept.push_back(into.GetTriangles(i));
    into.SetVertices(std::move(vertices));
    for (int i = 0; i < int(kept.size()); ++i)
        if (i != subMesh) into.SetTriangles(std::move(kept[std::size_t(i)]), i);
    into.SetTriangles(std::move(triangles), subMesh);
}

void StaticBatchBase::Batch() {
    if (!_meshFilter) _meshFilter.Reset(GetGameObject().GetComponent<MeshFilter>());
    if (!_meshRenderer) _meshRenderer.Reset(GetGameObject().GetComponent<MeshRenderer>());
    StaticBatchBuffer buffer;
    for (const MeshSource& source : CollectMeshSources(_sourcesRoot.Get(), GetGameObject())) {
        const std::vector<std::shared_ptr<Material>> materials = source.renderer->SharedMaterials();
        for (int i = 0; i < int(materials.size()); ++i)
            buffer.Add(materials[std::size_t(i)],
                       {source.filter->SharedMesh(), i, Ref<Transform>(&source.filter->GetTransform())});
        source.renderer->SetEnabled(false);
    }
    if (_mesh) {
        _mesh->Clear();
    } else {
        _mesh = std::make_shared<Mesh>();
        _mesh->SetHideFlags(HideFlags::DontSave);
    }
    _mesh->SetName(_meshName);
    // One merged sub-mesh per material, in item order.
    std::vector<std::shared_ptr<Material>> materials;
    int subMesh = 0;
    for (const StaticBatchBuffer::Item& item : buffer.Items()) {
        MergeInto(*_mesh, subMesh++, item.combines, GetTransform());
        materials.push_back(item.material);
    }
    if (_optimizeMesh) _mesh->Optimize();
    buffer.Dispose();
    if (_meshFilter) _meshFilter->SetSharedMesh(_mesh);
    if (_meshRenderer) _meshRenderer->SetSharedMaterials(std::move(materials));
}

// Headless the game always runs as the played application.
bool RuntimeStaticBatcher::BatchValidate() {
    return true;
}

std::map<std::string, RuntimeMeshCombiner::CacheData>& RuntimeMeshCombiner::CachedData() {
    static std::map<std::string, CacheData> cache;
    return cache;
}

void RuntimeMeshCombiner::Awake() {
    _meshFilter.Reset(GetGameObject().GetComponent<MeshFilter>());
    _meshRenderer.Reset(GetGameObject().GetComponent<MeshRenderer>());
    if (_triggerType == TriggerType::OnCreated) Combine();
}

void RuntimeMeshCombiner::Start() {
    if (_triggerType == TriggerType::OnStarted) Combine();
}

std::shared_ptr<Mesh> RuntimeMeshCombiner::CurrentMesh() const {
    return _meshFilter ? _meshFilter->SharedMesh() : _mesh;
}

void RuntimeMeshCombiner::Combine(const std::string& meshId, bool useCache) {
    const std::string id = meshId.empty() ? _meshId : meshId;
    if (!_sourcesCollected) {
        _sources = CollectMeshSources(_meshFiltersRoot.Get(), GetGameObject());
        _sourcesCollected = true;
    }
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    auto& cache = CachedData();
    if (auto it = useCache && !id.empty() ? cache.find(id) : cache.end(); it != cache.end()) {
        mesh = it->second.mesh;
        material = it->second.material;
        for (std::size_t i = 0; i < _sources.size() && i < it->second.enabledRenderers.size(); ++i)
            if (MeshRenderer* renderer = _sources[i].renderer.Get())
                renderer->SetEnabled(it->second.enabledRenderers[i]);
        _mesh.reset();
    } else {
        std::vector<bool> flags;
        std::vector<StaticBatchBuffer::Combine> combines;
        for (const MeshSource& source : _sources) {
            MeshFilter* filter = source.filter.Get();
            if (!filter || !filter->GetGameObject().ActiveSelf()) {
                flags.push_back(true);
                continue;
            }
            flags.push_back(false);
            combines.push_back({filter->SharedMesh(), 0, Ref<Transform>(&filter->GetTransform())});
            if (MeshRenderer* renderer = source.renderer.Get()) {
                renderer->SetEnabled(false);
                if (!material) material = renderer->SharedMaterial();
            }
        }
        if (!id.empty()) {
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
    _originalMaterial = material;
    ApplyMaterials();
}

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
