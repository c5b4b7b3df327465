#pragma once
// Two production places (sections "_farmSettings" and "_settlementSettings" of GameSettings): the animal
// farms with the prices of further animals and the animal-handling values (wool growth, catch cooldown,
// the hero's slowdown while carrying an animal); and the settlement's worker limit, the princess's
// outfit items and how they are chosen, and the portraits of the settlement's characters.
//
// The portraits are designer data only and asset keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"

namespace wf::settings {

// One farm: its animal kind, the price of the next animal by the number bought, and the most it keeps.
class FarmDescriptor {
public:
    AIAnimalType Type() const { return _type; }
    const std::string& FarmId() const { return _farmId; }
    const std::vector<ResourcePrice>& Prices() const { return _prices; }
    int MaxCount() const { return _maxCount; }

private:
    AIAnimalType _type = AIAnimalType::Boar;
    std::string _farmId;
    std::vector<ResourcePrice> _prices;
    int _maxCount = 12;

    WF_SERIALIZABLE(FarmDescriptor, WF_FIELD(_type), WF_FIELD(_farmId), WF_FIELD(_prices),
                    WF_FIELD(_maxCount))
};

class FarmSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(FarmSettings);

    const std::vector<FarmDescriptor>& FarmDescriptors() const { return _farmDescriptors; }
    bool AllowHoldingAnimalsModifySpeed() const { return _allowHoldingAnimalsModifySpeed; }
    // Each speed of the hero becomes speed - speed / 100 × this while holding an animal.
    int HoldingAnimalSpeedReductionPercent() const { return _holdingAnimalSpeedReductionPercent; }
    // Seconds, before the production-time bonus.
    int SheepGrowingTime() const { return _sheepGrowingTime; }
    float AnimalCatchCooldownTime() const { return _animalCatchCooldownTime; }

    const FarmDescriptor* GetFarmDescriptor(std::string_view farmId) const;
    // The farm's price at the index clamped into its prices; a price of type 0 and amount 0 for an
    // unknown farm or one without prices.
    ResourcePrice GetAnimalPrice(std::string_view farmId, int index) const;
    // 0 for an unknown farm.
    int GetMaxAnimalCount(std::string_view farmId) const;
    // The sum over every farm of that animal kind.
    int GetMaxAnimalCountFromAllFarms(AIAnimalType animalType) const;

private:
    std::vector<FarmDescriptor> _farmDescriptors;
    bool _allowHoldingAnimalsModifySpeed = false;
    int _holdingAnimalSpeedReductionPercent = 90;
    int _sheepGrowingTime = 10;
    float _animalCatchCooldownTime = 3.0f;

    WF_SERIALIZABLE_OUT_OF_LINE(FarmSettings)
};

enum class PrincessInventorySelectType : std::int32_t { Selected = 0, Random = 1, RandomNotDefault = 2 };
WF_ENUM_NAMES(PrincessInventorySelectType, Selected, Random, RandomNotDefault)

// An outfit item of the princess and the part it dresses.
class PrincessInventorySet {
public:
    PrincessInventoryType Type() const { return _type; }
    const std::string& Id() const { return _id; }

private:
    PrincessInventoryType _type = PrincessInventoryType::Dress;
    std::string _id;

    WF_SERIALIZABLE(PrincessInventorySet, WF_FIELD(_type), WF_FIELD(_id))
};

// A character's portrait and task card icon (designer data only).
class NPCDescription {
public:
    AINPCType Type() const { return _type; }
    const std::string& Sprite() const { return _sprite; }
    const std::string& TaskSprite() const { return _taskSprite; }

private:
    AINPCType _type = AINPCType::Princess;
    std::string _sprite;
    std::string _taskSprite;

    WF_SERIALIZABLE(NPCDescription, WF_FIELD(_type), WF_FIELD(_sprite), WF_FIELD(_taskSprite))
};

class SettlementSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(SettlementSettings);

    int SettlementSameWorkersMaxCount() const { return _settlementSameWorkersMaxCount; }
    const std::vector<PrincessInventorySet>& DefaultPrincessInventorySet() const {
        return _defaultPrincessInventorySet;
    }
    const std::vector<PrincessInventorySet>& PrincessInventorySets() const { return _princessInventorySet; }
    settings::PrincessInventorySelectType PrincessInventorySelectType() const {
        return _princessInventorySelectType;
    }
    const std::vector<NPCDescription>& NpcDescriptions() const { return _designer._npcDescriptions; }

    // The first description's portrait or task icon of that character, or null.
    const std::string* GetNPCSprite(AINPCType type) const;
    const std::string* GetNPCTaskSprite(AINPCType type) const;
    // The id of the first default item of that part, or none.
    std::optional<std::string> GetDefaultPrincessInventoryItem(PrincessInventoryType type) const;
    // The part of the first item with that id; Dress for an unknown id.
    PrincessInventoryType GetPrincessInventoryType(std::string_view id) const;
    // A new list of the ids of every item of that part, in list order.
    std::vector<std::string> GetPrincessInventoryItemsOfType(PrincessInventoryType type) const;

    // The designer-only members (the portraits), from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<NPCDescription> _npcDescriptions;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_npcDescriptions))
    };

    const NPCDescription* FindDescription(AINPCType type) const;

    int _settlementSameWorkersMaxCount = 3;
    std::vector<PrincessInventorySet> _defaultPrincessInventorySet;
    std::vector<PrincessInventorySet> _princessInventorySet;
    settings::PrincessInventorySelectType _princessInventorySelectType =
        settings::PrincessInventorySelectType::Selected;
    DesignerFields _designer;

    WF_SERIALIZABLE_OUT_OF_LINE(SettlementSettings)
};

}  // namespace wf::settings
