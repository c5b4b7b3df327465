#pragma once
// A renderer of a scene object as far as the game touches it: its list of shared materials and where it
// sorts (a sorting layer by id and an order inside it). Headless, nothing is drawn; the values are kept
// for whoever reads them (outline swaps read and write the list). Designer data may give the materials
// ("m_Materials": a shader name, a material name and float properties each); they become the shared list
// when the renderer wakes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

// A material as scene data gives it.
struct RendererMaterialData {
    std::string shader;
    std::string name;
    std::map<std::string, float> floats;

    bool operator==(const RendererMaterialData&) const = default;
    WF_SERIALIZABLE(RendererMaterialData, WF_MEMBER("m_Shader", shader), WF_MEMBER("m_Name", name),
                    WF_MEMBER("m_Floats", floats, ser::OmitDefault()))
};

class Renderer : public Component {
public:
    // A copy of the material list, as the engine hands out shared materials.
    std::vector<std::shared_ptr<Material>> SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _sharedMaterials = std::move(materials);
        _ownsMaterials = false;
        ++_assignments;
    }
    // The renderer's own copies of its materials: the first request copies every shared material and
    // draws with the copies from then on, so changing them touches no other renderer.
    std::vector<std::shared_ptr<Material>> Materials();
    // Assigns the list the renderer draws with (taken as its own).
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
        _ownsMaterials = true;
    }
    // The first material, null without one.
    std::shared_ptr<Material> SharedMaterial() const {
        return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front();
    }
    // Makes the material the only one (null: none).
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        if (material)
            SetSharedMaterials({std::move(material)});
        else
            SetSharedMaterials({});
    }
    // How many times a list was assigned (lets tests see that nothing was written back).
    int MaterialAssignments() const { return _assignments; }

    // Whether some camera sees it this frame: the renderer is enabled on an active object and its
    // object's position lies inside the view of an enabled camera (between the clip planes). There is no
    // finer culling headless.
    bool IsVisible() const;

    // The values drawn on top of every material (a copy of the block is kept), and those of one material
    // slot, which win over them for that slot. An empty block takes the renderer's back to none.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Fills the block with the renderer's values (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    bool HasPropertyBlock() const;

    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void Awake() override;

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    std::vector<RendererMaterialData> _materialData;
    bool _ownsMaterials = false;
    int _assignments = 0;
    MaterialPropertyBlock _propertyBlock;
    std::map<int, MaterialPropertyBlock> _slotPropertyBlocks;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;

public:
    WF_SERIALIZABLE(Renderer, WF_MEMBER("m_SortingLayerID", _sortingLayerId),
                    WF_MEMBER("m_SortingOrder", _sortingOrder),
                    WF_MEMBER("m_Materials", _materialData, ser::OmitDefault()))
};

class Mesh;

// The renderer of a skinned (boned) character mesh. Its shared mesh is set at run time (skin choices).
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _sharedMesh;

public:
    WF_SERIALIZABLE_DERIVED(SkinnedMeshRenderer, Renderer)
};

}  // namespace wf
