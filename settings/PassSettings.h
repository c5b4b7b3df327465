#pragma once
// The seasonal passes of the designer data: the battle pass seasons ("_battlePassSettings"), a free and a
// premium reward per day bought through an in-app product, and the farm pass seasons ("_farmPassSettings"),
// where pass missions drawn by weight earn points and each reward stage costs points. Seasons of a kind run
// one after the other in list order once the section's unlock mission is completed; the player save starts
// and advances them.
//
// The screen colours of each pass colour and farm scheme (_passScreenData) are designer-only data of the
// pass screens: read from the settings asset, never from the JSON, so the remote configuration cannot
// reach them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/PassMission.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/SettingsHelpers.h"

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

// The battle pass screen's colours for one pass colour (designer-only data, never in the JSON).
class PassScreenData {
public:
    PassColor PassColorType() const { return _passColorType; }
    const SettingsColor32& HeadBackColor() const { return _headBackColor; }
    const SettingsColor32& HeadShineColor() const { return _headShineColor; }
    const SettingsColor32& StatusBackColor() const { return _statusBackColor; }
    const SettingsColor32& StatusCellBackColor() const { return _statusCellBackColor; }
    const SettingsColor32& StatusCellPurchasedBackColor() const { return _statusCellPurchasedBackColor; }
    const SettingsColor32& ReachedZoneBackColor() const { return _reachedZoneBackColor; }
    const SettingsColor32& ReachedZoneBackColor2() const { return _reachedZoneBackColor2; }
    const SettingsColor32& ReachedZoneLineColor() const { return _reachedZoneLineColor; }
    const SettingsColor32& ReachedZoneLineColor2() const { return _reachedZoneLineColor2; }
    const SettingsColor32& ReachedLevelBackColor1() const { return _reachedLevelBackColor1; }
    const SettingsColor32& ReachedLevelBackColor2() const { return _reachedLevelBackColor2; }
    const SettingsColor32& LockedZoneBackColor() const { return _lockedZoneBackColor; }
    const SettingsColor32& LockedZoneBackColor2() const { return _lockedZoneBackColor2; }
    const SettingsColor32& LockedZoneLineColor() const { return _lockedZoneLineColor; }
    const SettingsColor32& LockedZoneShineColor() const { return _lockedZoneShineColor; }
    const SettingsColor32& ButtonBackColor1() const { return _buttonBackColor1; }
    const SettingsColor32& ButtonBackColor2() const { return _buttonBackColor2; }
    const SettingsColor32& BottomBackColor() const { return _bottomBackColor; }

private:
    PassColor _passColorType = PassColor::Purple;
    SettingsColor32 _headBackColor;
    SettingsColor32 _headShineColor;
    SettingsColor32 _statusBackColor;
    SettingsColor32 _statusCellBackColor;
    SettingsColor32 _statusCellPurchasedBackColor;
    SettingsColor32 _reachedZoneBackColor;
    SettingsColor32 _reachedZoneBackColor2;
    SettingsColor32 _reachedZoneLineColor;
    SettingsColor32 _reachedZoneLineColor2;
    SettingsColor32 _reachedLevelBackColor1;
    SettingsColor32 _reachedLevelBackColor2;
    SettingsColor32 _lockedZoneBackColor;
    SettingsColor32 _lockedZoneBackColor2;
    SettingsColor32 _lockedZoneLineColor;
    SettingsColor32 _lockedZoneShineColor;
    SettingsColor32 _buttonBackColor1;
    SettingsColor32 _buttonBackColor2;
    SettingsColor32 _bottomBackColor;

    WF_SERIALIZABLE(PassScreenData, WF_FIELD(_passColorType), WF_FIELD(_headBackColor),
                    WF_FIELD(_headShineColor), WF_FIELD(_statusBackColor), WF_FIELD(_statusCellBackColor),
                    WF_FIELD(_statusCellPurchasedBackColor), WF_FIELD(_reachedZoneBackColor),
                    WF_FIELD(_reachedZoneBackColor2), WF_FIELD(_reachedZoneLineColor),
                    WF_FIELD(_reachedZoneLineColor2), WF_FIELD(_reachedLevelBackColor1),
                    WF_FIELD(_reachedLevelBackColor2), WF_FIELD(_lockedZoneBackColor),
                    WF_FIELD(_lockedZoneBackColor2), WF_FIELD(_lockedZoneLineColor),
                    WF_FIELD(_lockedZoneShineColor), WF_FIELD(_buttonBackColor1), WF_FIELD(_buttonBackColor2),
                    WF_FIELD(_bottomBackColor))
};

// The farm pass screen's colours and points icon for one colour scheme (designer-only data, never in the
// JSON).
class FarmPassScreenData {
public:
    FarmPassColorScheme ColorScheme() const { return _colorScheme; }
    // The image asset of the scheme's points resource.
    const std::string& ResourceIcon() const { return _resourceIcon; }
    const SettingsColor32& HeaderBackColor() const { return _headerBackColor; }
    const SettingsColor32& CaptureColor() const { return _captureColor; }
    const SettingsColor32& OutlineColor0() const { return _outlineColor0; }
    const SettingsColor32& OutlineColor1() const { return _outlineColor1; }
    const SettingsColor32& OutlineColor2() const { return _outlineColor2; }
    const SettingsColor32& HeaderFillColor0() const { return _headerFillColor0; }
    const SettingsColor32& HeaderFillColor1() const { return _headerFillColor1; }
    const SettingsColor32& HeaderPatternColor() const { return _headerPatternColor; }
    const SettingsColor32& ProgressBottomColor() const { return _progressBottomColor; }
    const SettingsColor32& RewardsBackColor0() const { return _rewardsBackColor0; }
    const SettingsColor32& RewardsBackColor1() const { return _rewardsBackColor1; }
    const SettingsColor32& RewardsLineColor() const { return _rewardsLineColor; }
    const SettingsColor32& RewardsPatternColor0() const { return _rewardsPatternColor0; }
    const SettingsColor32& RewardsPatternColor1() const { return _rewardsPatternColor1; }
    const SettingsColor32& MissionsBackColor() const { return _missionsBackColor; }
    const SettingsColor32& ContentFadeColor() const { return _contentFadeColor; }
    const SettingsColor32& BottomFillColor() const { return _bottomFillColor; }
    const SettingsColor32& BottomOutlineColor() const { return _bottomOutlineColor; }
    const SettingsColor32& PremiumFillColor() const { return _premiumFillColor; }
    const SettingsColor32& PremiumShadowColor() const { return _premiumShadowColor; }
    const SettingsColor32& PremiumFlareColor() const { return _premiumFlareColor; }
    const SettingsColor32& PremiumStarsColor() const { return _premiumStarsColor; }
    const SettingsColor32& RewardsSlotLevelFillColor() const { return _rewardsSlotLevelFillColor; }
    const SettingsColor32& RewardsSlotLevelOutlineColor() const { return _rewardsSlotLevelOutlineColor; }
    const SettingsColor32& RewardsSlotButtonFillColor() const { return _rewardsSlotButtonFillColor; }
    const SettingsColor32& RewardsSlotButtonSideColor() const { return _rewardsSlotButtonSideColor; }
    const SettingsColor32& MissionViewFillColor() const { return _missionViewFillColor; }
    const SettingsColor32& MissionViewResourceBackColor() const { return _missionViewResourceBackColor; }
    const SettingsColor32& MissionViewProgressBackColor() const { return _missionViewProgressBackColor; }

private:
    FarmPassColorScheme _colorScheme = FarmPassColorScheme::Farm;
    std::string _resourceIcon;
    SettingsColor32 _headerBackColor;
    SettingsColor32 _captureColor;
    SettingsColor32 _outlineColor0;
    SettingsColor32 _outlineColor1;
    SettingsColor32 _outlineColor2;
    SettingsColor32 _headerFillColor0;
    SettingsColor32 _headerFillColor1;
    SettingsColor32 _headerPatternColor;
    SettingsColor32 _progressBottomColor;
    SettingsColor32 _rewardsBackColor0;
    SettingsColor32 _rewardsBackColor1;
    SettingsColor32 _rewardsLineColor;
    SettingsColor32 _rewardsPatternColor0;
    SettingsColor32 _rewardsPatternColor1;
    SettingsColor32 _missionsBackColor;
    SettingsColor32 _contentFadeColor;
    SettingsColor32 _bottomFillColor;
    SettingsColor32 _bottomOutlineColor;
    SettingsColor32 _premiumFillColor;
    SettingsColor32 _premiumShadowColor;
    SettingsColor32 _premiumFlareColor;
    SettingsColor32 _premiumStarsColor;
    SettingsColor32 _rewardsSlotLevelFillColor;
    SettingsColor32 _rewardsSlotLevelOutlineColor;
    SettingsColor32 _rewardsSlotButtonFillColor;
    SettingsColor32 _rewardsSlotButtonSideColor;
    SettingsColor32 _missionViewFillColor;
    SettingsColor32 _missionViewResourceBackColor;
    SettingsColor32 _missionViewProgressBackColor;

    WF_SERIALIZABLE(FarmPassScreenData, WF_FIELD(_colorScheme), WF_FIELD(_resourceIcon),
                    WF_FIELD(_headerBackColor), WF_FIELD(_captureColor), WF_FIELD(_outlineColor0),
                    WF_FIELD(_outlineColor1), WF_FIELD(_outlineColor2), WF_FIELD(_headerFillColor0),
                    WF_FIELD(_headerFillColor1), WF_FIELD(_headerPatternColor),
                    WF_FIELD(_progressBottomColor), WF_FIELD(_rewardsBackColor0),
                    WF_FIELD(_rewardsBackColor1), WF_FIELD(_rewardsLineColor),
                    WF_FIELD(_rewardsPatternColor0), WF_FIELD(_rewardsPatternColor1),
                    WF_FIELD(_missionsBackColor), WF_FIELD(_contentFadeColor), WF_FIELD(_bottomFillColor),
                    WF_FIELD(_bottomOutlineColor), WF_FIELD(_premiumFillColor), WF_FIELD(_premiumShadowColor),
                    WF_FIELD(_premiumFlareColor), WF_FIELD(_premiumStarsColor),
                    WF_FIELD(_rewardsSlotLevelFillColor), WF_FIELD(_rewardsSlotLevelOutlineColor),
                    WF_FIELD(_rewardsSlotButtonFillColor), WF_FIELD(_rewardsSlotButtonSideColor),
                    WF_FIELD(_missionViewFillColor), WF_FIELD(_missionViewResourceBackColor),
                    WF_FIELD(_missionViewProgressBackColor))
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
    // The screen colours: the first entry of the colour, or null; by a season id, those of the season's
    // colour (null when no season has the id).
    const std::vector<PassScreenData>& PassScreens() const { return _designer._passScreenData; }
    const PassScreenData* GetPassScreenData(PassColor color) const;
    const PassScreenData* GetPassScreenData(std::string_view passId) const;

    // The designer-only members (the screen colours), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<PassScreenData> _passScreenData;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_passScreenData))
    };
    DesignerFields _designer;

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
    // The screen colours: the first entry of the scheme, or null; by a season id, those of the season's
    // scheme (null when no season has the id).
    const std::vector<FarmPassScreenData>& PassScreens() const { return _designer._passScreenData; }
    const FarmPassScreenData* GetPassScreenData(FarmPassColorScheme scheme) const;
    const FarmPassScreenData* GetPassScreenData(std::string_view passId) const;

    // The designer-only members (the screen colours), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<FarmPassScreenData> _passScreenData;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_passScreenData))
    };
    DesignerFields _designer;

    bool _isEnabled = true;
    std::vector<FarmPassSet> _farmPasses;
    PremiumPassEntryCell _defaultCell;
    std::vector<PassMission::MissionType> _bannedMissions;
    std::string _missionToUnlock;
    float _upgradePriceMultiplier = 2;

    WF_SERIALIZABLE_OUT_OF_LINE(FarmPassSettings)
};

}  // namespace wf::settings
