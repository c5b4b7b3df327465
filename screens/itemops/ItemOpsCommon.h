#pragma once
// What the item operation screens share: the player's storage they read and pay from, the ascension
// spheres hint they point the player to when spheres are missing, their short alerts, and their texts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/inventory/InventorySelector.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/buttons/NimboButton.h"
#include "ui/input/IBackButtonPressedEventArgs.h"
#include "ui/palette/Palette.h"
#include "ui/screens/UIScreenBase.h"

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

// The click handlers a screen adds to its buttons, taken off again when it goes.
class ButtonClicks {
public:
    void Add(ui::NimboButton* button, std::function<void()> handler);
    void RemoveAll();

private:
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
};

// Follows the selector for a screen: the chosen card's item (null once let go) goes to `chosen`, and the
// screen takes taps only while the selector is not sliding.
std::vector<EventConnection> FollowSelector(
    InventorySelector& selector, ui::UIScreenBase& screen,
    std::function<void(const std::shared_ptr<storage::EquipmentItem>&)> chosen);
// The selector's title: "no_accessible_items_key" when none of its equipment cards holds an item and is
// available, else "select_item_key".
void UpdateSelectorTitle(InventorySelector& selector);
// The hint a screen was given in code, else the one its scene names (a component implementing it).
IAscensionSpheresHint* SpheresHint(IAscensionSpheresHint* given, Component* named);
// Logs that the screen had no spheres hint to show.
void NoSpheresHint(const std::string& screen);
// Shows the spheres hint for the screen; an answer other than None closes the screen with it.
template <class TScreen>
void ShowSpheresHint(TScreen& screen, IAscensionSpheresHint* hint) {
    if (!hint) {
        NoSpheresHint(screen.TypeName());
        return;
    }
    Ref<TScreen> self(&screen);
    hint->Show([self](ResourceHintResult result) {
        if (self && result != ResourceHintResult::None) self->Close(result);
    });
}
// The back button of a screen: closes it while it takes taps, held (suppressed) during its animations.
void CloseOrHold(ui::IBackButtonPressedEventArgs& args, bool interactable,
                 const std::function<void()>& close);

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
