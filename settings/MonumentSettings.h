#pragma once
// The monuments the player assembles from fossils (section "_monumentSettings" of GameSettings): each
// has a blueprint crafted from fossils and a price, further levels with their own fossils and prices,
// one stat boost per level, a drop weight that decides whose fossils drop from fossil holes, and a
// mission that must be completed before it takes part. The descriptors carry the purchases themselves.
// Also the stat boost record shared by monuments, products and equipment, with its texts.
//
// What the purchases read and change of the player's progress comes in as an IMonumentProgress (the
// save's side); shortfalls go to the not-enough flow (NotEnough), the craft to the gameplay event log
// (GameEventLog), durations are measured on the game's trusted clock. Images are asset keys.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/Boost.h"
#include "settings/MissionTypes.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class ISaveServices;
}

namespace wf::settings {

class InventorySettings;

enum class MonumentType : std::int32_t {
    None = -1,
    SwordInStone = 0,
    Healing = 1,
    StoneMining = 2,
    Fruit = 3,
    VegetablesBonus = 4,
    Tavern = 5,
    IronMining = 6,
    MilitaryTent = 7,
    Timber = 8,
    FishingTower = 9,
    StatueOfWar = 10,
    WizardTower = 11,
    DiamondMinig = 12,
    Colossus = 13,
    DinosaurSkeleton = 14,
    Elemental = 15,
    MusicalKey = 16,
    Sacred = 17,
    StatueOfTime = 18,
    Totem = 19,
    TriumphalColumn = 20,
    Diving = 21,
    Fir = 22,
    Octo = 23,
    Chicken = 24,
    Sheep = 25,
    Corn = 26,
    Fishing = 27,
    RedDragon = 28,
    Bamboo = 29,
    BattleAxe = 30,
    Water = 31,
    Archer = 32,
    Seaport = 33,
    Sun = 34,
    Cow = 35,
    SugarStatue = 36,
    CoffeeStatue = 37,
    PaintStatue = 38,
    Count = 39,
};
WF_ENUM_NAMES(MonumentType, None, SwordInStone, Healing, StoneMining, Fruit, VegetablesBonus, Tavern,
              IronMining, MilitaryTent, Timber, FishingTower, StatueOfWar, WizardTower, DiamondMinig,
              Colossus, DinosaurSkeleton, Elemental, MusicalKey, Sacred, StatueOfTime, Totem, TriumphalColumn,
              Diving, Fir, Octo, Chicken, Sheep, Corn, Fishing, RedDragon, Bamboo, BattleAxe, Water, Archer,
              Seaport, Sun, Cow, SugarStatue, CoffeeStatue, PaintStatue, Count)

class MonumentDescriptor;

// What a monument's reads and purchases see and change of the player's progress: the save's storages,
// missions, blueprints, used fossils, monument levels and times, and product boosts.
class IMonumentProgress {
public:
    virtual ~IMonumentProgress() = default;
    virtual int GetResource(const std::string& storageId, ResourceType type) = 0;
    // Removes at most what the storage holds and reports the placement to analytics.
    virtual void RemoveResource(const std::string& storageId, ResourceType type, int count,
                                const std::string& placement) = 0;
    virtual bool IsMissionCompleted(const std::string& missionId) const = 0;
    // Once per id: the blueprint counts as bought.
    virtual void PurchaseBlueprintProduct(const std::string& id) = 0;
    // Appends to the save's list of consumed fossils.
    virtual void AddUsedFossil(ResourceType type) = 0;
    // The monument's level; the first read makes its record, at 1 when its blueprint is bought, else 0.
    virtual int GetUpgradeLevel(const std::string& id) = 0;
    // Raises the level by 1 (making the record first).
    virtual void Upgrade(const std::string& id) = 0;
    // Stores the trusted clock's current time as the monument's last upgrade time.
    virtual void TrackMonumentsUpgradeTime(const std::string& id) = 0;
    virtual std::optional<DateTime> GetMonumentLastUpgradeTime(const std::string& id) const = 0;
    virtual std::optional<DateTime> GetMonumentUpgradeStartAvailableTime(const std::string& id) const = 0;
    // Every monument's last upgrade time.
    virtual std::map<std::string, DateTime> MonumentsLastUpgradeTime() const = 0;
    // Raises the monument's product boost by 1.
    virtual void IncrementProductBoost(const std::string& id) = 0;
};

// A fossil kind that drops for a monument, with its weight among the monument's fossils.
class FossilData {
public:
    ResourceType FossilType() const { return _fossilType; }
    float DropWeight() const { return _dropWeight; }
    // Whether every piece the monument will ever consume of this fossil is held or already consumed: the
    // pieces held in "PlayerStorage" plus those of the levels below the monument's level reach the sum
    // over all its levels.
    bool IsAllFossilsDroped(const MonumentDescriptor& monument, IMonumentProgress& progress) const;

private:
    ResourceType _fossilType = ResourceType::Money;
    float _dropWeight = 1.0f;

    WF_SERIALIZABLE(FossilData, WF_FIELD(_fossilType), WF_FIELD(_dropWeight))
};

// One step of a monument: entry 0 is the blueprint craft, entry i the step from level i to i + 1.
class MonumentUpgradeDescriptor {
public:
    const ResourceSet& UpgradePrice() const { return _upgradePrice; }
    // Its price list holds the fossils the step consumes.
    const ProductPrice& RequiredFossils() const { return _requiredFossils; }

private:
    ResourceSet _upgradePrice;
    ProductPrice _requiredFossils;

    WF_SERIALIZABLE(MonumentUpgradeDescriptor, WF_FIELD(_upgradePrice), WF_FIELD(_requiredFossils))
};

class MonumentDescriptor {
public:
    // The analytics placement of every resource a monument purchase removes.
    static constexpr const char* Placement = "monument_blueprint_craft";
    // The storage the purchases pay from.
    static constexpr const char* PlayerStorage = "PlayerStorage";
    // The source the not-enough flow is told.
    static constexpr const char* NotEnoughSource = "Monument";

    using HintCallback = std::function<void(bool)>;

    MonumentType Type() const { return _type; }
    const std::string& Id() const { return _id; }
    const std::string& NameKey() const { return _nameKey; }
    const std::string& DescriptionKey() const { return _descriptionKey; }
    const std::string& MissionLock() const { return _missionLock; }
    float MonumentDropWeight() const { return _monumentDropWeight; }
    bool HideInMuseum() const { return _hideInMuseum; }
    const std::vector<FossilData>& FossilsToBuild() const { return _fossilsToBuild; }
    const std::vector<MonumentUpgradeDescriptor>& Upgrades() const { return _upgrades; }
    const std::string& SpecialLocation() const { return _specialLocationName; }
    const std::vector<settings::Boost>& Boosts() const { return _boosts; }
    // The stat of the first boost; None without boosts.
    StatType BoostType() const;

    // The blueprint's price (entry 0); none without upgrades.
    std::optional<ResourceSet> GetCraftPrice() const;
    // The entry at the level index clamped into the list; null without upgrades.
    const MonumentUpgradeDescriptor* GetMonumentUpgradeDescriptor(int levelIndex) const;
    // The boost at the level index clamped into the list; without boosts (logged) a boost of no stat.
    settings::Boost GetBoost(int levelIndex) const;

    // The level is at least the number of upgrades.
    bool IsMaxLevel(IMonumentProgress& progress) const;
    // Below the maximum level, "PlayerStorage" holds every fossil of the current level's step.
    bool IsEnoughParts(IMonumentProgress& progress) const;
    // The same test on the current level's step clamped into the list (also at the maximum level).
    bool IsEnoughFossilsForUpgrade(IMonumentProgress& progress) const;
    // No mission lock (blank), or the locking mission is completed.
    bool IsMonumentAvailable(const IMonumentProgress& progress) const;
    bool IsAllFossilsDroped(IMonumentProgress& progress) const;
    // Among the fossils not all dropped, one drawn by drop weight; None when there is none.
    ResourceType GetFossilForDrop(IMonumentProgress& progress) const;

    // Crafts the blueprint with entry 0: with every fossil and the price held, removes the price, then
    // the fossils (placement "monument_blueprint_craft"), records the used fossils and the blueprint,
    // raises the level by one (from 0 to 1), logs the gameplay event and reports the purchase. Otherwise
    // the not-enough flow is asked for the first missing fossil (the missing amount) or the price (its
    // full count) and nothing changes. False without upgrades or on a shortfall. The purchase is reported
    // to the services given (none: not reported).
    bool TryCraftBlueprint(IMonumentProgress& progress, HintCallback hintCallback,
                           storage::ISaveServices* services) const;
    // Raises the level with the current level's entry: price and fossils as for the craft, then the
    // upgrade is reported (with the seconds since this monument's last upgrade, since its upgrade became
    // available and since any monument's last upgrade, -1 where unrecorded), its time recorded, the level
    // raised and the product boost raised. False without upgrades, at the maximum level or on a shortfall.
    bool TryUpgrade(IMonumentProgress& progress, HintCallback hintCallback, const std::string& source,
                    storage::ISaveServices* services) const;

private:
    // Whether "PlayerStorage" holds every fossil of the step; otherwise the first one short and how many.
    struct Shortfall {
        ResourceType type;
        int missing;
    };
    std::optional<Shortfall> FindMissingFossil(const MonumentUpgradeDescriptor& step,
                                               IMonumentProgress& progress) const;
    // Removes the price, then the fossils, recording the fossils as used.
    void Pay(const MonumentUpgradeDescriptor& step, IMonumentProgress& progress) const;
    // Asks the not-enough flow for the first missing fossil, else for the price; false.
    bool ReportShortfall(const MonumentUpgradeDescriptor& step, IMonumentProgress& progress,
                         HintCallback hintCallback) const;

    MonumentType _type = MonumentType::None;
    std::string _id;
    std::string _nameKey;
    std::string _descriptionKey;
    std::string _missionLock;
    float _monumentDropWeight = 1.0f;
    bool _hideInMuseum = false;
    std::vector<FossilData> _fossilsToBuild;
    std::vector<MonumentUpgradeDescriptor> _upgrades;
    std::string _specialLocationName;
    std::vector<settings::Boost> _boosts;

    WF_SERIALIZABLE(MonumentDescriptor, WF_FIELD(_type), WF_FIELD(_id), WF_FIELD(_nameKey),
                    WF_FIELD(_descriptionKey), WF_FIELD(_missionLock), WF_FIELD(_monumentDropWeight),
                    WF_FIELD(_hideInMuseum), WF_FIELD(_fossilsToBuild), WF_FIELD(_upgrades),
                    WF_FIELD(_specialLocationName), WF_FIELD(_boosts))
};

// The icon of a monument kind (designer data only).
class ProductBoostMonumentVisual {
public:
    MonumentType Type() const { return _type; }
    const std::string& Icon() const { return _icon; }

private:
    MonumentType _type = MonumentType::None;
    std::string _icon;

    WF_SERIALIZABLE(ProductBoostMonumentVisual, WF_FIELD(_type), WF_FIELD(_icon))
};

class MonumentSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(MonumentSettings);

    const std::vector<MonumentDescriptor>& MonumentDescriptors() const { return _monumentDescriptors; }
    const std::vector<ProductBoostMonumentVisual>& ProductBoostMonumentVisuals() const {
        return _designer._productBoostMonumentVisual;
    }

    bool HasMonumentDescriptor(std::string_view id) const { return GetMonumentDescriptor(id) != nullptr; }
    // The first descriptor of that id (exact), or null.
    const MonumentDescriptor* GetMonumentDescriptor(std::string_view id) const;
    // The first descriptor of that kind, or null.
    const MonumentDescriptor* GetMonumentDescriptor(MonumentType type) const;
    const ProductBoostMonumentVisual* GetProductBoostMonumentVisual(MonumentType type) const;
    // The fossil a fossil hole drops: a monument drawn by drop weight among those available whose fossils
    // are not all dropped, then one of its fossils by weight; None when nothing can drop.
    ResourceType GetAvailableFossilForDrop(IMonumentProgress& progress) const;

    // The designer-only members (the icon records), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<ProductBoostMonumentVisual> _productBoostMonumentVisual;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_productBoostMonumentVisual))
    };

    DesignerFields _designer;
    std::vector<MonumentDescriptor> _monumentDescriptors;

    WF_SERIALIZABLE_OUT_OF_LINE(MonumentSettings)
};

}  // namespace wf::settings
