// The outfit cards' icon source the game installs, over the sample world's wardrobe.
#include "screens/hero/WardrobeOutfitIcons.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/serialization/Serialization.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "settings/GameSettings.h"

namespace wf::screens {
namespace {

using WardrobeOutfitIconsTest = equipment::testing::SampleSettingsSaveTest;

// A wardrobe item gets its sprite of the icon atlas; an id the wardrobe does not list gets none, though
// the atlas is there.
TEST_F(WardrobeOutfitIconsTest, GivesTheSpriteOfAWardrobeItemAndNoneForAnUnknownId) {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    ASSERT_NE(game, nullptr);
    const equipment::WardrobeController wardrobe(game->WardrobeSettings(), _save);
    const WardrobeOutfitIcons icons([&wardrobe] { return &wardrobe; });
    EXPECT_EQ(icons.GetItemIcon("hair_long"), std::optional<std::string>("hair_long"));
    EXPECT_EQ(icons.GetItemIcon("dress_pink"), std::optional<std::string>("dress_pink"));
    for (const char* unknown : {"no_such_item", "", "OutfitIcons", "ranger_hood"})
        EXPECT_EQ(icons.GetItemIcon(unknown), std::nullopt) << unknown;
}

// Without a wardrobe (the game manager has made none yet, or there is no game manager) and with a wardrobe
// whose settings name no icon atlas, no item has an icon.
TEST_F(WardrobeOutfitIconsTest, GivesNoneWithoutAWardrobeOrWithoutAnAtlas) {
    EXPECT_EQ(WardrobeOutfitIcons([] { return nullptr; }).GetItemIcon("hair_long"), std::nullopt);
    EXPECT_EQ(WardrobeOutfitIcons().GetItemIcon("hair_long"), std::nullopt) << "no game manager";
    EXPECT_EQ(WardrobeOutfitIcons(WardrobeOutfitIcons::WardrobeOf{}).GetItemIcon("hair_long"), std::nullopt);

    settings::WardrobeSettings noAtlas;
    ser::FromJsonText(R"({"_isWardrobeEnabled": true, "_charactersOutfitSettings": [
        {"_characterType": "Hero", "_itemsSets": [{"_setId": "hair", "_defaultItem": "hair_long",
         "_items": [{"_itemId": "hair_long"}]}]}]})",
                      noAtlas);
    const equipment::WardrobeController wardrobe(noAtlas, _save);
    ASSERT_NE(noAtlas.FindOutfitItem("hair_long"), nullptr) << "the item is the wardrobe's own";
    EXPECT_EQ(WardrobeOutfitIcons([&wardrobe] { return &wardrobe; }).GetItemIcon("hair_long"), std::nullopt);
}

}  // namespace
}  // namespace wf::screens
