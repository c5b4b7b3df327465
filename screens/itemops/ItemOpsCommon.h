#pragma once
// What the item operation screens share: the player's storage they read and pay from, the ascension
// spheres hint they point the player to when spheres are missing, their short alerts, and their texts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screens/inventory/InventoryElement.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

inline constexpr const char* kPlayerStorage = "PlayerStorage";
inline constexpr float kAlertDuration = 0.8f;

// The hint screen that tells where ascension spheres come from; its answer (None, or the place to go)
// reaches the callback.
class IAscensionSpheresHint {
public:
    virtual ~IAscensionSpheresHint() = default;
    virtual void Show(std::function<void(ResourceHintResult)> answered) = 0;
};

namespace itemops {

// The amount of the type in the save's storage; 0 without a save.
int Held(const std::string& storage, settings::ResourceType type);
// Whether the storage holds every entry of a non-empty price.
bool Covers(const std::string& storage, const std::vector<settings::ResourcePrice>& price);
// The localized text of the key, the key itself while the localization is not ready or has none.
std::string Localized(const std::string& key);
// The palette asset, or its built-in colours when the asset is missing.
const ui::Palette& PaletteOrDefault();
// A short alert with the localized key, through the given service or the registered one (logged when
// there is neither).
void ShowAlert(ui::IAlertsService* alerts, const std::string& key);
// The ascension spheres, OrbUncommon to OrbLegend.
bool IsAscensionSphere(settings::ResourceType type);
// The entries summed per type, ordered by type number.
std::vector<settings::ResourcePrice> SumByType(const std::vector<settings::ResourcePrice>& entries);

}  // namespace itemops
}  // namespace wf::screens
