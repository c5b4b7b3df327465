#pragma once
// The products page of the event screen: a grid of product cards, one per enabled product of the running
// event, laid out on rows and columns where a product may take several cells. A card shows the product's
// name, picture, reward lines, prices, purchases left and lock, in the colours of its product scheme, and
// starts the purchase when pressed. Also here: the small event-currency counters (on the prices and on the
// resources panel of the short form and the ended screen).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "equipment/wardrobe/CharacterOutfit.h"
#include "events/GameEventResourceCounter.h"
#include "events/GameEventScreen.h"
#include "events/GameEventStore.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/BackpackSettings.h"
#include "settings/Boost.h"
#include "settings/GameEventsSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/GameEventRecords.h"
#include "store/screen/StoreBundles.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PriceViews.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::events {

class GameEventsController;

// ---- the event-currency counters ----

// One counter per event resource the player may hold, kept current while it lives.
class GameEventStoreResourcesController : public Component {
public:
    void Initialize(GameEventsController& controller);
    const std::map<settings::ResourceType, GameEventResourceCounter*>& Counters() const {
        return _resourceCounters;
    }

protected:
    void OnDestroy() override { _resourceUpdated.Disconnect(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Configure(settings::ResourceType type);

    Ref<GameEventResourceCounter> _resourceCounterTemplate;
    Ref<RectTransform> _resourcesRoot;
    GameEventsController* _gameEventsController = nullptr;
    std::map<settings::ResourceType, GameEventResourceCounter*> _resourceCounters;
    EventConnection _resourceUpdated;

public:
    WF_SERIALIZABLE(GameEventStoreResourcesController, WF_FIELD(_resourceCounterTemplate),
                    WF_FIELD(_resourcesRoot))
};

// ---- a card's picture ----

// The picture's place for one card size (in cells).
class GameEventStoreProductContentLayout : public Component {
public:
    const settings::GameEventIntPair& ContentSize() const { return _contentSize; }
    RectTransform* SharedTransform() const { return _sharedTransform.Get(); }
    RectTransform* FullOutfitTransform() const { return _fullOutfitTransform.Get(); }
    RectTransform* PartOutfitTransform() const { return _partOutfitTransform.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::GameEventIntPair _contentSize;
    Ref<RectTransform> _sharedTransform;
    Ref<RectTransform> _fullOutfitTransform;
    Ref<RectTransform> _partOutfitTransform;

public:
    WF_SERIALIZABLE(GameEventStoreProductContentLayout, WF_FIELD(_contentSize), WF_FIELD(_sharedTransform),
                    WF_FIELD(_fullOutfitTransform), WF_FIELD(_partOutfitTransform))
};

// The 3D view of a card's picture: it renders one frame when asked, not every frame.
class GameEventStoreProductContent3DScene : public ui::UI3DSceneBase {
protected:
    void Awake() override;
    void OnDestroy() override;

public:
    WF_SERIALIZABLE_DERIVED(GameEventStoreProductContent3DScene, ui::UI3DSceneBase)
};

// A posed character wearing a product's outfit, on a card or a reveal.
class GameEventStoreProductCharacter : public Component {
public:
    settings::WardrobeCharacterType CharacterType() const { return _characterType; }
    void SetPose(const std::string& pose);
    // The pose it was last given (empty before).
    const std::string& Pose() const { return _pose; }
    void UpdateOutfit(const std::vector<std::string>& outfitItems);
    void RunPreviewAnimation(const std::string& animationTrigger);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::WardrobeCharacterType _characterType = settings::WardrobeCharacterType::None;
    Ref<Animator> _animator;
    Ref<GameObject> _character;
    Ref<equipment::CharacterOutfit> _characterOutfit;
    std::vector<settings::EquipmentItemType> _inventoryItemsForHide;
    std::optional<AnimatorController> _previewAnimatorController;
    std::string _pose;

public:
    WF_SERIALIZABLE(GameEventStoreProductCharacter, WF_FIELD(_characterType), WF_FIELD(_animator),
                    WF_FIELD(_character), WF_FIELD(_characterOutfit), WF_FIELD(_inventoryItemsForHide),
                    WF_FIELD(_previewAnimatorController))
};

// Where a card's picture goes, by the number of outfit rewards.
enum class ProductPicturePlace { None, Shared, PartOutfit, FullOutfit };

class GameEventStoreProductContent : public Component {
public:
    // The first reward's icon with no outfit among the rewards, else a posed character wearing them all, in
    // the layout of the product's size (none: no picture).
    void Initialize(const settings::GameEventProduct& product, const ProductList& rewardProducts,
                    RectTransform* objects3DContainer, const std::string& firstIcon);
    // Renders the 3D view once when it shows.
    void UpdateContentIfNeeded();

    GameEventStoreProductContentLayout* ActiveLayout() const { return _layout; }
    ProductPicturePlace Place() const { return _place; }
    GameEventStoreProductCharacter* Character() const { return _characterObject; }
    // What the character wears: the id of every reward, in order; empty for a 2D picture.
    const std::vector<std::string>& OutfitItems() const { return _outfitItems; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Place2D(RectTransform* target, const std::string& icon, bool hasProduct);
    void Place3D(RectTransform* target, const settings::GameEventProduct& product, RectTransform* container);

    Ref<GameEventStoreProductContent3DScene> _content3DObject;
    std::vector<Ref<GameEventStoreProductCharacter>> _characters;
    Ref<Image> _content2DObject;
    GameEventStoreProductContentLayout* _layout = nullptr;
    ProductPicturePlace _place = ProductPicturePlace::None;
    GameEventStoreProductCharacter* _characterObject = nullptr;
    std::vector<std::string> _outfitItems;
    Ref<GameObject> _movedHolder;

public:
    WF_SERIALIZABLE(GameEventStoreProductContent, WF_FIELD(_content3DObject), WF_FIELD(_characters),
                    WF_FIELD(_content2DObject))
};

// The information button: the chest's information screen or the item's.
class GameEventStoreProductInfo : public Component {
public:
    void Initialize(const settings::GameEventProduct& product, storage::GameEventProductData* productData,
                    const ProductList& rewardProducts, GameEventsController& controller);
    void ShowInfo();

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _infoButton;
    settings::GameEventProduct _product;
    storage::GameEventProductData* _productData = nullptr;
    ProductList _rewardProducts;
    GameEventsController* _gameEventsController = nullptr;

public:
    WF_SERIALIZABLE(GameEventStoreProductInfo, WF_FIELD(_infoButton))
};

// The part of a boost type's description before its first colon.
std::string BoostTypeShortText(const std::string& description);
// "+<color=#ffffff>N</color>".
std::string BackpackBonusText(int capacityBonus);

class GameEventStoreProductEquipmentInfo : public Component {
public:
    void Initialize(const settings::InventoryItemEconomyDescriptor& equipmentDescriptor,
                    const settings::Boost& equipmentBoost);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _boostIcon;
    Ref<services::LocalizedTextModule> _boostType;
    Ref<Text> _boostValue;

public:
    WF_SERIALIZABLE(GameEventStoreProductEquipmentInfo, WF_FIELD(_boostIcon), WF_FIELD(_boostType),
                    WF_FIELD(_boostValue))
};

class GameEventStoreProductBackpackInfo : public Component {
public:
    void Initialize(const settings::BackpackDescriptor& backpackDescriptor);
    const std::string& Shown() const { return _shown; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _value;
    std::string _shown;

public:
    WF_SERIALIZABLE(GameEventStoreProductBackpackInfo, WF_FIELD(_value))
};

// Only marks a building-skin reward.
class GameEventStoreProductBuildingSkinInfo : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(GameEventStoreProductBuildingSkinInfo)
};

// The reward lines under a card's picture: equipment boost, backpack capacity, outfit icon, skin mark.
class GameEventStoreProductRewardsInfo : public Component {
public:
    void Initialize(const settings::GameEventProduct& product, const ProductList& rewardProducts,
                    const settings::GameEventProductColorSchemeData* colorScheme,
                    GameEventsController& controller);
    // The kinds of the lines made, in order ("Equipment", "Backpack", "Outfit", "BuildingSkin").
    const std::vector<std::string>& Lines() const { return _lines; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<RectTransform> _rewardsRoot;
    Ref<store::StoreScreenBundleItem> _itemTemplate;
    Ref<GameEventStoreProductEquipmentInfo> _equipmentInfoTemplate;
    Ref<GameEventStoreProductBackpackInfo> _backpackInfoTemplate;
    Ref<GameEventStoreProductBuildingSkinInfo> _buildingSkinInfoTemplate;
    std::vector<Ref<GameObject>> _made;
    std::vector<std::string> _lines;

public:
    WF_SERIALIZABLE(GameEventStoreProductRewardsInfo, WF_FIELD(_rewardsRoot), WF_FIELD(_itemTemplate),
                    WF_FIELD(_equipmentInfoTemplate), WF_FIELD(_backpackInfoTemplate),
                    WF_FIELD(_buildingSkinInfoTemplate))
};

// ---- a card ----

class GameEventStoreProduct : public Component {
public:
    void Initialize(const settings::GameEventProduct& product, storage::GameEventProductData* productData,
                    GameEventsController& controller, RectTransform* objects3DContainer);
    // Buys the product; a card that is bought out or still loading does nothing. A chest opens its
    // information screen, whose button buys it.
    void TryPurchase();
    // Lock, bottom, purchases left and a chest's content (its set content until first bought, then a new
    // draw each time).
    void UpdateProductState();
    void PrepareBeforeShow();
    void Show(float& delay, float step);

    const settings::GameEventProduct& Product() const { return _product; }
    bool IsLocked() const;
    bool IsLoading() const { return _isLoading; }
    int Left() const;
    bool IsCounterShown() const;
    const ProductList& RewardProducts() const { return _rewardProductsList; }
    // The card's picture; null without one.
    const GameEventStoreProductContent* Content() const { return _content.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Makes the product of every reward entry; the first entry that gives none leaves the card loading
    // until the rewards it waits for have loaded.
    void BuildContent();
    void ReplaceChestProducts();
    void ApplyColors();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _productButton;
    Ref<services::LocalizedTextModule> _productName;
    Ref<services::LocalizedTextModule> _productCounter;
    Ref<Image> _shine;
    Ref<GameEventStoreProductContent> _content;
    Ref<GameEventStoreProductRewardsInfo> _rewardsInfo;
    Ref<GameEventStoreProductInfo> _productInfo;
    Ref<ui::ResourcePriceModule> _priceItemTemplate;
    Ref<RectTransform> _pricesRoot;
    Ref<GameObject> _lockState;
    Ref<GameObject> _loading;
    Ref<Image> _side;
    Ref<Image> _back;
    Ref<Image> _bottomBack;
    Ref<Image> _topBack;

    settings::GameEventProduct _product;
    storage::GameEventProductData* _productData = nullptr;
    GameEventsController* _gameEventsController = nullptr;
    RectTransform* _objects3DContainer = nullptr;
    const settings::GameEventProductColorSchemeData* _colors = nullptr;
    // Reward entry index -> its product, in entry order.
    std::vector<std::pair<std::size_t, std::shared_ptr<screens::IProduct>>> _rewardProducts;
    ProductList _rewardProductsList;
    bool _isLoading = false;
    EventConnection _rewardsLoaded;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(GameEventStoreProduct, WF_FIELD(_canvasGroup), WF_FIELD(_productButton),
                    WF_FIELD(_productName), WF_FIELD(_productCounter), WF_FIELD(_shine), WF_FIELD(_content),
                    WF_FIELD(_rewardsInfo), WF_FIELD(_productInfo), WF_FIELD(_priceItemTemplate),
                    WF_FIELD(_pricesRoot), WF_FIELD(_lockState), WF_FIELD(_loading), WF_FIELD(_side),
                    WF_FIELD(_back), WF_FIELD(_bottomBack), WF_FIELD(_topBack))
};

// ---- the grid ----

// Where each product of a list goes on a grid of `columns` x `rows` cells, in list order: the first free
// cell, scanning rows from the top and each row from the left, where the whole product fits. A product
// that fits nowhere, or less than one cell wide or high, gets none.
std::vector<std::optional<std::pair<int, int>>> PlaceProducts(
    const std::vector<settings::GameEventIntPair>& sizes, int columns, int rows);

class GameEventStoreProductsController : public Component {
public:
    void Initialize(GameEventsController& controller);
    void CreateProducts(const std::vector<settings::GameEventProduct>& products);
    void PrepareElementsBeforeShow();
    void ShowElements(float& delay, float step);

    // In creation order.
    const std::vector<std::pair<std::string, GameEventStoreProduct*>>& Products() const { return _products; }

protected:
    void OnDestroy() override { _purchased.Disconnect(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameEventStoreProduct> _productTemplate;
    Ref<RectTransform> _productsRoot;
    Vector2 _productsSpace;
    int _productRows = 3;
    int _productColumns = 3;
    Ref<RectTransform> _objects3DContainer;
    GameEventsController* _gameEventsController = nullptr;
    std::vector<std::pair<std::string, GameEventStoreProduct*>> _products;
    EventConnection _purchased;

public:
    WF_SERIALIZABLE(GameEventStoreProductsController, WF_FIELD(_productTemplate), WF_FIELD(_productsRoot),
                    WF_FIELD(_productsSpace), WF_FIELD(_productRows), WF_FIELD(_productColumns),
                    WF_FIELD(_objects3DContainer))
};

class GameEventScreenProductsPage final : public GameEventScreenPageBase {
public:
    void Initialize(GameEventsController& controller) override;
    void PrepareElementsBeforeShow() override;
    void ShowElements(float& delay, float step) override;
    GameEventStoreProductsController* ProductsController() const { return _productsController.Get(); }

private:
    Ref<GameEventStoreProductsController> _productsController;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenProductsPage, GameEventScreenPageBase,
                            WF_FIELD(_productsController))
};

}  // namespace wf::events
