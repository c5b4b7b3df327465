/*
 * Resolves product and resource ids to records held in plain vectors and works out what they cost.
 * An ordinary price is sought first among the overrides, by linear scan, then in a hash index over
 * the price pages, which the first lookup that needs it builds into a mutable cache. That index
 * holds raw pointers into the pages, so whatever replaces or moves the pages must also drop it.
 * Each descriptor tidies its own price on first read, and endless prices are computed from that
 * tidied base on every call.
 */
#include "settings/ProductsSettings.h"

#include <algorithm>
#include <stdexcept>

#include "app/lark/NumericExtensions.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"

namespace wf::settings {

namespace {

// The first match wins, so a later record with the same id can't be reached through this scan. The
// pointer refers into the caller's list and is valid until that list is resized or replaced.
template <class T>
const T* FindById(const std::vector<T>& list, std::string_view id) {
    for (const T& entry : list)
        if (entry.Id() == id) return &entry;
    return nullptr;
}

const ResourceSet* FindOfType(const std::vector<ResourceSet>& sets, ResourceType type) {
    for (const ResourceSet& set : sets)
        if (set.Type() == type) return &set;
    return nullptr;
}

}  // namespace

// ---- ProductEconomyDescriptor ----

ProductEconomyDescriptor ProductEconomyDescriptor::Create(std::string id) {
    ProductEconomyDescriptor descriptor;
    descriptor._id = std::move(id);
    return descriptor;
}

ProductEconomyDescriptor ProductEconomyDescriptor::Clone() const {
    // The validated flag is not carried over, so the copy's first Price() call runs ValidatePrice
    // on whatever form the source price had when it was cloned: raw before the source's own first
    // read, converted after it.
    ProductEconomyDescriptor copy;
    copy._id = _id;
    copy._xp = _xp;
    copy._blueprintRequired = _blueprintRequired;
    copy._lockedProducts = _lockedProducts;
    copy._parentProducts = _parentProducts;
    copy._price.reserve(_price.size());
    for (const ResourceSet& set : _price) copy._price.push_back(set.Clone());
    return copy;
}

const std::vector<ResourceSet>& ProductEconomyDescriptor::Price() const {
    // The list is rewritten at most once per flag, so a reference returned here stays steady on
    // later reads. RawPrice returns the same vector and therefore shows the converted entries once
    // this has run.
    if (!_priceValidated) ValidatePrice();
    return _price;
}

// Duplicates are dropped, not summed: [Fish2 5, Gold 1, Fish 3] turns entry 0 into Fish 5, then
// removes Fish 3, leaving [Fish 5, Gold 1].
void ProductEconomyDescriptor::ValidatePrice() const {
    for (std::size_t i = 0; i < _price.size(); ++i) {
        ResourceType type = _price[i].Type();
        if (type == ResourceType::Fish2 || type == ResourceType::Fish3) {
            _price[i] = ResourceSet(ResourceType::Fish, _price[i].Count());
            // The removal loop below compares against this variable, so it must follow the
            // conversion; left at Fish2, it would let a later Fish entry stay.
            type = ResourceType::Fish;
        }
        // Walking back from the end means an erase shifts only entries already checked. The loop
        // stops above i, so the entry itself stays and the list can't become empty here.
        for (std::size_t j = _price.size() - 1; j > i; --j)
            if (_price[j].Type() == type) _price.erase(_price.begin() + static_cast<std::ptrdiff_t>(j));
    }
    _priceValidated = true;
}

// ---- EndlessProductEconomyDescriptor ----

std::vector<ResourceSet> EndlessProductEconomyDescriptor::GetPrice(int productLevel) const {
    // A copy taken through Price(), so the increases below leave the descriptor alone and Fish2 or
    // Fish3 entries are already Fish when types are matched against the steps.
    std::vector<ResourceSet> price = Price();
    // Must come before the cast to size_t below, which would turn a negative level into a huge
    // index.
    if (productLevel < 0) return price;
    if (_priceProgress.empty()) {
        Debug::LogError("The endless product " + _id + " has no price progress.");
        return price;
    }
    const int n = static_cast<int>(_priceProgress.size());
    // Levels count from 0 and stop at the last step: with 3 steps, level 1 reads step 1 and level
    // 7 reads step 2. The empty check above keeps n - 1 from being -1.
    const ProductEconomyDescriptorProgress& step =
        _priceProgress[static_cast<std::size_t>(std::min(productLevel, n - 1))];
    for (ResourceSet& entry : price) {
        const ResourceSet* stepSet = FindOfType(step.Progress(), entry.Type());
        // A type the step lacks keeps its base count. This also holds past the table, where the
        // last step decides whether the endless sets are consulted for that type. Types found only
        // in the step are not added to the price.
        if (!stepSet) continue;
        int count;
        if (_endlessProgress && productLevel > n - 1) {
            const ResourceSet* additional = FindOfType(_endlessAdditionalProgress.Progress(), entry.Type());
            const ResourceSet* multiplier = FindOfType(_endlessMultiplierProgress.Progress(), entry.Type());
            if (!additional || !multiplier)
                Debug::LogError("The endless product " + _id + " has no endless progress for " +
                                ser::NameOrNumber(entry.Type()) + ".");
            const int a = additional ? additional->Count() : 0;
            const int m = multiplier ? multiplier->Count() : 0;
            // The last step's own count is not part of this sum. With base 100, 3 steps,
            // additional 50 and multiplier 10, level 3 gives 100 + 50 + 10 * 0 = 150 and level 5
            // gives 100 + 50 + 10 * 2 = 170.
            count = lark::SafePlus(lark::SafePlus(entry.Count(), a), lark::SafeMultiply(m, productLevel - n));
        } else {
            // Steps are not accumulated: each holds the full increase over the base for its level,
            // so base 100 with a step of 20 costs 120 whatever the earlier steps hold.
            count = lark::SafePlus(entry.Count(), stepSet->Count());
        }
        entry = ResourceSet(entry.Type(), count);
    }
    return price;
}

// ---- MultyStageProductEconomyDescriptor ----

MultyStageProductEconomyDescriptor MultyStageProductEconomyDescriptor::Create(std::string id) {
    MultyStageProductEconomyDescriptor descriptor;
    descriptor._id = std::move(id);
    return descriptor;
}

const std::vector<ResourceSet>* MultyStageProductEconomyDescriptor::GetPrice(int stage) const {
    // Raised before the range test, so a product without stages still gives null for a negative
    // stage.
    if (stage < 0) stage = 0;
    if (stage >= StageCount()) return nullptr;
    return &_prices[static_cast<std::size_t>(stage)].Price();
}

// ---- PriceDescriptorsPage ----

const ProductEconomyDescriptor* PriceDescriptorsPage::GetPriceDescriptor(std::string_view id) const {
    return FindById(_priceDescriptors, id);
}

// ---- ProductsSettings: copies ----

ProductsSettings::ProductsSettings(const ProductsSettings& other)
    : _designer(other._designer),
      _productTextDescriptors(other._productTextDescriptors),
      _priceDescriptorsOverrides(other._priceDescriptorsOverrides),
      _endlessPriceDescriptors(other._endlessPriceDescriptors),
      _multyStagePriceDescriptors(other._multyStagePriceDescriptors),
      _blueprintPrices(other._blueprintPrices),
      _blueprintCraftPrices(other._blueprintCraftPrices),
      _prepurchasedTrees(other._prepurchasedTrees),
      _mapPurchaseTimeout(other._mapPurchaseTimeout) {}

ProductsSettings& ProductsSettings::operator=(const ProductsSettings& other) {
    if (this != &other) {
        // The copy is finished before this object changes, so an exception while copying leaves it
        // as it was. The move that follows also resets the cache.
        ProductsSettings copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// _cache is left out of the list and so starts empty. The source's cache is reset because its
// index would point to pages this object now owns.
ProductsSettings::ProductsSettings(ProductsSettings&& other) noexcept
    : _designer(std::move(other._designer)),
      _productTextDescriptors(std::move(other._productTextDescriptors)),
      _priceDescriptorsOverrides(std::move(other._priceDescriptorsOverrides)),
      _endlessPriceDescriptors(std::move(other._endlessPriceDescriptors)),
      _multyStagePriceDescriptors(std::move(other._multyStagePriceDescriptors)),
      _blueprintPrices(std::move(other._blueprintPrices)),
      _blueprintCraftPrices(std::move(other._blueprintCraftPrices)),
      _prepurchasedTrees(other._prepurchasedTrees),
      _mapPurchaseTimeout(other._mapPurchaseTimeout) {
    other._cache = Cache{};
}

// Fields are listed by hand here and in the copy and move constructors. A new field has to be
// added to all three, or it is silently not carried over.
ProductsSettings& ProductsSettings::operator=(ProductsSettings&& other) noexcept {
    if (this != &other) {
        _designer = std::move(other._designer);
        _productTextDescriptors = std::move(other._productTextDescriptors);
        _priceDescriptorsOverrides = std::move(other._priceDescriptorsOverrides);
        _endlessPriceDescriptors = std::move(other._endlessPriceDescriptors);
        _multyStagePriceDescriptors = std::move(other._multyStagePriceDescriptors);
        _blueprintPrices = std::move(other._blueprintPrices);
        _blueprintCraftPrices = std::move(other._blueprintCraftPrices);
        _prepurchasedTrees = other._prepurchasedTrees;
        _mapPurchaseTimeout = other._mapPurchaseTimeout;
        // Both indexes pointed into pages that have moved.
        _cache = Cache{};
        other._cache = Cache{};
    }
    return *this;
}

// ---- ProductsSettings: prices ----

const ProductEconomyDescriptor* ProductsSettings::GetProductPriceDescriptor(std::string_view id,
                                                                            bool allowOverride) const {
    // An override hit returns before the index is touched, so it does not trigger a build.
    if (allowOverride)
        if (const ProductEconomyDescriptor* found = GetProductPriceOverrideDescriptor(id)) return found;
    const PriceIndex& index = ProductPriceDescriptorsIndex();
    // The map is keyed by std::string with the default hash, which can't look up a string_view
    // directly.
    auto it = index.find(std::string(id));
    return it == index.end() ? nullptr : it->second.Descriptor;
}

bool ProductsSettings::ContainsProductPriceDescriptor(std::string_view id, bool allowOverride) const {
    // Must consult the same sources as GetProductPriceDescriptor, so that true here means a
    // non-null descriptor there.
    if (allowOverride && GetProductPriceOverrideDescriptor(id)) return true;
    return ProductPriceDescriptorsIndex().contains(std::string(id));
}

const ProductEconomyDescriptor* ProductsSettings::GetProductPriceOverrideDescriptor(
    std::string_view id) const {
    return FindById(_priceDescriptorsOverrides, id);
}

const std::vector<ResourceSet>* ProductsSettings::GetProductPrice(std::string_view id,
                                                                  bool allowOverride) const {
    const ProductEconomyDescriptor* descriptor = GetProductPriceDescriptor(id, allowOverride);
    // Null means an unknown product; a known product with no price entries gives a pointer to an
    // empty list.
    return descriptor ? &descriptor->Price() : nullptr;
}

const std::vector<std::string>* ProductsSettings::GetLockedProducts(std::string_view id) const {
    // An override replaces the page descriptor whole. If it lists no locked products, the result
    // is empty even when the page lists some; the parent list and blueprint flag below behave the
    // same way.
    const ProductEconomyDescriptor* descriptor = GetProductPriceDescriptor(id, true);
    return descriptor ? &descriptor->LockedProducts() : nullptr;
}

const std::vector<std::string>* ProductsSettings::GetParentProducts(std::string_view id) const {
    const ProductEconomyDescriptor* descriptor = GetProductPriceDescriptor(id, true);
    return descriptor ? &descriptor->ParentProducts() : nullptr;
}

bool ProductsSettings::IsBlueprintRequiredForProduct(std::string_view id) const {
    const ProductEconomyDescriptor* descriptor = GetProductPriceDescriptor(id, true);
    return descriptor && descriptor->BlueprintRequired();
}

const EndlessProductEconomyDescriptor* ProductsSettings::GetEndlessProductPriceDescriptor(
    std::string_view id) const {
    return FindById(_endlessPriceDescriptors, id);
}

std::optional<std::vector<ResourceSet>> ProductsSettings::GetEndlessProductPrice(std::string_view id,
                                                                                 int productLevel) const {
    const EndlessProductEconomyDescriptor* descriptor = GetEndlessProductPriceDescriptor(id);
    if (!descriptor) return std::nullopt;
    return descriptor->GetPrice(productLevel);
}

bool ProductsSettings::IsBlueprintRequiredForEndlessProduct(std::string_view id) const {
    const EndlessProductEconomyDescriptor* descriptor = GetEndlessProductPriceDescriptor(id);
    return descriptor && descriptor->BlueprintRequired();
}

const MultyStageProductEconomyDescriptor* ProductsSettings::GetMultyStageProductPriceDescriptor(
    std::string_view id) const {
    return FindById(_multyStagePriceDescriptors, id);
}

const std::vector<ResourceSet>* ProductsSettings::GetMultyStageProductPrice(std::string_view id,
                                                                            int productLevel) const {
    const MultyStageProductEconomyDescriptor* descriptor = GetMultyStageProductPriceDescriptor(id);
    // Null has two meanings here: the id is unknown, or the level is past the last stage.
    return descriptor ? descriptor->GetPrice(productLevel) : nullptr;
}

// ---- ProductsSettings: content, texts, blueprints ----

const ProductContentDescriptor* ProductsSettings::GetProductContentDescriptor(std::string_view id) const {
    return FindById(_designer._productContentDescriptors, id);
}

const std::string* ProductsSettings::GetProductIcon(std::string_view id) const {
    const ProductContentDescriptor* content = GetProductContentDescriptor(id);
    // An empty key counts as no icon, so callers need to test for null only.
    return content && !content->Icon().empty() ? &content->Icon() : nullptr;
}

const ProductTextDescriptor* ProductsSettings::GetProductTextDescriptor(std::string_view id) const {
    return FindById(_productTextDescriptors, id);
}

const std::string* ProductsSettings::GetProductPurchaseMessage(std::string_view id) const {
    const ProductTextDescriptor* text = GetProductTextDescriptor(id);
    // Unlike the icon getters, this returns an empty message as a pointer to an empty string, not
    // as null.
    return text ? &text->PurchaseMessage() : nullptr;
}

const BlueprintContentDescriptor* ProductsSettings::GetBlueprintContentDescriptor(std::string_view id) const {
    return FindById(_designer._blueprintContentDescriptors, id);
}

const std::string* ProductsSettings::GetBlueprintIcon(std::string_view id) const {
    const BlueprintContentDescriptor* content = GetBlueprintContentDescriptor(id);
    return content && !content->Icon().empty() ? &content->Icon() : nullptr;
}

const ResourceSet& ProductsSettings::GetBlueprintPrice(int index) const {
    if (_blueprintPrices.empty()) {
        // The remote configuration can empty the list; no blueprint price is better than a crash.
        static const ResourceSet kNoPrice(ResourceType::None, 0);
        Debug::LogError("There are no blueprint prices.");
        return kNoPrice;
    }
    const int last = static_cast<int>(_blueprintPrices.size()) - 1;
    // With 3 prices, index 7 gives entry 2 and index -1 gives entry 0. The empty case has to be
    // handled first, since last would be -1.
    return _blueprintPrices[static_cast<std::size_t>(lark::Clamp(index, 0, last))];
}

const ResourceSet& ProductsSettings::GetBlueprintCraftPrice(std::string_view id) const {
    // Only the first entry with this id is considered; if it has no price, the default is used
    // even when a later duplicate has one.
    if (const BlieprintEconomyDescriptor* entry = FindById(_blueprintCraftPrices, id))
        if (entry->Price()) return *entry->Price();
    // Created once and kept apart from the index, so ClearPriceDescriptorsIndex leaves the
    // returned reference valid. Assigning to this object or moving from it ends its life.
    if (!_cache.defaultCraftPrice)
        _cache.defaultCraftPrice.emplace(ResourceType::Gold, DefaultCraftPriceCount);
    return *_cache.defaultCraftPrice;
}

// ---- ProductsSettings: the price index ----

const ProductsSettings::PriceIndex& ProductsSettings::ProductPriceDescriptorsIndex() const {
    return Index();
}

ProductsSettings::PriceIndex& ProductsSettings::Index() const {
    if (!_cache.index) BuildPriceIndex();
    return *_cache.index;
}

void ProductsSettings::BuildPriceIndex() const {
    const auto& pages = _designer._productPriceDescriptorsPages;
    std::size_t capacity = 0;
    for (const PriceDescriptorsPage& page : pages) capacity += page.PriceDescriptors().size();
    // Stamped on each build only. Adding, removing or clearing entries leaves the old time in
    // place until the next build.
    _cache.fingerprint = DeviceClock::UtcNow().ToUnixTimeSeconds();

    // The fast build: every id is expected once and not empty.
    PriceIndex index;
    // Filled as a local and moved into the cache at the end, so an exception midway leaves no
    // half-built index behind.
    index.reserve(capacity);
    bool clean = true;
    for (const PriceDescriptorsPage& page : pages) {
        for (const ProductEconomyDescriptor& descriptor : page.PriceDescriptors()) {
            // The record points at the elements inside the pages, not at copies, hence the loops
            // by reference. A failed emplace means the id is already present.
            if (descriptor.Id().empty() ||
                !index.emplace(descriptor.Id(), ProductPriceDescriptorsRecord{&descriptor, &page}).second) {
                clean = false;
                break;
            }
        }
        // The break above leaves only the inner loop; this one stops the remaining pages too, as
        // the partial result is thrown away.
        if (!clean) break;
    }

    if (!clean) {
        // The safe build: the first occurrence of an id wins, by page order and then by position.
        index.clear();
        index.reserve(capacity);
        int skipped = 0;
        for (const PriceDescriptorsPage& page : pages)
            for (const ProductEconomyDescriptor& descriptor : page.PriceDescriptors()) {
                // With pages [x, empty, y] and [x, z], the fast build stops at the empty id. This
                // pass then keeps x from the first page, y and z, and counts 2 skipped.
                if (descriptor.Id().empty() || index.contains(descriptor.Id())) {
                    ++skipped;
                    continue;
                }
                index.emplace(descriptor.Id(), ProductPriceDescriptorsRecord{&descriptor, &page});
            }
        if (skipped > 0)
            Debug::LogError("Failed to create ProductEconomyDescriptor index due to " +
                            std::to_string(skipped) +
                            " errors. Select menu 'Tools/Remove Empty Prices And Duplicates' to fix it.");
    }
    // Stored even when entries were skipped, so lookups work on the remaining ids and the error is
    // logged once per build, not once per lookup.
    _cache.index = std::move(index);
}

void ProductsSettings::AddPriceDescriptorToIndex(const ProductEconomyDescriptor& descriptor,
                                                 const PriceDescriptorsPage& page) {
    // Index() builds a missing index first. A descriptor already on a page at that moment is then
    // indexed by the build, and adding it here throws.
    if (!Index().emplace(descriptor.Id(), ProductPriceDescriptorsRecord{&descriptor, &page}).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    descriptor.Id());
}

void ProductsSettings::RemovePriceDescriptorFromIndex(const ProductEconomyDescriptor& descriptor) {
    // Erases by id alone, whichever descriptor the record points to; an absent id changes nothing.
    // The pages are untouched, so a rebuild brings back an id that is still on one.
    Index().erase(descriptor.Id());
}

void ProductsSettings::ClearPriceDescriptorsIndex() {
    _cache.index.reset();
}

void ProductsSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
    // Follows the read because the old records point into the previous pages. Pointers that
    // callers kept from earlier page lookups must be fetched again as well.
    ClearPriceDescriptorsIndex();
}

// ---- ResourceSettings ----

const ResourceSettingDescriptor* ResourceSettings::GetResourceSettingDescriptor(ResourceType type) const {
    // A linear scan in list order, so a second descriptor of the same type has no effect; a type
    // without an entry gives null, which callers must handle.
    for (const ResourceSettingDescriptor& descriptor : _resourceSettingDescriptors)
        if (descriptor.Type() == type) return &descriptor;
    return nullptr;
}

}  // namespace wf::settings
