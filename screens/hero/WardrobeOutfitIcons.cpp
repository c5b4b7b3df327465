/*
 * Finds an outfit's sprite name through a wardrobe finder called on each request, so a wardrobe
 * made later is picked up without rewiring.
 */
#include "screens/hero/WardrobeOutfitIcons.h"

#include "equipment/wardrobe/WardrobeController.h"
#include "session/manager/GameManager.h"

namespace wf::screens {

const equipment::WardrobeController* WardrobeOutfitIcons::GameManagerWardrobe() {
    session::GameManager* manager = session::GameManager::Instance();
    // The cast also gives null for a controller of another type, which GetItemIcon answers with
    // none.
    return manager ? dynamic_cast<const equipment::WardrobeController*>(manager->WardrobeController())
                   : nullptr;
}

std::optional<std::string> WardrobeOutfitIcons::GetItemIcon(const std::string& outfitId) const {
    // Calling an empty std::function would throw, so it is tested first.
    const equipment::WardrobeController* wardrobe = _wardrobe ? _wardrobe() : nullptr;
    if (!wardrobe) return std::nullopt;
    std::optional<settings::AtlasSprite> icon = wardrobe->GetItemIcon(outfitId);
    if (!icon) return std::nullopt;
    return icon->name;
}

}  // namespace wf::screens
