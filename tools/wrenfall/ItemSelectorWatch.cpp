#include "tools/wrenfall/ItemSelectorWatch.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/inventory/InventorySelector.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsDescensionScreen.h"
#include "storage/save/EquipmentItem.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

namespace {

screens::InventorySelector* SelectorOf(Object* screen) {
    if (auto* ascension = dynamic_cast<screens::ItemsAscensionScreen*>(screen)) return ascension->Selector();
    if (auto* descension = dynamic_cast<screens::ItemsDescensionScreen*>(screen))
        return descension->Selector();
    return nullptr;
}

}  // namespace

void ItemSelectorWatch::Watch(const std::vector<GameObject*>& screens) {
    for (auto* screen : ComponentsOf<screens::ItemsAscensionScreen>(screens))
        _screens.push_back({Ref<Object>(screen), "the item ascension"});
    for (auto* screen : ComponentsOf<screens::ItemsDescensionScreen>(screens))
        _screens.push_back({Ref<Object>(screen), "the item descension"});
    for (Screen& watched : _screens) {
        // The selector makes its cards as the screen shows: the frame after it appeared they are there.
        screens::InventorySelector* selector = watched.told ? nullptr : SelectorOf(watched.screen.Get());
        if (!selector || watched.looks++ == 0) continue;
        watched.told = true;
        std::string offered;
        for (const equipment::EquipmentItemCard* card : selector->EquipmentCards()) {
            if (!card || card->IsEmpty() || !card->gameObject()->ActiveInHierarchy()) continue;
            const storage::EquipmentItem& item = *card->Item();
            offered +=
                Format(CultureInfo::Invariant(), "{0}{1} ({2}, level {3})", offered.empty() ? "" : ", ",
                       item.ID(), ser::NameOrNumber(item.Rarity()), item.Level());
            // The card's rarity border, when it has one and shows it.
            const auto* border =
                card->gameObject()->GetComponentInChildren<equipment::EquipmentRarityBorder>();
            const Image* image = border ? border->GetComponent<Image>() : nullptr;
            if (image && image->GetSprite() && border->gameObject()->ActiveInHierarchy())
                offered += " in its " + image->GetSprite()->Name() + " border";
        }
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} offers {2}",
                          Time::RealtimeSinceStartup(), watched.name,
                          offered.empty() ? std::string("nothing") : offered));
    }
}

}  // namespace wf::tools
