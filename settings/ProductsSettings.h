#pragma once
// The in-game product catalogue (section "_productsSettings" of GameSettings) and the resource table
// (section "_resourceSettings").
//
// Every thing the player buys with resources is a product with a string id. Its price, XP, blueprint
// flag and the products it locks or depends on live on price pages (designer data that the remote
// configuration cannot reach); the remote configuration changes prices through the override list, which
// wins over the pages. Prices on pages are found through an index by id, built once on first use over
// all pages. Endless products get dearer with each purchase; multi-stage products are bought stage by
// stage; blueprints have a price by index and a crafting price by id.
//
// Designer-only members (product and blueprint icons, the pages, the junk list) are not JSON members of
// the section; the designer load fills them with ReadDesignerFields from the section's object of the
// settings asset. A page there is {"_name": page id, "_priceDescriptors": [...]}; icons are asset keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// The id every catalogue record is found by (ordinal comparison).
class ProductDescriptor {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

protected:
    ProductDescriptor() = default;

    std::string _id;

    WF_SERIALIZABLE(ProductDescriptor, WF_FIELD(_id))
};

// The message shown when the product is bought.
class ProductTextDescriptor : public ProductDescriptor {
public:
    const std::string& PurchaseMessage() const { return _purchaseMessage; }

private:
    std::string _purchaseMessage;

    WF_SERIALIZABLE_DERIVED(ProductTextDescriptor, ProductDescriptor, WF_FIELD(_purchaseMessage))
};

// A product's icon (an asset key; designer data only).
class ProductContentDescriptor : public ProductDescriptor {
public:
    const std::string& Icon() const { return _icon; }

protected:
    std::string _icon;

    WF_SERIALIZABLE_DERIVED(ProductContentDescriptor, ProductDescriptor, WF_FIELD(_icon))
};

// A blueprint's icon and the localization key of its name (designer data only).
class BlueprintContentDescriptor : public ProductContentDescriptor {
public:
    const std::string& NameKey() const { return _nameKey; }

private:
    std::string _nameKey;

    WF_SERIALIZABLE_DERIVED(BlueprintContentDescriptor, ProductContentDescriptor, WF_FIELD(_nameKey))
};

// The crafting price of a blueprint; none when the record gives no price.
class BlieprintEconomyDescriptor : public ProductDescriptor {
public:
    const std::optional<ResourceSet>& Price() const { return _price; }

private:
    std::optional<ResourceSet> _price;

    WF_SERIALIZABLE_DERIVED(BlieprintEconomyDescriptor, ProductDescriptor, WF_FIELD(_price))
};

// A product's price with its XP, blueprint flag, the products it locks and the products it depends on.
class ProductEconomyDescriptor : public ProductDescriptor {
public:
    ProductEconomyDescriptor() = default;

    // A new descriptor with that id and empty lists.
    static ProductEconomyDescriptor Create(std::string id);
    // Same id, XP, blueprint flag, locked and parent lists and price (new sets of the same types and
    // counts); the copy starts unvalidated.
    ProductEconomyDescriptor Clone() const;

    // The price, validated on the first read (see ValidatePrice).
    const std::vector<ResourceSet>& Price() const;
    // The price as the designer data gives it, without validation.
    const std::vector<ResourceSet>& RawPrice() const { return _price; }
    int XP() const { return _xp; }
    bool BlueprintRequired() const { return _blueprintRequired; }
    const std::vector<std::string>& LockedProducts() const { return _lockedProducts; }
    const std::vector<std::string>& ParentProducts() const { return _parentProducts; }
    bool PriceValidated() const { return _priceValidated; }

    // Once per descriptor: Fish2 and Fish3 are priced as Fish, and of several entries of one type only
    // the first stays. Entry by entry from the first: the entry is converted, then every later entry of
    // its (converted) type is removed, so a later Fish2 or Fish3 survives an earlier Fish and becomes a
    // second Fish entry.
    void ValidatePrice() const;

protected:
    // Validated in place on first read, also through a read-only catalogue.
    mutable std::vector<ResourceSet> _price;
    int _xp = 0;
    bool _blueprintRequired = false;
    std::vector<std::string> _lockedProducts;
    std::vector<std::string> _parentProducts;
    mutable bool _priceValidated = false;

    WF_SERIALIZABLE_DERIVED(ProductEconomyDescriptor, ProductDescriptor, WF_FIELD(_price), WF_FIELD(_xp),
                            WF_FIELD(_blueprintRequired), WF_FIELD(_lockedProducts),
                            WF_FIELD(_parentProducts))
};

// One step of an endless product's price growth.
class ProductEconomyDescriptorProgress {
public:
    const std::vector<ResourceSet>& Progress() const { return _progress; }

private:
    std::vector<ResourceSet> _progress;

    WF_SERIALIZABLE(ProductEconomyDescriptorProgress, WF_FIELD(_progress))
};

// A product bought again and again, dearer each time: level L adds the L-th step of _priceProgress to
// the base price (the last step from there on); with _endlessProgress set, levels past the last step add
// the additional set plus the multiplier set times the levels beyond the table.
class EndlessProductEconomyDescriptor : public ProductEconomyDescriptor {
public:
    const std::vector<ProductEconomyDescriptorProgress>& PriceProgress() const { return _priceProgress; }
    const ProductEconomyDescriptorProgress& EndlessAdditionalProgress() const {
        return _endlessAdditionalProgress;
    }
    const ProductEconomyDescriptorProgress& EndlessMultiplierProgress() const {
        return _endlessMultiplierProgress;
    }
    bool EndlessProgress() const { return _endlessProgress; }

    // A new list: the validated base price raised for the level (a negative level gives the base price).
    // The descriptor's own price never changes. Without progress steps the base price is given and an
    // error logged; a type the endless sets lack adds 0 for it, with an error logged.
    std::vector<ResourceSet> GetPrice(int productLevel) const;

private:
    std::vector<ProductEconomyDescriptorProgress> _priceProgress;
    ProductEconomyDescriptorProgress _endlessAdditionalProgress;
    ProductEconomyDescriptorProgress _endlessMultiplierProgress;
    bool _endlessProgress = false;

    WF_SERIALIZABLE_DERIVED(EndlessProductEconomyDescriptor, ProductEconomyDescriptor,
                            WF_FIELD(_priceProgress), WF_FIELD(_endlessAdditionalProgress),
                            WF_FIELD(_endlessMultiplierProgress), WF_FIELD(_endlessProgress))
};

// The price of one stage of a multi-stage product.
class ProductPrice {
public:
    const std::vector<ResourceSet>& Price() const { return _price; }

private:
    std::vector<ResourceSet> _price;

    WF_SERIALIZABLE(ProductPrice, WF_FIELD(_price))
};

// A product bought in stages, each with its own price.
class MultyStageProductEconomyDescriptor : public ProductDescriptor {
public:
    MultyStageProductEconomyDescriptor() = default;

    static MultyStageProductEconomyDescriptor Create(std::string id);

    const std::vector<ProductPrice>& Prices() const { return _prices; }
    int StageCount() const { return static_cast<int>(_prices.size()); }
    // The stage's price (a negative stage counts as 0), or null from StageCount on. Not validated.
    const std::vector<ResourceSet>* GetPrice(int stage) const;

private:
    std::vector<ProductPrice> _prices;

    WF_SERIALIZABLE_DERIVED(MultyStageProductEconomyDescriptor, ProductDescriptor, WF_FIELD(_prices))
};

// One price page of the designer data; its id is its name.
class PriceDescriptorsPage {
public:
    // The name of the page that holds prices shared by every island.
    static constexpr std::string_view SharedPageName = "Shared";

    PriceDescriptorsPage() = default;
    PriceDescriptorsPage(std::string name, std::vector<ProductEconomyDescriptor> descriptors)
        : _name(std::move(name)), _priceDescriptors(std::move(descriptors)) {}

    const std::string& Id() const { return _name; }
    bool IsShared() const { return _name == SharedPageName; }
    const std::vector<ProductEconomyDescriptor>& PriceDescriptors() const { return _priceDescriptors; }

    bool ContainsPriceDescriptor(std::string_view id) const { return GetPriceDescriptor(id) != nullptr; }
    // The first descriptor with that id, or null.
    const ProductEconomyDescriptor* GetPriceDescriptor(std::string_view id) const;

private:
    std::string _name;
    std::vector<ProductEconomyDescriptor> _priceDescriptors;

    WF_SERIALIZABLE(PriceDescriptorsPage, WF_FIELD(_name), WF_FIELD(_priceDescriptors))
};

class ProductsSettings {
public:
    // A price on a page, with the page it came from.
    struct ProductPriceDescriptorsRecord {
        const ProductEconomyDescriptor* Descriptor = nullptr;
        const PriceDescriptorsPage* Page = nullptr;
    };
    using PriceIndex = std::unordered_map<std::string, ProductPriceDescriptorsRecord>;

    static constexpr int DefaultCraftPriceCount = 10;

    ProductsSettings() = default;
    // A copy keeps the lists and builds its own index and default crafting price when it needs them.
    ProductsSettings(const ProductsSettings& other);
    ProductsSettings& operator=(const ProductsSettings& other);
    ProductsSettings(ProductsSettings&& other) noexcept;
    ProductsSettings& operator=(ProductsSettings&& other) noexcept;
    ~ProductsSettings() = default;

    // ---- prices ----

    // With overrides allowed, the first override of that id; otherwise (or without one) the page price
    // from the index; null when neither has it.
    const ProductEconomyDescriptor* GetProductPriceDescriptor(std::string_view id, bool allowOverride) const;
    bool ContainsProductPriceDescriptor(std::string_view id, bool allowOverride) const;
    const ProductEconomyDescriptor* GetProductPriceOverrideDescriptor(std::string_view id) const;
    // The validated price of GetProductPriceDescriptor, or null.
    const std::vector<ResourceSet>* GetProductPrice(std::string_view id, bool allowOverride) const;
    // Looked up with overrides allowed; null (false) without a descriptor.
    const std::vector<std::string>* GetLockedProducts(std::string_view id) const;
    const std::vector<std::string>* GetParentProducts(std::string_view id) const;
    bool IsBlueprintRequiredForProduct(std::string_view id) const;

    const EndlessProductEconomyDescriptor* GetEndlessProductPriceDescriptor(std::string_view id) const;
    // The endless product's price at the level, or none for an unknown id.
    std::optional<std::vector<ResourceSet>> GetEndlessProductPrice(std::string_view id,
                                                                   int productLevel) const;
    bool IsBlueprintRequiredForEndlessProduct(std::string_view id) const;

    const MultyStageProductEconomyDescriptor* GetMultyStageProductPriceDescriptor(std::string_view id) const;
    bool ContainsMultyStageProductPriceDescriptor(std::string_view id) const {
        return GetMultyStageProductPriceDescriptor(id) != nullptr;
    }
    const std::vector<ResourceSet>* GetMultyStageProductPrice(std::string_view id, int productLevel) const;

    // ---- content and texts ----

    const ProductContentDescriptor* GetProductContentDescriptor(std::string_view id) const;
    // The icon's asset key, or null when the product has no content or no icon.
    const std::string* GetProductIcon(std::string_view id) const;
    const ProductTextDescriptor* GetProductTextDescriptor(std::string_view id) const;
    const std::string* GetProductPurchaseMessage(std::string_view id) const;

    // ---- blueprints ----

    const BlueprintContentDescriptor* GetBlueprintContentDescriptor(std::string_view id) const;
    const std::string* GetBlueprintIcon(std::string_view id) const;
    // The blueprint price at the index clamped into the list. An empty list logs an error and gives an
    // invalid set (no resource, count 0).
    const ResourceSet& GetBlueprintPrice(int index) const;
    // The blueprint's crafting price; the default (10 Gold, always the same object) when the blueprint
    // has no entry or its entry no price.
    const ResourceSet& GetBlueprintCraftPrice(std::string_view id) const;

    // ---- the price index ----

    // Built on first use over all pages (see BuildPriceIndex) and kept for the run.
    const PriceIndex& ProductPriceDescriptorsIndex() const;
    // When the index was built, in Unix seconds (0 before).
    std::int64_t ProductPriceDescriptorsIndexFingerprint() const { return _cache.fingerprint; }
    // Editor maintenance of the index. The descriptor and the page must outlive the index. A duplicate id
    // throws std::invalid_argument, as adding a present key to a dictionary does.
    void AddPriceDescriptorToIndex(const ProductEconomyDescriptor& descriptor,
                                   const PriceDescriptorsPage& page);
    void RemovePriceDescriptorFromIndex(const ProductEconomyDescriptor& descriptor);
    // Drops the index; the next lookup builds it again.
    void ClearPriceDescriptorsIndex();

    // ---- plain values ----

    const std::vector<ProductTextDescriptor>& ProductTextDescriptors() const {
        return _productTextDescriptors;
    }
    const std::vector<ProductEconomyDescriptor>& PriceDescriptorsOverrides() const {
        return _priceDescriptorsOverrides;
    }
    const std::vector<EndlessProductEconomyDescriptor>& EndlessPriceDescriptors() const {
        return _endlessPriceDescriptors;
    }
    const std::vector<MultyStageProductEconomyDescriptor>& MultyStagePriceDescriptors() const {
        return _multyStagePriceDescriptors;
    }
    const std::vector<ResourceSet>& BlueprintPrices() const { return _blueprintPrices; }
    const std::vector<BlieprintEconomyDescriptor>& BlueprintCraftPrices() const {
        return _blueprintCraftPrices;
    }
    const std::vector<PriceDescriptorsPage>& ProductPriceDescriptorsPages() const {
        return _designer._productPriceDescriptorsPages;
    }
    const std::vector<ProductEconomyDescriptor>& JunkPriceDescriptors() const {
        return _designer._junkPriceDescriptors;
    }
    bool PrepurchasedTrees() const { return _prepurchasedTrees; }
    float MapPurchaseTimeout() const { return _mapPurchaseTimeout; }

    // The designer-only members, from the section's object of the settings asset (other keys skipped).
    // New pages drop the index.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<ProductContentDescriptor> _productContentDescriptors;
        std::vector<PriceDescriptorsPage> _productPriceDescriptorsPages;
        std::vector<BlueprintContentDescriptor> _blueprintContentDescriptors;
        std::vector<ProductEconomyDescriptor> _junkPriceDescriptors;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_productContentDescriptors),
                        WF_FIELD(_productPriceDescriptorsPages), WF_FIELD(_blueprintContentDescriptors),
                        WF_FIELD(_junkPriceDescriptors))
    };

    // Run-time caches: built on first need, never copied (they point into this object's pages).
    struct Cache {
        std::optional<PriceIndex> index;
        std::int64_t fingerprint = 0;
        std::optional<ResourceSet> defaultCraftPrice;
    };

    PriceIndex& Index() const;
    void BuildPriceIndex() const;

    DesignerFields _designer;
    std::vector<ProductTextDescriptor> _productTextDescriptors;
    std::vector<ProductEconomyDescriptor> _priceDescriptorsOverrides;
    std::vector<EndlessProductEconomyDescriptor> _endlessPriceDescriptors;
    std::vector<MultyStageProductEconomyDescriptor> _multyStagePriceDescriptors;
    std::vector<ResourceSet> _blueprintPrices;
    std::vector<BlieprintEconomyDescriptor> _blueprintCraftPrices;
    bool _prepurchasedTrees = false;
    float _mapPurchaseTimeout = 300.0f;
    mutable Cache _cache;

    WF_SERIALIZABLE_OUT_OF_LINE(ProductsSettings)
};

// A resource type's tier and its value in gold.
class ResourceSettingDescriptor {
public:
    // The member the settings editor shows as an element's title.
    static constexpr std::string_view TitleProp = "_type";

    settings::ResourceType Type() const { return _type; }
    int Tier() const { return _tier; }
    float PriceInGold() const { return _priceInGold; }

private:
    settings::ResourceType _type = settings::ResourceType::Money;
    int _tier = 0;
    float _priceInGold = 0.0f;

    WF_SERIALIZABLE(ResourceSettingDescriptor, WF_FIELD(_type), WF_FIELD(_tier), WF_FIELD(_priceInGold))
};

class ResourceSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceSettings);

    const std::vector<ResourceSettingDescriptor>& ResourceSettingDescriptors() const {
        return _resourceSettingDescriptors;
    }
    // The first descriptor of the type, or null.
    const ResourceSettingDescriptor* GetResourceSettingDescriptor(settings::ResourceType type) const;

private:
    std::vector<ResourceSettingDescriptor> _resourceSettingDescriptors;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceSettings)
};

}  // namespace wf::settings
