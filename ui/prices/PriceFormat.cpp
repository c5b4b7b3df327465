/*
 * Turns amounts and resource types into what the price widgets show, and reads what the player
 * holds. The functions keep no state: settings and save are looked up on each call, so a replaced
 * save counts from the next call on.
 */
#include "ui/prices/PriceFormat.h"

#include "app/core/AANotationNumberFormatter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::ui {

std::string FormatPrice(int amount) {
    return app::AANotationNumberFormatter::Default().FormatNumber(static_cast<double>(amount), 1);
}

void SetResourceIcon(Image* image, settings::ResourceType type) {
    if (!image) return;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* icon = settings ? settings->GetResourceIcon(type) : nullptr;
    if (icon) image->SetSprite(Sprite::Named(*icon));
}

int PlayerStorageAmount(settings::ResourceType type) {
    // None is answered before any save is looked up.
    if (type == settings::ResourceType::None) return 0;
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    return storage ? storage->GetResource(kPlayerStorage, type) : 0;
}

}  // namespace wf::ui
