/*
 * Fills the icon of two kinds of reward card, each kind from one source shared by all its cards.
 * SetIcons puts the source into a function-local static and Init reads it on every call. A source
 * installed after a card's Init therefore shows on that card only once Init runs again.
 */
#include "screens/hero/RewardCards.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::screens {

namespace {

std::shared_ptr<IOutfitIcons>& OutfitIcons() {
    static std::shared_ptr<IOutfitIcons> icons;
    return icons;
}

std::shared_ptr<IBuildingSkinIcons>& SkinIcons() {
    static std::shared_ptr<IBuildingSkinIcons> icons;
    return icons;
}

void ShowIcon(Image* image, const std::optional<std::string>& sprite) {
    // A missing name sets a null sprite instead of returning early, so a card initialised again
    // does not keep its previous icon.
    if (image) image->SetSprite(sprite ? Sprite::Named(*sprite) : nullptr);
}

}  // namespace

void WardrobeItemCard::SetIcons(std::shared_ptr<IOutfitIcons> icons) {
    OutfitIcons() = std::move(icons);
}

void WardrobeItemCard::Init(const std::string& outfitID) {
    const auto& icons = OutfitIcons();
    ShowIcon(_icon.Get(), icons ? icons->GetItemIcon(outfitID) : std::nullopt);
}

void BuildingSkinCard::SetIcons(std::shared_ptr<IBuildingSkinIcons> icons) {
    SkinIcons() = std::move(icons);
}

void BuildingSkinCard::Init(const std::string& skinId) {
    // The building views' controller installs its icons when the game manager builds it.
    const auto& icons = SkinIcons();
    ShowIcon(_icon.Get(), icons ? icons->GetBuildingViewSkinIcon(skinId) : std::nullopt);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::WardrobeItemCard, "WardrobeItemCard");
WF_COMPONENT(wf::screens::BuildingSkinCard, "BuildingSkinCard");
