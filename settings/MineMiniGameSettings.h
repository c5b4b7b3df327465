#pragma once
// The mine mini-game (section "_mineMiniGameSettings" of GameSettings): whether it is on, the tools a new
// player gets, the health of each kind of cell, the named resource groups that cells may hold and how many
// of them each chunk receives, the chunks that build the shaft and their order, the chests hidden in it,
// the tool offers, the pickaxe regeneration and the rewards paid at depth marks.
//
// The cell and special-content kinds are the settings' own, so the section can key its records by them;
// the mini-game aliases them. Nothing is cached: a remote configuration takes effect at the next lookup.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Resources.h"
#include "settings/ResourceEmitterParameters.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

namespace MineMiniGame {

enum class CellType : std::int32_t {
    None = -1,
    Empty = 0,
    Ground = 1,
    Stone = 2,
    Rock = 3,
    Room = 4,
    DynamiteBox = 5,
    Count = 6,
};
WF_ENUM_NAMES(CellType, None, Empty, Ground, Stone, Rock, Room, DynamiteBox, Count)

enum class SpecialContentType : std::int32_t { Empty = 0, Chest = 1, AncientChest = 2, Count = 3 };
WF_ENUM_NAMES(SpecialContentType, Empty, Chest, AncientChest, Count)

}  // namespace MineMiniGame

// The health (count) of one cell type.
class CellHealthContainer : public TypedCountContainer<MineMiniGame::CellType> {
    WF_SERIALIZABLE_DERIVED(CellHealthContainer, TypedCountContainer<MineMiniGame::CellType>)
};

// One weighted resource of a group, with its amount range (both ends included).
class CellResourceGroupEntry {
public:
    ResourceType Type() const { return _type; }
    float Weight() const { return _weight; }
    int CountMin() const { return _countMin; }
    int CountMax() const { return _countMax; }

private:
    ResourceType _type = ResourceType::Money;
    float _weight = 0.0f;
    int _countMin = 0;
    int _countMax = 0;

    WF_SERIALIZABLE(CellResourceGroupEntry, WF_FIELD(_type), WF_FIELD(_weight), WF_FIELD(_countMin),
                    WF_FIELD(_countMax))
};

// A named group of resources that chunk cells name.
class CellResourceGroup {
public:
    const std::string& Name() const { return _name; }
    const std::vector<CellResourceGroupEntry>& Resources() const { return _resources; }

private:
    std::string _name;
    std::vector<CellResourceGroupEntry> _resources;

    WF_SERIALIZABLE(CellResourceGroup, WF_FIELD(_name), WF_FIELD(_resources))
};

// How many cells of one chunk receive the group (both ends included).
class CellResourceGroupPlacementEntry {
public:
    const std::string& Name() const { return _name; }
    int MinCount() const { return _minCount; }
    int MaxCount() const { return _maxCount; }

private:
    std::string _name;
    int _minCount = 0;
    int _maxCount = 0;

    WF_SERIALIZABLE(CellResourceGroupPlacementEntry, WF_FIELD(_name), WF_FIELD(_minCount),
                    WF_FIELD(_maxCount))
};

// The groups scattered over each chunk and how many of them one row or column may hold.
class CellResourceGroupPlacementSettings {
public:
    const std::vector<CellResourceGroupPlacementEntry>& Groups() const { return _groups; }
    int MaxNumberPerRow() const { return _maxNumberPerRow; }
    int MaxNumberPerColumn() const { return _maxNumberPerColumn; }

private:
    std::vector<CellResourceGroupPlacementEntry> _groups;
    int _maxNumberPerRow = 100;
    int _maxNumberPerColumn = 100;

    WF_SERIALIZABLE(CellResourceGroupPlacementSettings, WF_FIELD(_groups), WF_FIELD(_maxNumberPerRow),
                    WF_FIELD(_maxNumberPerColumn))
};

// One stretch of the shaft: indices of chunk sets, top to bottom.
class Field {
public:
    const std::vector<int>& List() const { return _list; }

private:
    std::vector<int> _list;

    WF_SERIALIZABLE(Field, WF_FIELD(_list))
};

// A chest hidden in the shaft: its reward chest and how it is opened.
class SpecialContentChest {
public:
    MineMiniGame::SpecialContentType Type() const { return _type; }
    const std::string& ChestId() const { return _chestId; }
    const ResourceSet& UnlockPrice() const { return _unlockPrice; }
    bool UnlockByVideo() const { return _unlockByVideo; }

private:
    MineMiniGame::SpecialContentType _type = MineMiniGame::SpecialContentType::Empty;
    std::string _chestId;
    ResourceSet _unlockPrice;
    bool _unlockByVideo = false;

    WF_SERIALIZABLE(SpecialContentChest, WF_FIELD(_type), WF_FIELD(_chestId), WF_FIELD(_unlockPrice),
                    WF_FIELD(_unlockByVideo))
};

// One offer to buy tools: for the price, or for a rewarded ad.
class MineMiniGameExchangeRate {
public:
    bool IsByReward() const { return _isByReward; }
    int ReceivedResourceCount() const { return _receivedResourceCount; }
    const storage::ResourceIntPair& Price() const { return _price; }

private:
    bool _isByReward = false;
    int _receivedResourceCount = 0;
    storage::ResourceIntPair _price;

    WF_SERIALIZABLE(MineMiniGameExchangeRate, WF_FIELD(_isByReward), WF_FIELD(_receivedResourceCount),
                    WF_FIELD(_price))
};

// The offers of one tool.
class MineMiniGameToolExchangeContainer {
public:
    ResourceType ToolType() const { return _toolType; }
    const std::vector<MineMiniGameExchangeRate>& ExchangeRates() const { return _exchangeRates; }

private:
    ResourceType _toolType = ResourceType::Money;
    std::vector<MineMiniGameExchangeRate> _exchangeRates;

    WF_SERIALIZABLE(MineMiniGameToolExchangeContainer, WF_FIELD(_toolType), WF_FIELD(_exchangeRates))
};

// What is paid at one depth mark (metres).
class MineMiniGameDistanceReward {
public:
    int Distance() const { return _distance; }
    const std::vector<ResourceSet>& Reward() const { return _reward; }

private:
    int _distance = 0;
    std::vector<ResourceSet> _reward;

    WF_SERIALIZABLE(MineMiniGameDistanceReward, WF_FIELD(_distance), WF_FIELD(_reward))
};

class MineMiniGameSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(MineMiniGameSettings);

    bool MineMiniGameEnabled() const { return _mineMiniGameEnabled; }
    const std::vector<ResourceSet>& InitialToolCounts() const { return _initialToolCounts; }
    const std::vector<CellHealthContainer>& CellHealthValues() const { return _cellHealthValues; }
    const std::vector<CellResourceGroup>& CellResourceGroups() const { return _cellResourceGroups; }
    const std::vector<MineMiniGameToolExchangeContainer>& ToolExchangeRates() const {
        return _toolExchangeRates;
    }
    const std::vector<settings::Field>& Fields() const { return _fields; }
    // The chunks that open the shaft, in order.
    const std::vector<std::string>& FirstField() const { return _firstField; }
    const std::vector<std::string>& DeprecatedChunks() const { return _deprecatedChunks; }
    // The chunk used when a chunk set has no usable chunk left.
    const std::string& FallbackChunk() const { return _fallbackChunk; }
    const std::vector<SpecialContentChest>& SpecialContentChests() const { return _specialContentChests; }
    int PickaxeToolCountLimit() const { return _pickaxeToolCountLimit; }
    int PickaxeToolMineTimeInMinutes() const { return _pickaxeToolMineTimeInMinutes; }
    const std::vector<MineMiniGameDistanceReward>& DistanceRewards() const { return _distanceRewards; }
    // How many of the last depth rewards repeat once the list has run out.
    int DistanceRewardLoop() const { return _distanceRewardLoop; }
    const settings::CellResourceGroupPlacementSettings& CellResourceGroupPlacementSettings() const {
        return _cellResourceGroupPlacementSettings;
    }
    int MaxResourceIconCountInRewardVfx() const { return _maxResourceIconCountInRewardVfx; }

    // ---- lookups ----
    // The health of the first entry of that type; 0 without one.
    int GetCellHealth(MineMiniGame::CellType type) const;
    const CellResourceGroup* GetCellResourceGroup(std::string_view name) const;
    const SpecialContentChest* GetSpecialContentChest(MineMiniGame::SpecialContentType type) const;
    // The offers of the first entry for the tool; null without one.
    const std::vector<MineMiniGameExchangeRate>* GetToolExhcangeRates(ResourceType toolType) const;
    bool IsDeprecatedChunk(std::string_view chunkName) const;
    // A chunk asset counts by its name.
    bool IsDeprecatedChunk(const TextAsset& chunk) const { return IsDeprecatedChunk(chunk.name); }
    // The reward of the index-th depth mark: the entry itself while the list reaches it, then the last
    // DistanceRewardLoop entries in turn. A loop below 1 or longer than the list is logged and taken as
    // 1 or the whole list; null for an empty list.
    const MineMiniGameDistanceReward* GetDistanceReward(int index) const;

private:
    bool _mineMiniGameEnabled = true;
    std::vector<ResourceSet> _initialToolCounts;
    std::vector<CellHealthContainer> _cellHealthValues;
    std::vector<CellResourceGroup> _cellResourceGroups;
    std::vector<MineMiniGameToolExchangeContainer> _toolExchangeRates;
    std::vector<settings::Field> _fields;
    std::vector<std::string> _firstField;
    std::vector<std::string> _deprecatedChunks;
    std::string _fallbackChunk;
    std::vector<SpecialContentChest> _specialContentChests;
    int _pickaxeToolCountLimit = 100;
    int _pickaxeToolMineTimeInMinutes = 3;
    std::vector<MineMiniGameDistanceReward> _distanceRewards;
    int _distanceRewardLoop = 1;
    settings::CellResourceGroupPlacementSettings _cellResourceGroupPlacementSettings;
    int _maxResourceIconCountInRewardVfx = 5;

    WF_SERIALIZABLE_OUT_OF_LINE(MineMiniGameSettings)
};

}  // namespace wf::settings
