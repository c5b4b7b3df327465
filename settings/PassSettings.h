#pragma once
// The seasonal passes of the designer data: the battle pass seasons ("_battlePassSettings"), a free and a
// premium reward per day bought through an in-app product, and the farm pass seasons ("_farmPassSettings"),
// where pass missions drawn by weight earn points and each reward stage costs points. Seasons of a kind run
// one after the other in list order once the section's unlock mission is completed; the player save starts
// and advances them.
//
// The screen colours of each pass colour and farm scheme (_passScreenData) are designer-only data of the
// pass screens, never in the JSON; they come with those screens, and so do the lookups over them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/PassMission.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class ISaveServices;
}

namespace wf::settings {

enum class PassColor : std::int32_t { Purple = 0, Jade = 1, Blue = 2 };
WF_ENUM_NAMES(PassColor, Purple, Jade, Blue)

enum class FarmPassColorScheme : std::int32_t {
    Farm = 0,
    Lumber = 1,
    Fishing = 2,
    Mining = 3,
    Factory = 4,
    Production = 5,
};
WF_ENUM_NAMES(FarmPassColorScheme, Farm, Lumber, Fishing, Mining, Factory, Production)

// One reward of a day or stage. A cell gives one of its members; the screens take the first one that is set
// and known to its catalogue, and show the section's default cell for a cell that gives nothing.
class PremiumPassEntryCell {
public:
    static PremiumPassEntryCell Create(const ResourceSet& resource, std::string inventoryItem) {
        return Create(resource, std::move(inventoryItem), {}, {}, {}, {});
    }
    static PremiumPassEntryCell Create(const ResourceSet& resource, std::string inventoryItem,
                                       std::string wardrobeItem, std::string backpack, std::string chestId,
                                       std::string buildingSkin) {
        PremiumPassEntryCell cell;
        cell._resource = resource;
        cell._inventoryItem = std::move(inventoryItem);
        cell._wardrobeItem = std::move(wardrobeItem);
        cell._backpack = std::move(backpack);
        cell._chestID = std::move(chestId);
        cell._buildingSkin = std::move(buildingSkin);
        return cell;
    }

    const ResourceSet& Resource() const { return _resource; }
    const std::string& InventoryItem() const { return _inventoryItem; }
    const std::string& WardrobeItem() const { return _wardrobeItem; }
    const std::string& Backpack() const { return _backpack; }
    const std::string& ChestID() const { return _chestID; }
    const std::string& BuildingSkin() const { return _buildingSkin; }

    bool operator==(const PremiumPassEntryCell&) const = default;

private:
    ResourceSet _resource;
    std::string _inventoryItem;
    std::string _wardrobeItem;
    std::string _backpack;
    std::string _chestID;
    std::string _buildingSkin;

    WF_SERIALIZABLE(PremiumPassEntryCell, WF_FIELD(_resource), WF_FIELD(_inventoryItem),
                    WF_FIELD(_wardrobeItem), WF_FIELD(_backpack), WF_FIELD(_chestID), WF_FIELD(_buildingSkin))
};

// One day (battle pass) or reward stage (farm pass): cell 0 is the free reward, later cells the premium ones.
class PremiumPassEntry {
public:
    const std::vector<PremiumPassEntryCell>& Cells() const { return _cells; }
    // The cell at the index clamped into the list; null for an entry without cells.
    const PremiumPassEntryCell* GetCell(int index) const;

private:
    std::vector<PremiumPassEntryCell> _cells;

    WF_SERIALIZABLE(PremiumPassEntry, WF_FIELD(_cells))
};

// What the store and the pass screens read of a season of either kind.
class IPremiumPassSet {
public:
    virtual ~IPremiumPassSet() = default;
    virtual const std::string& PassID() const = 0;
    virtual int Days() const = 0;
    virtual const std::vector<PremiumPassEntry>& Entries() const = 0;
    // The season's localized name, read through the texts (which throw as the localization service does).
    virtual std::string GetPassName(const storage::ISaveServices& texts) const = 0;
};

// The weights of a mission group in the farm pass's draw.
class MissionWeight {
public:
    static constexpr std::string_view TitleProp = "_missionGroup";

    PassMission::MissionGroup MissionGroup() const { return _missionGroup; }
    float BaseWeight() const { return _baseWeight; }
    float PassWeight() const { return _passWeight; }

private:
    PassMission::MissionGroup _missionGroup = PassMission::MissionGroup::CollectResources;
    float _baseWeight = 0;
    float _passWeight = 0;

    WF_SERIALIZABLE(MissionWeight, WF_FIELD(_missionGroup), WF_FIELD(_baseWeight), WF_FIELD(_passWeight))
};

// One battle pass season: one entry per day.
class BattlePassSet final : public IPremiumPassSet {
public:
    const std::string& PassID() const override { return _passID; }
    int Days() const override { return static_cast<int>(_entries.size()); }
    const std::vector<PremiumPassEntry>& Entries() const override { return _entries; }
    std::string GetPassName(const storage::ISaveServices& texts) const override;

    const std::string& PassNameKey() const { return _passNameKey; }
    const std::string& PassPremiumIapID() const { return _passPremiumIapID; }
    const std::string& PassSuperPremiumIapID() const { return _passSuperPremiumIapID; }
    const std::string& PassPremiumNameKey() const { return _passPremiumNameKey; }
    PassColor PassColorType() const { return _passColorType; }

private:
    std::string _passID;
    std::string _passNameKey;
    std::string _passPremiumIapID;
    std::string _passSuperPremiumIapID;
    std::string _passPremiumNameKey;
    PassColor _passColorType = PassColor::Purple;
    std::vector<PremiumPassEntry> _entries;

    WF_SERIALIZABLE(BattlePassSet, WF_FIELD(_passID), WF_FIELD(_passNameKey), WF_FIELD(_passPremiumIapID),
                    WF_FIELD(_passSuperPremiumIapID), WF_FIELD(_passPremiumNameKey), WF_FIELD(_passColorType),
                    WF_FIELD(_entries))
};

// One farm pass season: one entry per reward stage, the points that pay for the stages and the missions
// that earn them.
class FarmPassSet final : public IPremiumPassSet {
public:
    const std::string& PassID() const override { return _passID; }
    int Days() const override { return static_cast<int>(_entries.size()); }
    const std::vector<PremiumPassEntry>& Entries() const override { return _entries; }
    // The localized name, then a space and the localized second name when the season has one.
    std::string GetPassName(const storage::ISaveServices& texts) const override;

    const std::string& PassNameKey() const { return _passNameKey; }
    const std::string& PassSecondNameKey() const { return _passSecondNameKey; }
    const std::string& PassPremiumIapID() const { return _passPremiumIapID; }
    const std::string& PassPremiumNameKey() const { return _passPremiumNameKey; }
    FarmPassColorScheme ColorScheme() const { return _colorScheme; }
    int StartPoints() const { return _startPoints; }
    int PointsForReward() const { return _pointsForReward; }
    int TotalBaseMissions() const { return _totalBaseMissions; }
    int TotalPassMissions() const { return _totalPassMissions; }
    int BasePoints() const { return _basePoints; }
    int PassPoints() const { return _passPoints; }
    bool IsBonusRewardsEnabled() const { return _isBonusRewardsEnabled; }
    const std::string& BonusChestID() const { return _bonusChestID; }
    int BonusRewardPoints() const { return _bonusRewardPoints; }
    const std::vector<MissionWeight>& MissionWeights() const { return _missionWeights; }
    const std::vector<PassMission>& Missions() const { return _missions; }

private:
    std::string _passID;
    std::string _passNameKey;
    std::string _passSecondNameKey;
    std::string _passPremiumIapID;
    std::string _passPremiumNameKey;
    std::vector<PremiumPassEntry> _entries;
    FarmPassColorScheme _colorScheme = FarmPassColorScheme::Farm;
    int _startPoints = 0;
    int _pointsForReward = 0;
    int _totalBaseMissions = 3;
    int _totalPassMissions = 2;
    int _basePoints = 5;
    int _passPoints = 25;
    bool _isBonusRewardsEnabled = false;
    std::string _bonusChestID;
    int _bonusRewardPoints = 0;
    std::vector<MissionWeight> _missionWeights;
    std::vector<PassMission> _missions;

    WF_SERIALIZABLE(FarmPassSet, WF_FIELD(_passID), WF_FIELD(_passNameKey), WF_FIELD(_passSecondNameKey),
                    WF_FIELD(_passPremiumIapID), WF_FIELD(_passPremiumNameKey), WF_FIELD(_entries),
                    WF_FIELD(_colorScheme), WF_FIELD(_startPoints), WF_FIELD(_pointsForReward),
                    WF_FIELD(_totalBaseMissions), WF_FIELD(_totalPassMissions), WF_FIELD(_basePoints),
                    WF_FIELD(_passPoints), WF_FIELD(_isBonusRewardsEnabled), WF_FIELD(_bonusChestID),
                    WF_FIELD(_bonusRewardPoints), WF_FIELD(_missionWeights), WF_FIELD(_missions))
};

class BattlePassSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(BattlePassSettings);

    bool IsEnabled() const { return _isEnabled; }
    const std::vector<BattlePassSet>& BattlePasses() const { return _battlePasses; }
    const PremiumPassEntryCell& DefaultCell() const { return _defaultCell; }
    const std::string& MissionToUnlock() const { return _missionToUnlock; }
    const std::vector<ResourceSet>& DayUnlockPrices() const { return _dayUnlockPrices; }

    // The first season with the id, or null.
    const BattlePassSet* GetBattlePass(std::string_view passId) const;
    // 1 + the list index of the first season with the id; 0 when none has it.
    int GetBattlePassNumber(std::string_view passId) const;
    // The price at the index clamped into the list; null for an empty list.
    const ResourceSet* GetDayUnlockPrice(int index) const;

private:
    bool _isEnabled = true;
    std::vector<BattlePassSet> _battlePasses;
    PremiumPassEntryCell _defaultCell;
    std::string _missionToUnlock;
    std::vector<ResourceSet> _dayUnlockPrices;

    WF_SERIALIZABLE_OUT_OF_LINE(BattlePassSettings)
};

class FarmPassSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(FarmPassSettings);

    bool IsEnabled() const { return _isEnabled; }
    const std::vector<FarmPassSet>& FarmPasses() const { return _farmPasses; }
    const PremiumPassEntryCell& DefaultCell() const { return _defaultCell; }
    const std::vector<PassMission::MissionType>& BannedMissions() const { return _bannedMissions; }
    const std::string& MissionToUnlock() const { return _missionToUnlock; }
    // An upgrade mission is offered only while the hero's storage holds the next upgrade's price times this.
    float UpgradePriceMultiplier() const { return _upgradePriceMultiplier; }

    const FarmPassSet* GetFarmPass(std::string_view passId) const;
    int GetFarmPassNumber(std::string_view passId) const;
    // The type may be drawn: it is not banned.
    bool IsMissionAllowed(PassMission::MissionType type) const;

private:
    bool _isEnabled = true;
    std::vector<FarmPassSet> _farmPasses;
    PremiumPassEntryCell _defaultCell;
    std::vector<PassMission::MissionType> _bannedMissions;
    std::string _missionToUnlock;
    float _upgradePriceMultiplier = 2;

    WF_SERIALIZABLE_OUT_OF_LINE(FarmPassSettings)
};

}  // namespace wf::settings
