#pragma once
// What the price widgets share: the amount as the player reads it (AA notation, one fractional digit, cut
// rather than rounded: 1999 shows "1.9K"), a resource type's icon from the designer settings, and the
// player's storage the prices are paid from.

#include <string>

#include "settings/SettingsEnums.h"

namespace wf {
class Image;
}  // namespace wf

namespace wf::ui {

class NimboButton;

inline constexpr const char* kPlayerStorage = "PlayerStorage";

std::string FormatPrice(int amount);
// The icon named by the designer settings for the type (left as it is without settings or icon; the
// settings log a missing icon).
void SetResourceIcon(Image* image, settings::ResourceType type);
// What the player's storage holds of the type; 0 without a registered save or for None.
int PlayerStorageAmount(settings::ResourceType type);

}  // namespace wf::ui
