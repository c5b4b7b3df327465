#pragma once
// The player's home (section "_homeSettings" of GameSettings): the rooms and the home level at which each
// opens, the room sizes, the default and locked coverings, the catalogue of home parts with the editor tab
// that lists each and its price, the home shop's places and rotation time, the parts that drop per island
// kind, the price of each home upgrade and the ids of the home tutorials.
//
// Nothing is cached: prices are multiplied by the store's global sale factor at every read (the callers
// pass it, GameSettings forwards its own) and lists are scanned at every lookup, so a remote
// configuration takes effect at once. The part catalogue and the upgrade pictures are designer data only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/serialization/Reader.h"
#include "settings/LevelSettings.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// The base of the two home part descriptors: the part's id.
class BaseHomePartDescriptor {
public:
    const std::string& Id() const { return _id; }

protected:
    std::string _id;

    WF_SERIALIZABLE(BaseHomePartDescriptor, WF_FIELD(_id))
};

// What a home part is.
class HomePartContentDescriptor : public BaseHomePartDescriptor {
public:
    // The tag that marks a wall covering.
    static constexpr std::string_view WallTag = "Wall";

    // A new descriptor with that id and the defaults.
    static HomePartContentDescriptor Create(std::string id);

    InteriorObjectType ObjectType() const { return _objectType; }
    HomeScreenType ScreenType() const { return _screenType; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // A part tagged "Wall" or listed on the Wall tab becomes a Wall object; others keep their class.
    void AssignWallType();

private:
    InteriorObjectType _objectType = InteriorObjectType::BigFurniture;
    HomeScreenType _screenType = HomeScreenType::Interior;
    std::string _tag;

    WF_SERIALIZABLE_DERIVED(HomePartContentDescriptor, BaseHomePartDescriptor, WF_FIELD(_objectType),
                            WF_FIELD(_screenType), WF_FIELD(_tag))
};

// What a home part costs.
class HomePartEconomyDescriptor : public BaseHomePartDescriptor {
public:
    static HomePartEconomyDescriptor Create(std::string id, int price = 0);

    // The designer price before the sale.
    int BasePrice() const { return _price; }
    // The price times the global sale factor, truncated toward zero.
    int Price(float saleFactor) const;

private:
    int _price = 0;

    WF_SERIALIZABLE_DERIVED(HomePartEconomyDescriptor, BaseHomePartDescriptor, WF_FIELD(_price))
};

// A room and the home level at which it opens.
class HomeRoomDescriptor {
public:
    static constexpr std::string_view TitleProp = "_type";

    HomeRoomType Type() const { return _type; }
    int RequiredLevel() const { return _requiredLevel; }

private:
    HomeRoomType _type = HomeRoomType::DefaultRoom;
    int _requiredLevel = 0;

    WF_SERIALIZABLE(HomeRoomDescriptor, WF_FIELD(_type), WF_FIELD(_requiredLevel))
};

// A place of the home shop and the size classes it may present.
class HomeShopPlaceDescriptor {
public:
    const std::string& Id() const { return _id; }
    const std::vector<InteriorObjectType>& ObjectTypes() const { return _objectTypes; }

private:
    std::string _id;
    std::vector<InteriorObjectType> _objectTypes;

    WF_SERIALIZABLE(HomeShopPlaceDescriptor, WF_FIELD(_id), WF_FIELD(_objectTypes))
};

// The home parts that drop for one island kind, in order.
class HomePartLevelDropDescriptor {
public:
    static constexpr std::string_view TitleProp = "_islandMapType";

    settings::IslandMapType IslandMapType() const { return _islandMapType; }
    const std::vector<std::string>& ObjectIds() const { return _objectIds; }

private:
    settings::IslandMapType _islandMapType = settings::IslandMapType::Wood;
    std::vector<std::string> _objectIds;

    WF_SERIALIZABLE(HomePartLevelDropDescriptor, WF_FIELD(_islandMapType), WF_FIELD(_objectIds))
};

// Picture, name and effect of one home upgrade (designer data only; the image is an asset key).
class HomeUpgradeVisualContainer {
public:
    static constexpr std::string_view TitleProp = "_image";

    const std::string& Image() const { return _image; }
    const std::string& NameKey() const { return _nameKey; }
    // The upgrade opens a room.
    bool UpRoom() const { return _upRoom; }
    // The upgrade enlarges the rooms.
    bool UpSize() const { return _upSize; }

private:
    std::string _image;
    std::string _nameKey;
    bool _upRoom = false;
    bool _upSize = false;

    WF_SERIALIZABLE(HomeUpgradeVisualContainer, WF_FIELD(_image), WF_FIELD(_nameKey), WF_FIELD(_upRoom),
                    WF_FIELD(_upSize))
};

class HomeSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(HomeSettings);

    // The error logged for an id of the shop's first parts without a catalogue entry (the id follows).
    static constexpr std::string_view MissingPartMessage = "Can't find home part with id ";

    bool UseHome() const { return _useHome; }
    const std::string& LockedRoomFloor() const { return _lockedRoomFloor; }
    const std::string& LockedRoomWalls() const { return _lockedRoomWalls; }
    const std::string& DefaultRoomFloor() const { return _defaultRoomFloor; }
    const std::string& DefaultRoomWalls() const { return _defaultRoomWalls; }
    Vector3Int DefaultRoomSize() const { return _defaultRoomSize; }
    Vector3Int IncreasedRoomSize() const { return _increasedRoomSize; }
    const std::vector<HomePartContentDescriptor>& HomePartContentDescriptors() const {
        return _designer._homePartContentDescriptors;
    }
    const std::vector<HomePartEconomyDescriptor>& HomePartEconomyDescriptors() const {
        return _homePartEconomyDescriptors;
    }
    const std::vector<HomeRoomDescriptor>& RoomDescriptors() const { return _roomDescriptors; }
    const std::vector<HomeShopPlaceDescriptor>& HomeShopPlaces() const { return _homeShopPlaces; }
    // Seconds a shop place presents one part.
    float HomeShopPresentationTime() const { return _homeShopPresentationTime; }
    float HomeDesignCameraDistance() const { return _homeDesignCameraDistance; }
    // Parts every player owns.
    const std::vector<std::string>& PrepurchasedHomeParts() const { return _prepurchasedHomeParts; }
    // The ids the shop presents first, in order.
    const std::vector<std::string>& FirstHomePartsForShop() const { return _firstHomePartsForShop; }
    const std::vector<int>& HomeUpgradePrices() const { return _homeUpgradePrices; }
    const std::vector<HomePartLevelDropDescriptor>& HomePartLevelDropDescriptors() const {
        return _homePartLevelDropDescriptors;
    }
    int MaxPriceForHomePartsForDropInHomeAndShop() const { return _maxPriceForHomePartsForDropInHomeAndShop; }
    const std::string& FirstTutorialHomeProductPurchaseId() const {
        return _firstTutorialHomeProductPurchaseId;
    }
    const std::string& FirstPurchaseTutorialHomeProductPurchaseId() const {
        return _firstPurchaseTutorialHomeProductPurchaseId;
    }
    // How many times the home progress bar may open the upgrade screen by itself, counted from 0.
    int UpgradeHomeTutorialCount() const { return _upgradeHomeTutorialCount; }
    // Indexed by home level.
    const std::vector<HomeUpgradeVisualContainer>& HomeUpgradeVisualContainers() const {
        return _designer._homeUpgradeVisualContainers;
    }

    // ---- lookups ----
    const HomePartContentDescriptor* GetHomePartContentDescriptor(std::string_view id) const;
    std::vector<HomePartContentDescriptor> GetHomePartContentDescriptors(HomeScreenType screenType) const;
    // The catalogue entries of the shop's first parts in their order; each id without one is logged.
    std::vector<HomePartContentDescriptor> GetFirstHomePartsForShop() const;
    const HomePartEconomyDescriptor* GetHomePartEconomyDescriptor(std::string_view id) const;
    // The ids of the parts whose sale price is below the drop limit, in list order.
    std::vector<std::string> GetHomePartsForDropInHomeAndShop(float saleFactor) const;
    bool IsHomePartForDrop(std::string_view id) const;
    const HomeShopPlaceDescriptor* GetHomeShopPlaceDescriptor(std::string_view id) const;
    const HomeRoomDescriptor* GetHomeRoomDescriptor(HomeRoomType type) const;
    // The room opens at or below the home level; false for a room without a descriptor.
    bool IsRoomAwailable(HomeRoomType type, int homeLevel) const;
    // The room opens with the next home level; false for a room without a descriptor.
    bool IsRoomForPurchase(HomeRoomType type, int homeLevel) const;
    // The enlarged size once the home level is past the room's required level, else the default size.
    Vector3Int GetRoomSize(HomeRoomType type, int homeLevel) const;
    // The upgrade price from the current level at the sale; -1 for a negative level or one past the table.
    int GetHomeUpgradePrice(int currentLevel, float saleFactor) const;

    // The part catalogue and the upgrade pictures, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<HomePartContentDescriptor> _homePartContentDescriptors;
        std::vector<HomeUpgradeVisualContainer> _homeUpgradeVisualContainers;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_homePartContentDescriptors),
                        WF_FIELD(_homeUpgradeVisualContainers))
    };

    bool _useHome = true;
    std::string _lockedRoomFloor;
    std::string _lockedRoomWalls;
    std::string _defaultRoomFloor;
    std::string _defaultRoomWalls;
    Vector3Int _defaultRoomSize{6, 4, 6};
    Vector3Int _increasedRoomSize{10, 4, 10};
    std::vector<HomePartEconomyDescriptor> _homePartEconomyDescriptors;
    std::vector<HomeRoomDescriptor> _roomDescriptors;
    std::vector<HomeShopPlaceDescriptor> _homeShopPlaces;
    float _homeShopPresentationTime = 14400.0f;
    float _homeDesignCameraDistance = 15.0f;
    std::vector<std::string> _prepurchasedHomeParts;
    std::vector<std::string> _firstHomePartsForShop;
    std::vector<int> _homeUpgradePrices;
    std::vector<HomePartLevelDropDescriptor> _homePartLevelDropDescriptors;
    int _maxPriceForHomePartsForDropInHomeAndShop = 2499;
    std::string _firstTutorialHomeProductPurchaseId = "Vintage_Carpet_Round";
    std::string _firstPurchaseTutorialHomeProductPurchaseId = "Tropical_Bed_Brown";
    int _upgradeHomeTutorialCount = 2;
    DesignerFields _designer;

    WF_SERIALIZABLE_OUT_OF_LINE(HomeSettings)
};

}  // namespace wf::settings
