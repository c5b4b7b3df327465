#pragma once
// How resources are shown (section "_resourceViewSettings" of GameSettings: icons by type and by stack
// size, name keys, blueprint icons, the level header's counter count) and how the game helps a player who
// lacks a resource (section "_resourceHintSettings": the gem offer, the search buttons, which resources
// each kind of place offers).
//
// Icons are asset keys in this build: a lookup that finds an image returns its key, and "none" is a null
// pointer (an empty key counts as no image). Apart from its two sizes the view section is designer-only:
// its lists are not JSON members, so the remote configuration never reaches them; the designer load fills
// them with ReadDesignerFields from the section's object of the settings asset.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// The kind of a blueprint's icon.
enum class IconType : std::int32_t {
    None = 0,
    Blueprint = 1,
    ArtifactBlueprint = 2,
    QuestBlueprint = 3,
    FarmerHouseBlueprint = 4,
};
WF_ENUM_NAMES(IconType, None, Blueprint, ArtifactBlueprint, QuestBlueprint, FarmerHouseBlueprint)

// The kind of place the resources hint screen points to (the screen's HintType).
enum class ResourcesHintType : std::int32_t {
    None = 0,
    Store = 1,
    Factory = 2,
    Ship = 3,
    TradeShip = 4,
    Dungeons = 5,
    Lighthouse = 6,
    HuntPlace = 7,
    Market = 8,
    UnderLevelPortal = 9,
    FishingPlace = 10,
    Emitter = 11,
    Mine = 12,
    ResourceExchanger = 13,
    LevelPortal = 14,
    Hole = 15,
    MiniGame = 16,
    GemsExchanger = 17,
};
WF_ENUM_NAMES(ResourcesHintType, None, Store, Factory, Ship, TradeShip, Dungeons, Lighthouse, HuntPlace,
              Market, UnderLevelPortal, FishingPlace, Emitter, Mine, ResourceExchanger, LevelPortal, Hole,
              MiniGame, GemsExchanger)

// A byte colour in the designer data: {"r": 0..255, "g": …, "b": …, "a": …}; a missing channel is 0.
struct Color32Converter {
    static void Write(ser::Writer& writer, const Color32& value);
    static void Read(const ser::Reader& reader, Color32& value);
};

// The plain icon of a resource.
class ResourceIcon {
public:
    settings::ResourceType Type() const { return _type; }
    const std::string& Sprite() const { return _sprite; }

    void Dev_SetType(settings::ResourceType type) { _type = type; }
    void Dev_SetSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    settings::ResourceType _type = settings::ResourceType::None;
    std::string _sprite;

    WF_SERIALIZABLE(ResourceIcon, WF_FIELD(_type), WF_FIELD(_sprite))
};

// The localization keys of a resource's name and of the message shown when it is found the first time.
class ResourceDescription {
public:
    settings::ResourceType Type() const { return _type; }
    const std::string& NameKey() const { return _nameKey; }
    const std::string& FirstTimeFoundInfoKey() const { return _firstTimeFoundInfoKey; }

private:
    settings::ResourceType _type = settings::ResourceType::None;
    std::string _nameKey;
    std::string _firstTimeFoundInfoKey;

    WF_SERIALIZABLE(ResourceDescription, WF_FIELD(_type), WF_FIELD(_nameKey),
                    WF_FIELD(_firstTimeFoundInfoKey))
};

// One image of a resource's stack icons and the amount it starts above.
struct StackInfo {
    std::string sprite;
    int maxStackSize = 0;

    WF_SERIALIZABLE(StackInfo, WF_FIELD(sprite), WF_FIELD(maxStackSize))
};

// The icons of a resource by the amount shown.
class ResourceStackIcon {
public:
    settings::ResourceType Type() const { return _type; }
    const std::vector<StackInfo>& StackInfos() const { return _stackInfos; }

    // The image for the amount: none without entries; the only entry's image whatever the amount; else
    // the last entry (walking back from the end) whose maxStackSize is below the amount, or none.
    const std::string* GetIcon(int stackSize) const;

private:
    settings::ResourceType _type = settings::ResourceType::None;
    std::vector<StackInfo> _stackInfos;

    WF_SERIALIZABLE(ResourceStackIcon, WF_FIELD(_type), WF_FIELD(_stackInfos))
};

// The image and background colour of one kind of blueprint icon.
class BlueprintIcon {
public:
    IconType Type() const { return _type; }
    const std::string& Sprite() const { return _sprite; }
    // The background as floats of 0 to 1 (byte / 255).
    Color Background() const { return Color(_background); }
    Color32 BackgroundBytes() const { return _background; }

    void Dev_SetType(IconType type) { _type = type; }
    void Dev_SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // Each channel clamped to 0..1, times 255, rounded (halves to even).
    void Dev_SetBackground(Color colour) { _background = Color32(colour); }

private:
    IconType _type = IconType::None;
    std::string _sprite;
    Color32 _background;

    WF_SERIALIZABLE(BlueprintIcon, WF_FIELD(_type), WF_FIELD(_sprite),
                    WF_FIELD(_background, ser::Converter<Color32Converter>()))
};

class ResourceViewSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceViewSettings);

    // Resource counters the level header shows before its list scrolls.
    int PreferredResourceScrollSize() const { return _preferredResourceScrollSize; }
    // Kept in the data; no game rule reads it.
    int MaxResourceScrollSize() const { return _maxResourceScrollSize; }
    const std::vector<BlueprintIcon>& BlueprintIcons() const { return _designer._blueprintIcons; }
    const std::vector<ResourceIcon>& ResourceIcons() const { return _designer._resourceIcons; }
    const std::vector<ResourceDescription>& ResourceDescriptions() const {
        return _designer._resourceDescriptions;
    }
    const std::vector<ResourceStackIcon>& ResourceStackIcons() const { return _designer._resourceStackIcons; }

    // ---- lookups (first match in list order) ----

    // The resource's icon; none, with the error "Missing ResourceIcon for resource '{0}'." logged, when
    // the type has no icon record.
    const std::string* GetResourceIcon(settings::ResourceType type) const;
    // The stack record's pick for the amount when the type has a stack record (none stays none);
    // otherwise the plain icon, with its error when that is missing too.
    const std::string* GetResourceStackIcon(settings::ResourceType type, int stackSize) const;
    // The record of that kind, else the Blueprint record, else none.
    const BlueprintIcon* GetBlueprintIcon(IconType type) const;
    const ResourceDescription* GetResourceDescription(settings::ResourceType type) const;
    // The description's key, or none without a description.
    const std::string* GetResourceNameKey(settings::ResourceType type) const;
    const std::string* GetResourceFirstTimeFoundInfoKey(settings::ResourceType type) const;

    // ---- designers' editor ----
    std::vector<ResourceIcon>& Dev_GetResourceIcons() { return _designer._resourceIcons; }
    std::vector<BlueprintIcon>& Dev_GetBlueprintIcons() { return _designer._blueprintIcons; }

    // The designer-only members, from the section's object of the settings asset (other keys skipped).
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<BlueprintIcon> _blueprintIcons;
        std::vector<ResourceIcon> _resourceIcons;
        std::vector<ResourceDescription> _resourceDescriptions;
        std::vector<ResourceStackIcon> _resourceStackIcons;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_blueprintIcons), WF_FIELD(_resourceIcons),
                        WF_FIELD(_resourceDescriptions), WF_FIELD(_resourceStackIcons))
    };

    int _preferredResourceScrollSize = 9;
    int _maxResourceScrollSize = 25;
    DesignerFields _designer;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceViewSettings)
};

// What the hint rules read of the player's progress: the save (GameSaveData) answers both.
class IResourceHintProgress {
public:
    virtual ~IResourceHintProgress() = default;
    // The save holds the mission's record and it is marked completed.
    virtual bool IsMissionCompleted(std::string_view missionId) const = 0;
    // The save records a successful purchase of the product.
    virtual bool HasSuccessfulIAP(std::string_view productId) const = 0;
};

class ResourceHintSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceHintSettings);

    enum class SearchResourceButtonType : std::int32_t { Building = 0, Floor = 1 };
    WF_ENUM_NAMES_IN_CLASS(SearchResourceButtonType, Building, Floor)

    // Which resources one kind of place offers.
    class ResourceLocationHint {
    public:
        ResourcesHintType Location() const { return location; }
        const std::vector<settings::ResourceType>& Resources() const { return _resources; }

    private:
        ResourcesHintType location = ResourcesHintType::None;
        std::vector<settings::ResourceType> _resources;

        WF_SERIALIZABLE(ResourceLocationHint, WF_FIELD(location), WF_FIELD(_resources))
    };

    // When one kind of search button shows.
    class SearchButtonSettings {
    public:
        SearchResourceButtonType Type() const { return _type; }
        bool IsShowSearchResourcesButtonEnabled() const { return _isShowSearchResourcesButtonEnabled; }
        const std::string& RequiredMissionToShowSearchResourcesButton() const {
            return _requiredMissionToShowSearchResourcesButton;
        }
        // World units.
        float SearchButtonShowDistance() const { return _searchButtonShowDistance; }

    private:
        SearchResourceButtonType _type = SearchResourceButtonType::Building;
        bool _isShowSearchResourcesButtonEnabled = false;
        std::string _requiredMissionToShowSearchResourcesButton;
        float _searchButtonShowDistance = 0.0f;

        WF_SERIALIZABLE(SearchButtonSettings, WF_FIELD(_type), WF_FIELD(_isShowSearchResourcesButtonEnabled),
                        WF_FIELD(_requiredMissionToShowSearchResourcesButton),
                        WF_FIELD(_searchButtonShowDistance))
    };

    bool IsBuyResourcesForGemsEnabled() const { return _isBuyResourcesForGemsEnabled; }
    const std::string& RequiredMissionToBuyResourcesForGems() const {
        return _requiredMissionToBuyResourcesForGems;
    }
    // The highest gem price offered while the limit applies; 0 switches the limit off.
    int GemsPriceLimit() const { return _gemsPriceLimit; }
    const std::vector<std::string>& RequiredIAPsToIgnoreGemsPriceLimit() const {
        return _requiredIAPsToIgnoreGemsPriceLimit;
    }
    const std::vector<settings::ResourceType>& SearchResourceIgnoreList() const {
        return _searchResourceIgnoreList;
    }
    const std::vector<ResourceLocationHint>& ResourceLocationHints() const { return _resourceLocationHints; }
    // Resources never offered for gems.
    const std::vector<settings::ResourceType>& NotBoughtForGoldResources() const {
        return _notBoughtForGoldResources;
    }
    // (SearchButtonSettings names the record type.)
    const std::vector<SearchButtonSettings>& SearchButtonSettingsList() const {
        return _searchButtonSettings;
    }

    // The required mission is completed and the gem offer is switched on.
    bool IsBuyResourcesForGemsAvailable(const IResourceHintProgress& save) const;
    // False with a limit of 0 or once any listed product was bought (tried in list order); else true.
    bool IsGemsLimitForBuyResourcesRequired(const IResourceHintProgress& save) const;
    // False without a record of that kind; else its required mission is completed and its flag is on.
    bool IsShowSearchResourcesButtonAvailable(const IResourceHintProgress& save,
                                              SearchResourceButtonType type) const;
    // The distance of the first record of that kind; 0 without one.
    float GetSearchButtonShowDistance(SearchResourceButtonType type) const;
    // The first hint of that location holds the resource; false without a hint for the location.
    bool IsResourceShouldBeOnLocation(ResourcesHintType location, settings::ResourceType resource) const;

private:
    const SearchButtonSettings* FindSearchButton(SearchResourceButtonType type) const;

    bool _isBuyResourcesForGemsEnabled = false;
    std::string _requiredMissionToBuyResourcesForGems;
    int _gemsPriceLimit = 1000;
    std::vector<std::string> _requiredIAPsToIgnoreGemsPriceLimit;
    std::vector<settings::ResourceType> _searchResourceIgnoreList;
    std::vector<ResourceLocationHint> _resourceLocationHints;
    std::vector<settings::ResourceType> _notBoughtForGoldResources;
    std::vector<SearchButtonSettings> _searchButtonSettings;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceHintSettings)
};

}  // namespace wf::settings
