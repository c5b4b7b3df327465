#pragma once
// A renderer of a scene object as far as the game touches it: its list of shared materials and where it
// sorts (a sorting layer by id and an order inside it). Headless, nothing is drawn; the values are kept
// for whoever reads them (outline swaps read and write the list).

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Renderer : public Component {
public:
    // A copy of the material list, as the engine hands out shared materials.
    std::vector<std::shared_ptr<Material>> SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _sharedMaterials = std::move(materials);
        ++_assignments;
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

    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    int _assignments = 0;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;

public:
    WF_SERIALIZABLE(Renderer, WF_MEMBER("m_SortingLayerID", _sortingLayerId),
                    WF_MEMBER("m_SortingOrder", _sortingOrder))
};

// The renderer of a skinned (boned) character mesh.
class SkinnedMeshRenderer : public Renderer {
public:
    WF_SERIALIZABLE_DERIVED(SkinnedMeshRenderer, Renderer)
};

}  // namespace wf
