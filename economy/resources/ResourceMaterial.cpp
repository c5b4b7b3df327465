#include "economy/resources/ResourceMaterial.h"

#include "scene/helpers/MaterialResource.h"

namespace wf::economy {

void ResourceMaterialSet::Initialize(GameObject& object) {
    if (_initialized) return;
    _initialized = true;
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true))
        _materialSet.push_back({Ref<Renderer>(renderer), renderer->SharedMaterials(), {}});
}

void ResourceMaterialSet::SetGoldenSet(bool value) {
    if (_goldenSet == value) return;
    _goldenSet = value;
    // The gold arrays are built the first time the look turns golden: most emitters never do.
    if (value && !_goldLookedUp) {
        _goldLookedUp = true;
        if (std::shared_ptr<Material> gold = scene::LoadMaterialResource(kGoldMaterialName))
            for (Entry& entry : _materialSet) entry.goldMaterials.assign(entry.materials.size(), gold);
    }
    for (const Entry& entry : _materialSet) {
        Renderer* renderer = entry.renderer.Get();
        if (!renderer || (value && entry.goldMaterials.size() != entry.materials.size())) continue;
        renderer->SetSharedMaterials(value ? entry.goldMaterials : entry.materials);
    }
}

ResourceMaterial::ResourceMaterial(Renderer* meshRenderer, int flashMaterialIndex)
    : _meshRenderer(meshRenderer), _flashMaterialIndex(flashMaterialIndex) {
    if (!meshRenderer) return;
    _materials = meshRenderer->SharedMaterials();
}

void ResourceMaterial::SetGoldenSet(bool value) {
    if (_goldenSet == value) return;
    _goldenSet = value;
    Renderer* renderer = _meshRenderer.Get();
    if (!renderer || _materials.empty()) return;
    // Looked for once, when the look first turns golden: most pick-ups never do.
    if (value && !_goldLookedUp) {
        _goldLookedUp = true;
        _gold = scene::LoadMaterialResource(kGoldMaterialName);
    }
    if (!_gold) return;
    // The outline slot is left as it is now: a level without strokes has put its transparent stand-in
    // there, which neither look may bring back.
    std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
    materials.resize(_materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (static_cast<int>(i) != _flashMaterialIndex) materials[i] = value ? _gold : _materials[i];
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace wf::economy
