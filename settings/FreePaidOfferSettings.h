#pragma once
// The free-or-paid offer chain (section "_freePaidOfferSettings" of GameSettings): a list of offers, each a
// row of cards taken one after another, a free card with a tap and a paid card as an in-app product.
// The graphic styles of the cards (_cardsStyles) are designer-only data of the offer screens: read from
// the settings asset, never from the JSON. A card's rewards turn into grantable products through the
// store's product kinds (IRewardProductFactory).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/serialization/Reader.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/Rewards.h"

namespace wf::storage {
class EquipmentItem;
class IRewardProduct;
}  // namespace wf::storage

namespace wf::settings {

class BackpackDescriptor;
class RewardChest;

enum class ResourceFreePaidOfferStyle : std::int32_t { Default = 0 };
WF_ENUM_NAMES(ResourceFreePaidOfferStyle, Default)

// The store's grantable products of the kinds a card's rewards give.
class IRewardProductFactory {
public:
    virtual ~IRewardProductFactory() = default;
    virtual std::shared_ptr<storage::IRewardProduct> BackpackProduct(
        const BackpackDescriptor& descriptor) = 0;
    virtual std::shared_ptr<storage::IRewardProduct> EquipmentProduct(const storage::EquipmentItem& item) = 0;
    // icon: the resource's icon in the settings, null without one.
    virtual std::shared_ptr<storage::IRewardProduct> ResourceProduct(const std::string* icon,
                                                                     ResourceType type, int amount) = 0;
    virtual std::shared_ptr<storage::IRewardProduct> ChestProduct(const RewardChest& chest,
                                                                  const std::optional<AtlasSprite>& icon) = 0;
    virtual std::shared_ptr<storage::IRewardProduct> OutfitProduct(const std::string& itemId) = 0;
};

// One card of an offer: how it is paid for (an in-app product id; blank for a free card) and what it gives.
class FreePaidCardData {
public:
    const std::string& PaymentKey() const { return _paymentKey; }
    const std::vector<storage::Rewards>& Rewards() const { return _rewards; }

    // A new list of the reward's products, made by the factory over the loaded settings' catalogues:
    // backpacks with a descriptor, equipment items (new items of the reward's id, rarity and level),
    // resources with their icon, chests of the chest catalogue with their icon, and outfits the wardrobe
    // knows, in that order; ids that name nothing are skipped. Without settings it is logged and empty.
    static std::vector<std::shared_ptr<storage::IRewardProduct>> GetRewardProduct(
        const storage::Rewards& rewards, IRewardProductFactory& products);

private:
    std::string _paymentKey;
    std::vector<storage::Rewards> _rewards;

    WF_SERIALIZABLE(FreePaidCardData, WF_FIELD(_paymentKey), WF_FIELD(_rewards))
};

// One offer of the chain.
class FreePaidOfferEntry {
public:
    class CardsSettings {
    public:
        const std::vector<FreePaidCardData>& CardsContent() const { return _cardsContent; }

    private:
        std::vector<FreePaidCardData> _cardsContent;

        WF_SERIALIZABLE(CardsSettings, WF_FIELD(_cardsContent))
    };

    const std::string& OfferId() const { return _offerId; }
    // The mission that must be completed before the offer starts.
    const std::string& MissionLock() const { return _missionLock; }
    // Once this mission is completed the offer is no longer chosen as a first offer.
    const std::string& MissionExpiration() const { return _missionExpiration; }
    float AutoOpenCooldownMinutes() const { return _autoOpenCooldownMinutes; }
    int DurationMinutes() const { return _durationMinutes; }
    const std::string& TitleKey() const { return _titleKey; }
    const std::string& WidgetTitleKey() const { return _widgetTitleKey; }
    const std::string& WidgetBottomTitleKey() const { return _widgetBottomTitleKey; }
    ResourceFreePaidOfferStyle UIScheme() const { return _uiScheme; }
    const std::string& CardsColorStyle() const { return _cardsColorStyle; }
    int MaxCardsVisible() const { return _maxCardsVisible; }
    Vector2 CardSize() const { return _cardSize; }
    Vector2 Spacing() const { return _cardsSpacing; }
    const CardsSettings& OfferProducts() const { return _offerProducts; }
    const std::vector<FreePaidCardData>& Cards() const { return _offerProducts.CardsContent(); }

private:
    std::string _offerId = "free_paid_offer";
    std::string _missionLock;
    std::string _missionExpiration;
    float _autoOpenCooldownMinutes = 5;
    int _durationMinutes = 2880;
    std::string _titleKey = "free_paid_header_key";
    std::string _widgetTitleKey = "free_paid_widget_header_key";
    std::string _widgetBottomTitleKey = "free_paid_widget_header2_key";
    ResourceFreePaidOfferStyle _uiScheme = ResourceFreePaidOfferStyle::Default;
    std::string _cardsColorStyle = "Default";
    int _maxCardsVisible = 3;
    Vector2 _cardSize{850, 410};
    Vector2 _cardsSpacing{12, 12};
    CardsSettings _offerProducts;

    WF_SERIALIZABLE(FreePaidOfferEntry, WF_FIELD(_offerId), WF_FIELD(_missionLock),
                    WF_FIELD(_missionExpiration), WF_FIELD(_autoOpenCooldownMinutes),
                    WF_FIELD(_durationMinutes), WF_FIELD(_titleKey), WF_FIELD(_widgetTitleKey),
                    WF_FIELD(_widgetBottomTitleKey), WF_FIELD(_uiScheme), WF_FIELD(_cardsColorStyle),
                    WF_FIELD(_maxCardsVisible), WF_FIELD(_cardSize), WF_FIELD(_cardsSpacing),
                    WF_FIELD(_offerProducts))
};

// One colour preset of the cards, by name.
class CardColorPreset {
public:
    const std::string& PresetName() const { return _presetName; }
    const SettingsColor32& Top() const { return _top; }
    const SettingsColor32& LightTop() const { return _lightTop; }
    const SettingsColor32& Darker() const { return _darker; }
    const SettingsColor32& Triangles() const { return _triangles; }
    // The image asset that replaces the triangle background; empty for none.
    const std::string& TriangleBackgroundOverride() const { return _triangleBackgroundOverride; }
    const SettingsColor32& ItemBackgroundColor() const { return _itemBackgroundColor; }
    const SettingsColor32& ItemTintColor() const { return _itemTintColor; }

private:
    std::string _presetName;
    SettingsColor32 _top;
    SettingsColor32 _lightTop;
    SettingsColor32 _darker;
    SettingsColor32 _triangles;
    std::string _triangleBackgroundOverride;
    SettingsColor32 _itemBackgroundColor;
    SettingsColor32 _itemTintColor;

    WF_SERIALIZABLE(CardColorPreset, WF_FIELD(_presetName), WF_FIELD(_top), WF_FIELD(_lightTop),
                    WF_FIELD(_darker), WF_FIELD(_triangles), WF_FIELD(_triangleBackgroundOverride),
                    WF_FIELD(_itemBackgroundColor), WF_FIELD(_itemTintColor))
};

// One graphic style of an offer's screen and cards, by name (an offer names its style in _cardsColorStyle).
class FreePaidOfferGraphicsStyle {
public:
    const std::string& StyleName() const { return _styleName; }
    const std::string& ArrowIcon() const { return _arrowIcon; }
    const SettingsColor32& TopHeaderColor() const { return _topColor; }
    const SettingsColor32& MidHeaderColor() const { return _midColor; }
    const SettingsColor32& BottomHeaderColor() const { return _bottomColor; }
    const std::string& WidgetIcon() const { return _widgetIcon; }
    const std::vector<CardColorPreset>& CardsColorPresets() const { return _cardsColorPresets; }
    float RewardItemSpacing() const { return _rewardItemsSpacing; }

private:
    std::string _styleName;
    std::string _arrowIcon;
    SettingsColor32 _topColor;
    SettingsColor32 _midColor;
    SettingsColor32 _bottomColor;
    std::string _widgetIcon;
    std::vector<CardColorPreset> _cardsColorPresets;
    float _rewardItemsSpacing = 38.0f;

    WF_SERIALIZABLE(FreePaidOfferGraphicsStyle, WF_FIELD(_styleName), WF_FIELD(_arrowIcon),
                    WF_FIELD(_topColor), WF_FIELD(_midColor), WF_FIELD(_bottomColor), WF_FIELD(_widgetIcon),
                    WF_FIELD(_cardsColorPresets), WF_FIELD(_rewardItemsSpacing))
};

// The graphic styles of the free-or-paid offers.
class CardsStyleCollection {
public:
    const std::vector<FreePaidOfferGraphicsStyle>& GraphicsStylePresets() const {
        return _offerGraphicsStyle;
    }
    // The first style of that name, or null.
    const FreePaidOfferGraphicsStyle* Find(std::string_view tag) const;

private:
    std::vector<FreePaidOfferGraphicsStyle> _offerGraphicsStyle;

    WF_SERIALIZABLE(CardsStyleCollection, WF_FIELD(_offerGraphicsStyle))
};

class FreePaidOfferSettingsData {
public:
    WF_DECLARE_SPECIAL_MEMBERS(FreePaidOfferSettingsData);

    using CardData = FreePaidCardData;

    bool IsEnabled() const { return _isEnabled; }
    // Minutes between the end of one offer and the start of the next.
    float OfferCooldownMinutes() const { return _offerCooldownMinutes; }
    const std::string& TimeLeftOfferKey() const { return _timeLeftOfferKey; }
    const std::vector<FreePaidOfferEntry>& Offers() const { return _offers; }

    // The first offer with exactly that id, or null.
    const FreePaidOfferEntry* FindOfferSettings(std::string_view id) const;

    // The graphic styles; null when the settings asset gives none.
    const CardsStyleCollection* CardsStyles() const {
        return _designer._cardsStyles ? &*_designer._cardsStyles : nullptr;
    }
    // The style named by an offer's _cardsColorStyle, or null (also without styles).
    const FreePaidOfferGraphicsStyle* CardsColors(std::string_view cardsColorStyle) const;

    // The designer-only members (the graphic styles), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::optional<CardsStyleCollection> _cardsStyles;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_cardsStyles))
    };
    DesignerFields _designer;

    bool _isEnabled = true;
    float _offerCooldownMinutes = 30.0f;
    std::string _timeLeftOfferKey = "free_paid_time_format_key";
    std::vector<FreePaidOfferEntry> _offers;

    WF_SERIALIZABLE_OUT_OF_LINE(FreePaidOfferSettingsData)
};

}  // namespace wf::settings
