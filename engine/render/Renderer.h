#pragma once
// A renderer of a scene object as far as the game touches it: its list of shared materials. Headless,
// nothing is drawn; the list is kept for whoever reads it (outline swaps read and write it).

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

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
    // How many times a list was assigned (lets tests see that nothing was written back).
    int MaterialAssignments() const { return _assignments; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    int _assignments = 0;
};

}  // namespace wf
