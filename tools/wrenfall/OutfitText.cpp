/*
 * Collects ids by two tests: an outfit object counts when it is active in the hierarchy, a
 * material swap when the renderers really carry its material. Both are gathered outfit by outfit,
 * so a model with several outfits lists the objects and swaps of one before those of the next.
 */
#include "tools/wrenfall/OutfitText.h"

#include "engine/scene/GameObject.h"
#include "equipment/CharacterInventoryItem.h"
#include "equipment/wardrobe/CharacterOutfit.h"

namespace wf::tools {

namespace {

// A swap is worn when each of its renderers wears its material (and it has one at least).
bool Worn(const equipment::CharacterOutfitMaterialItem& item) {
    // Stays false when the list is empty or holds only null renderers, so such a swap is not taken
    // as worn.
    bool any = false;
    for (const Ref<Renderer>& renderer : item._renderers) {
        if (!renderer) continue;
        bool wears = false;
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials())
            wears = wears || (material && material->Name() == item._material);
        // One renderer without the material settles it: with two renderers and only one wearing
        // it, the swap is not worn.
        if (!wears) return false;
        any = true;
    }
    return any;
}

}  // namespace

std::string OutfitText(GameObject& model) {
    std::string text;
    const auto add = [&text](const std::string& id) { text += (text.empty() ? "" : ", ") + id; };
    for (auto* outfit : model.GetComponentsInChildren<equipment::CharacterOutfit>(true)) {
        for (auto* part :
             outfit->gameObject()->GetComponentsInChildren<equipment::CharacterInventoryItem>(true))
            if (part->gameObject()->ActiveInHierarchy()) add(part->Id());
        for (auto* set :
             outfit->gameObject()->GetComponentsInChildren<equipment::CharacterOutfitMaterialItemsSet>(true))
            for (const equipment::CharacterOutfitMaterialItem& item : set->MaterialItems())
                if (Worn(item)) add(item._id);
    }
    return text.empty() ? "no outfit" : text;
}

}  // namespace wf::tools
