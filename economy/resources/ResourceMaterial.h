#pragma once
// The golden look of harvestables and their pick-ups: while golden, a renderer draws with the built-in
// "Gold" material in every slot; otherwise with its own materials. Both keep the renderers' own arrays
// and the gold, looked up once, and swap them. A missing "Gold" resource is logged when it is first
// looked for and leaves the renderers as they are.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace wf::economy {

// The name of the built-in material of the golden look.
inline constexpr const char* kGoldMaterialName = "Gold";

// Every renderer of one harvestable object.
class ResourceMaterialSet {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    // Once (nothing when already filled): every renderer under the object (inactive parts too) with its
    // own materials; as many slots of gold are made when the look first turns golden.
    void Initialize(GameObject& object);
    bool IsInitialized() const { return _initialized; }

    bool GoldenSet() const { return _goldenSet; }
    // Applies the gold arrays (true) or the renderers' own (false); the same value again does nothing.
    void SetGoldenSet(bool value);

private:
    // One renderer with its own materials and as many slots of gold, in the order found.
    struct Entry {
        Ref<Renderer> renderer;
        Materials materials;
        Materials goldMaterials;
    };
    std::vector<Entry> _materialSet;
    bool _goldenSet = false;
    bool _initialized = false;
    bool _goldLookedUp = false;
};

// The renderer of one pick-up; its outline slot keeps the renderer's own material while golden.
class ResourceMaterial {
public:
    ResourceMaterial() = default;
    // flashMaterialIndex: the outline slot, -1 for none.
    ResourceMaterial(Renderer* meshRenderer, int flashMaterialIndex);

    bool GoldenSet() const { return _goldenSet; }
    // Gold in every slot but the outline one (true) or the renderer's own materials (false); the same
    // value again does nothing.
    void SetGoldenSet(bool value);

private:
    Ref<Renderer> _meshRenderer;
    std::vector<std::shared_ptr<Material>> _materials;
    std::shared_ptr<Material> _gold;
    bool _goldLookedUp = false;
    int _flashMaterialIndex = -1;
    bool _goldenSet = false;
};

}  // namespace wf::economy
