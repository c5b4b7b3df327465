#pragma once
// The stat boost of equipment, monuments and products, on its own so that the save, which keeps the
// summed boosts, does not need the monument settings.

#include <string>

#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class EquipmentItem;
class ISaveServices;
}  // namespace wf::storage

namespace wf::settings {

class InventorySettings;

// A stat boost: an additive value scaled by an item's rarity and level, or a multiplier (a percentage
// boost of multiplier - 1 when above 1).
class Boost {
public:
    // The localization key of the per-second pattern ("{0}" standing for the value).
    static constexpr const char* PerSecondKey = "per_seconds_key";

    Boost() = default;
    explicit Boost(StatType stat) : _boostType(stat) {}
    static Boost Create(StatType boostType, float valueToAdd, float valueToMul);
    Boost Clone() const { return *this; }

    StatType Stat() const { return _boostType; }
    bool IsMultiplier() const { return _valueToMul > 1.0f; }
    float ValueToAdd() const { return _valueToAdd; }
    float ValueToMul() const { return _valueToMul; }

    // The additive value scaled for an item of that rarity and level by the equipment section of the
    // loaded settings (without settings it is logged and left unscaled).
    float GetBonusValue(ItemRarity rarity, int level, bool isLegacy) const;
    float GetBonusValue(ItemRarity rarity, int level, bool isLegacy,
                        const InventorySettings& inventory) const;
    // The item's rarity, level (clamped to its cap) and legacy flag.
    float GetBonusValue(const storage::EquipmentItem& item) const;
    // Common, level 1, not legacy.
    float GetBonusValue() const { return GetBonusValue(ItemRarity::Common, 1, false); }
    // The multiplier part for a multiplier boost, else the scaled additive value.
    float GetValue(ItemRarity rarity, int level, bool isLegacy) const;
    float GetValue(const storage::EquipmentItem& item) const;
    // _valueToMul - 1, not below 0.
    float GetMultiplier() const;
    // The save sums the boosts of one stat with these.
    void AddBonusValue(float value) { _valueToAdd += value; }
    void AddMultiplier(float addition) { _valueToMul += addition; }
    // The texts give the localized per-second pattern (see PerSecondString).
    std::string ToString(ItemRarity rarity, int level, bool isLegacy,
                         const storage::ISaveServices* texts) const;
    std::string ToString(const storage::EquipmentItem& item, const storage::ISaveServices* texts) const;
    std::string ToString(const storage::ISaveServices* texts) const {
        return ToString(ItemRarity::Common, 1, false, texts);
    }

    // A multiplier boost as a percentage of multiplier - 1, else its scaled additive value.
    static std::string FormatValue(const Boost& boost, ItemRarity rarity, int level, bool isLegacy,
                                   const storage::ISaveServices* texts);
    // The value shown the way the boost's kind shows its own.
    static std::string FormatValue(const Boost& boost, float value, const storage::ISaveServices* texts);
    // Empty below 0.01; the per-second text for HealthRestoreBonus; else "0.##".
    static std::string FormatAdditionalValue(float value, StatType stat, const storage::ISaveServices* texts);
    // Empty below 0.0001; else "+{0:0.##}%" of value × 100.
    static std::string FormatPercentageValue(float value, StatType stat);
    // The localized per-second pattern with the value as "{0:0.##}".
    static std::string FormatPerSecondValue(float value, const storage::ISaveServices* texts);
    static std::string FormatPlusCountValue(float value);
    // The localized text of PerSecondKey, cached once the texts gave it; the key itself until then (and
    // without texts).
    static std::string PerSecondString(const storage::ISaveServices* texts);
    // Tests only: forgets the cached per-second text.
    static void ResetForTests();

    bool operator==(const Boost&) const = default;

private:
    StatType _boostType = StatType::HealthBonus;
    float _valueToAdd = 0.0f;
    float _valueToMul = 1.0f;

    WF_SERIALIZABLE(Boost, WF_FIELD(_boostType), WF_FIELD(_valueToAdd), WF_FIELD(_valueToMul))
};

}  // namespace wf::settings
