#pragma once
// The outfit cards' icon source the game installs: the sprite the wardrobe controller gives the item, none
// for an id the wardrobe does not list or while there is no wardrobe (no controller yet, no icon atlas).

#include <functional>
#include <optional>
#include <string>

#include "screens/hero/RewardCards.h"

namespace wf::equipment {
class WardrobeController;
}

namespace wf::screens {

class WardrobeOutfitIcons final : public IOutfitIcons {
public:
    // Where the wardrobe is found when an icon is asked for; it is made after the screens are wired.
    using WardrobeOf = std::function<const equipment::WardrobeController*()>;

    // The game manager's wardrobe controller.
    static const equipment::WardrobeController* GameManagerWardrobe();

    explicit WardrobeOutfitIcons(WardrobeOf wardrobe = GameManagerWardrobe)
        : _wardrobe(std::move(wardrobe)) {}

    std::optional<std::string> GetItemIcon(const std::string& outfitId) const override;

private:
    WardrobeOf _wardrobe;
};

}  // namespace wf::screens
