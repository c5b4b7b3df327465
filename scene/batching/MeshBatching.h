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
struct MeshSource {
    Ref<MeshFilter> filter;
    Ref<MeshRenderer> renderer;
};

// The sources under the root for a component on `self` (see above).
std::vector<MeshSource> CollectMeshSources(GameObject* root, const GameObject& self);

// The entries to merge, grouped by material in the order materials were first met.
class StaticBatchBuffer {
public:
    struct Combine {
        std::shared_ptr<Mesh> mesh;
        int subMeshIndex = 0;
        Ref<Transform> source;
    };
    struct Item {
        std::shared_ptr<Material> material;
        std::vector<Combine> combines;
    };

    void Add(const std::shared_ptr<Material>& material, Combine combine);
    const std::vector<Item>& Items() const { return _items; }
    // Each material's entries cut into chunks of fewer than 65,535 vertices together (a chunk closes
    // before the entry that would bring it there).
    std::vector<std::vector<Combine>> Chunks(const Item& item) const;
    void Dispose() { _items.clear(); }

private:
    std::vector<Item> _items;
};

// Appends the sub-mesh of each entry to `into`'s given sub-mesh, its vertices placed relative to `target`
// (the entry's own transform, then the target's inverse).
void MergeInto(Mesh& into, int subMesh, const std::vector<StaticBatchBuffer::Combine>& combines,
               const Transform& target);

// What a view that rebuilds its meshes asks of a batch: combine the meshes under its root again.
class IStaticBatch {
public:
    virtual ~IStaticBatch() = default;
    virtual void Batch() = 0;
};

class StaticBatchBase : public Component, public IStaticBatch {
public:
    void Batch() override;
    const std::shared_ptr<Mesh>& OutputMesh() const { return _mesh; }
    void SetSourcesRoot(GameObject* root) { _sourcesRoot.Reset(root); }

protected:
    explicit StaticBatchBase(const char* meshName) : _meshName(meshName) {}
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
    WF_SERIALIZABLE(RuntimeStaticBatcher, WF_FIELD(_sourcesRoot), WF_FIELD(_optimizeMesh))
};

class RuntimeMeshCombiner : public Component {
public:
    enum class TriggerType : std::int32_t { Manual = 0, OnCreated = 1, OnStarted = 2 };

    struct CacheData {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        // One per source in source order: true when the source is not in the mesh and stays drawn.
        std::vector<bool> enabledRenderers;
    };

    void Combine() { Combine({}, false); }
    void Combine(const std::string& meshId, bool useCache);

    const std::vector<std::shared_ptr<Material>>& MaterialsOverride() const { return _materialsOverride; }
    void SetMaterialsOverride(std::vector<std::shared_ptr<Material>> materials);

    std::shared_ptr<Mesh> CurrentMesh() const;
    // The shared meshes by id, for the life of the process.
    static const std::map<std::string, CacheData>& Cache() { return CachedData(); }
    static void ClearCache() { CachedData().clear(); }

    void SetRoot(GameObject* root) { _meshFiltersRoot.Reset(root); }
    void SetMeshId(std::string id) { _meshId = std::move(id); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _mesh.reset(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    static std::map<std::string, CacheData>& CachedData();
    void ApplyMaterials();

    Ref<GameObject> _meshFiltersRoot;
    std::string _meshId;
    bool _optimizeMesh = true;
    TriggerType _triggerType = TriggerType::Manual;
    std::shared_ptr<Mesh> _mesh;
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;
    std::vector<MeshSource> _sources;
    bool _sourcesCollected = false;
    std::shared_ptr<Material> _originalMaterial;
    std::vector<std::shared_ptr<Material>> _materialsOverride;

public:
    WF_ENUM_NAMES_IN_CLASS(TriggerType, Manual, OnCreated, OnStarted)
    WF_SERIALIZABLE(RuntimeMeshCombiner, WF_FIELD(_meshFiltersRoot), WF_FIELD(_meshId),
                    WF_FIELD(_optimizeMesh), WF_FIELD(_triggerType))
};

}  // namespace wf::scene
