#pragma once
// What the event store hands the reveal screen, and what it needs of the game to sell: the grantable
// products of the kinds that live with other subsystems (equipment, backpacks, outfits, building skins),
// the player's position as the source of pickups, the reveal screen itself, and the in-app product's
// content and purchases journal. The game's wiring gives the real ones; the tests give their own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "screens/backpacks/BackpackProduct.h"
#include "settings/GameEventEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"

namespace wf::storage {
class EquipmentItem;
}
namespace wf::store {
class IPickupSpawner;
}

namespace wf::events {

using ProductList = std::vector<std::shared_ptr<screens::IProduct>>;

// What every reveal of a prize is opened with: the preview stage (a chest, a character in an outfit or a
// building skin) and whether the rewards stage follows.
struct RewardRevealParameters {
    std::string LogoSprite;
    bool IsPreviewEnabled = false;
    // The chest's template name in the event's content; empty: none.
    std::string LootChestTemplate;
    // That template's object once loaded from the content; null: the chest shows by its name alone.
    std::shared_ptr<const Template> LootChestObject;
    settings::WardrobeCharacterType CharacterType = settings::WardrobeCharacterType::None;
    std::vector<std::string> OutfitItems;
    std::string AnimationTrigger;
    // The skin's preview model from the skins' content; null: none.
    std::shared_ptr<const Template> BuildingSkinTemplate;
    bool IsRewardsEnabled = false;
};

// What the event store's reveal shows in its rewards stage: a grid of cards. The card lists are the
// store's collections at the opening.
struct GameEventStorePreviewParameters : RewardRevealParameters {
    std::vector<std::shared_ptr<storage::EquipmentItem>> EquipmentItems;
    std::map<settings::ResourceType, int> Resources;
    std::vector<std::string> WardrobeItems;
    std::vector<std::string> Backpacks;
    std::vector<std::string> BuildingSkins;
    std::vector<settings::ResourceType> LuckyResources;
};

struct GameEventViewContent;
struct GameEventChestInfoScreenParameters;

// How an event screen opens: with the information screen on top, by the game rather than the player,
// and what hears each page that becomes the selected one.
struct GameEventScreenOptions {
    bool ShowInfo = false;
    bool IsAutoOpen = false;
    std::function<void(settings::GameEventScreenSectionType)> OnPageOpenAction;
};

class IGameEventStoreServices {
public:
    virtual ~IGameEventStoreServices() = default;
    // A new item of the id at its lowest rarity and level 1, marked not new; null for an unknown id.
    virtual std::shared_ptr<storage::EquipmentItem> NewEquipmentItem(const std::string& id) = 0;
    // Null for an id the designer data does not know.
    virtual std::shared_ptr<screens::IProduct> BackpackProduct(const std::string& id) = 0;
    virtual std::shared_ptr<screens::IProduct> OutfitProduct(const std::string& id) = 0;
    // Whether the building skins' content is loaded; while it is not, no skin product can be made.
    virtual bool IsBuildingSkinsAvailable() = 0;
    virtual std::shared_ptr<screens::IProduct> BuildingSkinProduct(const std::string& id) = 0;
    // The skin's preview model; null while the content is not loaded or for an unknown skin.
    virtual std::shared_ptr<const Template> BuildingSkinPreview(const std::string& id) = 0;
    // The level's player character; null without a level.
    virtual Transform* PlayerTransform() = 0;
    // Where resource pickups come from; null: the level's.
    virtual store::IPickupSpawner* PickupSpawner() = 0;
    // Shows the reveal screen; `closed` runs once when it has closed, whatever closed it.
    virtual void ShowReveal(GameEventStorePreviewParameters parameters, std::function<void()> closed) = 0;
    // The content of a bought in-app product, as a purchase opens it, and its purchases-journal entry.
    virtual void OpenProductContent(const std::string& productId) = 0;
    virtual void AddPurchase(const std::string& productId, const ProductList& products) = 0;
    // Whether the open event screen was opened by the game rather than by the player.
    virtual bool IsEventScreenAutoOpen() = 0;
    // Shows the event screen of the form; `shown` runs once it has loaded, `closed` once it has closed (at
    // once when its scene cannot load).
    virtual void ShowEventScreen(settings::GameEventScreenType type, GameEventScreenOptions options,
                                 std::function<void()> shown, std::function<void()> closed) = 0;
    // The event information screen over the running event's content.
    virtual void ShowEventInfoScreen(const GameEventViewContent& content) = 0;
    // The event-ended screen; `closed` runs once it has closed.
    virtual void ShowEventEndedScreen(std::function<void()> closed) = 0;
    // The information screen of a chest product, over the event screen.
    virtual void ShowChestInfoScreen(GameEventChestInfoScreenParameters parameters) = 0;
};

}  // namespace wf::events
