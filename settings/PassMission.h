/*
 * Holds one mission as plain serializable data: what it asks for, how it is described and whether
 * it may be drawn as free or premium. The draw checks all read the same bit set in the quality
 * field, and the defaulted equality lets two missions be compared by value.
 */
#pragma once
// A farm pass mission, on its own so that the save, which keeps the drawn missions, does not need the
// whole pass settings.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// A farm pass mission that may be drawn.
class PassMission {
public:
    // The group is a stored field of its own; nothing here derives it from the mission type or
    // checks that the two agree.
    enum class MissionGroup : std::int32_t {
        CollectResources = 0,
        SellResources = 1,
        Upgrade = 2,
        Currencies = 3,
        Misc = 4,
    };
    WF_ENUM_NAMES_IN_CLASS(MissionGroup, CollectResources, SellResources, Upgrade, Currencies, Misc)

    enum class MissionType : std::int32_t {
        // The numbers don't run by kind: the upgrade missions are 8 to 10 and 21 to 25, so a range
        // test on the value would miss some of them.
        CollectResourcesT1 = 0,
        CollectResourcesT2 = 1,
        CollectResourcesT3 = 2,
        CollectResourcesT4 = 3,
        SellResourcesT1 = 4,
        SellResourcesT2 = 5,
        SellResourcesT3 = 6,
        SellResourcesT4 = 7,
        UpgradeSickle = 8,
        UpgradeFactory = 9,
        UpgradeBackpack = 10,
        BuyFarmAnimals = 11,
        SpendResources = 12,
        BuyAdCart = 13,
        CollectCoins = 14,
        CollectShells = 15,
        ExchangeShells = 16,
        DigHole = 17,
        UseFastTravel = 18,
        TravelToIsland = 19,
        UseMountAnimal = 20,
        UpgradeAxe = 21,
        UpgradePickaxe = 22,
        UpgradeFishingRod = 23,
        UpgradeSwimmingMask = 24,
        UpgradeStorage = 25,
    };
    WF_ENUM_NAMES_IN_CLASS(MissionType, CollectResourcesT1, CollectResourcesT2, CollectResourcesT3,
                           CollectResourcesT4, SellResourcesT1, SellResourcesT2, SellResourcesT3,
                           SellResourcesT4, UpgradeSickle, UpgradeFactory, UpgradeBackpack, BuyFarmAnimals,
                           SpendResources, BuyAdCart, CollectCoins, CollectShells, ExchangeShells, DigHole,
                           UseFastTravel, TravelToIsland, UseMountAnimal, UpgradeAxe, UpgradePickaxe,
                           UpgradeFishingRod, UpgradeSwimmingMask, UpgradeStorage)

    // Flags: Basic may be drawn as a free mission, Premium as a premium one; none at all disables it.
    enum MissionQuality : std::int32_t { None = 0, Basic = 1, Premium = 2 };

    MissionGroup Group() const { return _group; }
    MissionType Type() const { return _type; }
    int Target() const { return _target; }
    const std::string& DescriptionKey() const { return _descriptionKey; }
    bool HideResourceIcons() const { return _hideResourceIcons; }
    // The raw bits are returned as an integer, since a combination such as 3 has no enumerator of
    // its own.
    std::int32_t Quality() const { return _quality; }
    const std::string& UnlockProgressionMission() const { return _unlockProgressionMission; }
    // Reads the field stored under the key "_allAtOnce", not the length of the resource list.
    bool MultipleResources() const { return _allAtOnce; }
    const std::vector<ResourceType>& Resources() const { return _resources; }

    // Each check tests its own bit, so a quality of 3 passes both, while 2 passes the premium
    // check alone.
    bool CanBeBasic() const { return (_quality & Basic) != 0; }
    bool CanBePremium() const { return (_quality & Premium) != 0; }
    bool IsDisabled() const { return _quality == None; }
    // Whether the mission may be drawn as a premium (true) or a free (false) mission.
    bool IsValidType(bool isPremium) const { return isPremium ? CanBePremium() : CanBeBasic(); }

    // Compares every field, including the texts and the order of the resources, so two missions of
    // the same type with different targets are not equal.
    bool operator==(const PassMission&) const = default;

private:
    MissionGroup _group = MissionGroup::CollectResources;
    MissionType _type = MissionType::CollectResourcesT1;
    int _target = 0;
    std::string _descriptionKey;
    bool _hideResourceIcons = false;
    // A mission that gives no quality may be drawn as either kind; disabling it takes an explicit
    // 0. The unscoped enum is what lets the two flags combine into an integer without a cast.
    std::int32_t _quality = Basic | Premium;
    std::string _unlockProgressionMission;
    bool _allAtOnce = false;
    std::vector<ResourceType> _resources;

    // The field names, underscore included, are the keys of the stored data, so renaming a member
    // changes the format.
    WF_SERIALIZABLE(PassMission, WF_FIELD(_group), WF_FIELD(_type), WF_FIELD(_target),
                    WF_FIELD(_descriptionKey), WF_FIELD(_hideResourceIcons), WF_FIELD(_quality),
                    WF_FIELD(_unlockProgressionMission), WF_FIELD(_allAtOnce), WF_FIELD(_resources))
};

}  // namespace wf::settings
