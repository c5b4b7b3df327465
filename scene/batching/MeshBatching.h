#pragma once
// Run-time merging of many small static meshes into one, for fewer draw calls.
//
// `StaticBatch` (and the framework's twin `RuntimeStaticBatcher`) merges every mesh under its sources root
// into one mesh on its own object, one sub-mesh per distinct material in the order materials were first
// met, and switches the merged pieces' renderers off. `RuntimeMeshCombiner` merges the active meshes under
// its root into one single-material mesh; under a mesh id the result goes to a process-wide cache, so all
// combiners of a kind in the same state share one mesh. Sources are the mesh filters of the active objects
// under the root (the root included, the component's own object not): a filter without a renderer beside
// it is skipped, and an unreadable mesh is skipped with the error "Not readable mesh: '{0}'". Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

// A source of a batch: a mesh filter with the renderer of its object.
struct SourceData {
    Ref<MeshFilter> meshFilter;
    Ref<MeshRenderer> meshRenderer;

    Transform* GetTransform() const { return meshFilter ? &meshFilter->GetTransform() : nullptr; }
    GameObject* GetGameObject() const { return meshFilter ? meshFilter->gameObject() : nullptr; }
};

// The sources under the root for a component on `self` (see above).
std::vector<SourceData> CollectMeshSources(GameObject* root, const GameObject& self);

// One entry to merge: a sub-mesh of a mesh, placed by its source's transform.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Ref<Transform> source;
};

// The entries to merge, grouped by material in the order materials were first met.
class StaticBatchBuffer {
public:
    struct Item {
        std::shared_ptr<wf::Material> Material;
        std::vector<CombineInstance> Combines;
    };

    virtual ~StaticBatchBuffer() = default;
    void Add(const std::shared_ptr<wf::Material>& material, CombineInstance combine);
    const std::vector<Item>& Items() const { return _items; }
    virtual void Dispose() { _items.clear(); }

private:
    std::vector<Item> _items;
};

// The framework's buffer: the same grouping, and a second combine that cuts each material's entries into
// chunks of fewer than 65,535 vertices together (a chunk closes before the entry that would bring it
// there), for meshes with 16-bit indices.
class RuntimeStaticBatcherBuffer : public StaticBatchBuffer {
public:
    std::vector<std::vector<CombineInstance>> Chunks(const Item& item) const;
};

// Appends the sub-mesh of each entry to `into`'s given sub-mesh, its vertices placed relative to `target`
// (the entry's own transform, then the target's inverse). Normals and tangents turn with the placement;
// colours and texture coordinates are kept. A list that some pieces have and others lack is filled with
// defaults (white, zero) for the others, so every list still has one value per vertex.
void MergeInto(Mesh& into, int subMesh, const std::vector<CombineInstance>& combines,
               const Transform& target);

// What a view that rebuilds its meshes asks of a batch: combine the meshes under its root again.
class IStaticBatch {
public:
    virtual ~IStaticBatch() = default;
    virtual void Batch() = 0;
};

class StaticBatchBase : public Component, public IStaticBatch {
public:
    // The output mesh and the materials its sub-meshes are drawn with, sub-mesh i with material i.
    struct BatchData {
        std::shared_ptr<wf::Mesh> mesh;
        std::vector<std::shared_ptr<wf::Material>> materials;
    };

    void Batch() override;
    const std::shared_ptr<Mesh>& OutputMesh() const { return _mesh; }
    void SetSourcesRoot(GameObject* root) { _sourcesRoot.Reset(root); }

protected:
    explicit StaticBatchBase(const char* meshName) : _meshName(meshName) {}
    virtual std::unique_ptr<StaticBatchBuffer> MakeBuffer() const {
        return std::make_unique<StaticBatchBuffer>();
    }
    void OnDestroy() override { _mesh.reset(); }
    bool WantsFrameCallbacks() const override { return false; }

    Ref<GameObject> _sourcesRoot;
    bool _optimizeMesh = true;

private:
    const char* _meshName;
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;
    std::shared_ptr<Mesh> _mesh;
};

class StaticBatch : public StaticBatchBase {
public:
    StaticBatch() : StaticBatchBase("StaticBatch") {}
    WF_SERIALIZABLE(StaticBatch, WF_FIELD(_sourcesRoot), WF_FIELD(_optimizeMesh))
};

class RuntimeStaticBatcher : public StaticBatchBase {
public:
    RuntimeStaticBatcher() : StaticBatchBase("RuntimeStaticBatch") {}
    // The batch action is offered only while the application plays.
    static bool BatchValidate();

protected:
    std::unique_ptr<StaticBatchBuffer> MakeBuffer() const override {
        return std::make_unique<RuntimeStaticBatcherBuffer>();
    }

public:
    WF_SERIALIZABLE(RuntimeStaticBatcher, WF_FIELD(_sourcesRoot), WF_FIELD(_optimizeMesh))
};

class RuntimeMeshCombiner : public Component {
public:
    enum class TriggerType : std::int32_t { Manual = 0, OnCreated = 1, OnStarted = 2 };

    struct CacheData {
        std::shared_ptr<wf::Mesh> Mesh;
        std::shared_ptr<wf::Material> Material;
        // One per source in source order: true when the source is not in the mesh and stays drawn.
        std::vector<bool> EnabledRenderers;
    };

    void Combine() { Combine({}, false); }
    void Combine(const std::string& meshId, bool useCache);

    const std::vector<std::shared_ptr<Material>>& MaterialsOverride() const { return _materialsOverride; }
    void SetMaterialsOverride(std::vector<std::shared_ptr<Material>> materials);

    std::shared_ptr<Mesh> CurrentMesh() const;
    // The shared meshes by id, for the life of the process.
    static const std::map<std::string, CacheData>& Cache() { return _cachedData; }
    static void ClearCache() { _cachedData.clear(); }

    void SetRoot(GameObject* root) { _meshFiltersRoot.Reset(root); }
    void SetMeshId(std::string id) { _meshId = std::move(id); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _mesh.reset(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Shared by every combiner for the life of the process (main thread only).
    static inline std::map<std::string, CacheData> _cachedData;
    void ApplyMaterials();

    Ref<GameObject> _meshFiltersRoot;
    std::string _meshId;
    bool _optimizeMesh = true;
    TriggerType _triggerType = TriggerType::Manual;
    std::shared_ptr<Mesh> _mesh;
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;
    std::vector<SourceData> _sources;
    bool _sourcesCollected = false;
    std::shared_ptr<Material> _originalMaterial;
    std::vector<std::shared_ptr<Material>> _materialsOverride;

public:
    WF_ENUM_NAMES_IN_CLASS(TriggerType, Manual, OnCreated, OnStarted)
    WF_SERIALIZABLE(RuntimeMeshCombiner, WF_FIELD(_meshFiltersRoot), WF_FIELD(_meshId),
                    WF_FIELD(_optimizeMesh), WF_FIELD(_triggerType))
};

}  // namespace wf::scene
