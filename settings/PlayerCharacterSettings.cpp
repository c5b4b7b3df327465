/*
 * Computes what the hero's settings answer at run time: levels from XP and back, bonuses per
 * level, ability damage text, the slowdown while holding an animal, level-up rewards and lookups
 * by key. GetLevelForXP and GetXpForLevel must change together, since both price the step from
 * level L to L + 1 by row L / 10. Lookups take the first matching record, so list order matters.
 * Only the two ReadDesignerFields methods change the settings, and they fill weapon records that
 * must already be loaded.
 */
#include "settings/PlayerCharacterSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/FarmSettings.h"
#include "settings/RuneTypes.h"

namespace wf::settings {

namespace {

// Caps a 64-bit result at the int range, so a sum that outgrows int ends at its limit instead of
// wrapping.
int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- records ----

PlayerCharacterDescriptor PlayerCharacterDescriptor::GetReducedValues(int percent) const {
    // Starts from a fresh record, not a copy of this one, so a loaded critical value of 9 is 3 in
    // the result.
    PlayerCharacterDescriptor reduced;
    // The percentage is a whole number: speed 5 at 20 percent gives 5 - 0.05 × 20 = 4.
    reduced._playerSpeed = _playerSpeed - _playerSpeed / 100.0f * static_cast<float>(percent);
    reduced._petSpeed = _petSpeed - _petSpeed / 100.0f * static_cast<float>(percent);
    return reduced;
}

// The projectile is absent from the weapon's serialized field list, so it is filled here. Other
// keys and values that are not objects leave the present projectile as it is.
void WeaponDescriptor::ReadDesignerFields(const ser::Reader& weapon) {
    weapon.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_projectileDescriptor" && value.Kind() == ser::ValueKind::Object)
            ser::Serializer<ProjectileDescriptor>::Read(value, _projectileDescriptor);
    });
}

std::string AbilityAttackDescriptor::GetDamageString(const std::vector<RarityBoost>& stats,
                                                     const storage::ISaveServices* texts) const {
    float damage = _damage;
    float multiplier = 1.0f;
    for (const RarityBoost& stat : stats) {
        if (stat.Boost().Stat() != StatType::AbilityAttackPowerBonus) continue;
        damage += stat.Boost().ValueToAdd();
        // Multipliers add their excess over 1 instead of compounding: two boosts of 1.5 give 1 +
        // 0.5 + 0.5 = 2, not 2.25.
        multiplier += stat.Boost().ValueToMul() - 1.0f;
    }
    const float value = multiplier * damage;
    if (_isDamagePerSecond) return Boost::FormatPerSecondValue(value, texts);
    return Format(CultureInfo::Invariant(), "{0}", value);
}

// ---- the level table ----

bool LevelBoostSet::HasRows(const char* reader) const {
    // The caller chooses its own fallback; the reader argument only names it in the log line.
    if (!_levelSequence.empty()) return true;
    Debug::LogError(Format("The level table has no rows: {0} answers as for a table of no levels.", reader));
    return false;
}

// Climbs level by level through the bounded rows, then divides for the repeating last row, so a
// huge XP costs no extra steps. With rows of 100 and 200 XP, 1100 pays nine steps of 100 to reach
// level 10, then 200 / 200 adds one more: level 11.
int LevelBoostSet::GetLevelForXP(int xp) const {
    // Answered before the table check, so a negative XP logs nothing even on an empty table.
    if (xp < 0) return 0;
    if (!HasRows("GetLevelForXP")) return 1;
    const int rows = static_cast<int>(_levelSequence.size());
    std::int64_t remainder = xp;
    std::int64_t level = 1;
    // The rows before the last serve a bounded number of steps; the last one repeats.
    while (level / SubLevelCount < rows - 1) {
        remainder -= _levelSequence[static_cast<std::size_t>(level / SubLevelCount)]._xp;
        // The step could not be paid in full. An exact payment leaves 0 and still climbs.
        if (remainder < 0) return Saturate(level);
        ++level;
    }
    const int lastCost = _levelSequence.back()._xp;
    // Keeps zero out of the division below; a negative cost would make the level fall as XP grows.
    if (lastCost <= 0) {
        Debug::LogError("The level table's last row costs no XP: the level stops where that row begins.");
        return Saturate(level);
    }
    return Saturate(level + remainder / lastCost);
}

int LevelBoostSet::GetXpForLevel(int playerLevel) const {
    if (playerLevel <= 1) return 0;
    if (!HasRows("GetXpForLevel")) return 0;
    const std::int64_t rows = static_cast<std::int64_t>(_levelSequence.size());
    const std::int64_t lastStep = playerLevel - 1;  // steps k = 1 .. playerLevel - 1
    std::int64_t sum = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        // Row 0 covers nine steps, 1 to 9, because no step starts at level 0; later rows cover
        // ten, such as 10 to 19.
        const std::int64_t first = std::max<std::int64_t>(row * SubLevelCount, 1);
        // The 9 is SubLevelCount - 1 and has to follow that constant. The last row has no upper
        // bound of its own.
        const std::int64_t last = row == rows - 1 ? lastStep : std::min(row * SubLevelCount + 9, lastStep);
        // For level 6, row 1 has first 10 and last 5; without the break its count of -4 would
        // subtract XP.
        if (first > last) break;
        sum += (last - first + 1) * _levelSequence[static_cast<std::size_t>(row)]._xp;
    }
    return Saturate(sum);
}

// One walk serves both bonuses, with the member pointer choosing the column. For rows of 5 and 7
// and a final value of 2, index 24 gives 50 + 70 + 5 × 2 = 130.
float LevelBoostSet::GetIncrement(int levelIndex, float LevelBoost::*value) const {
    const int rows = static_cast<int>(_levelSequence.size());
    const int q = levelIndex / SubLevelCount;
    // Negative for an empty table, so the loop then reads no row.
    const int last = std::min(q, rows - 1);
    float sum = 0.0f;
    for (int i = 0; i <= last; ++i) {
        const float row = _levelSequence[static_cast<std::size_t>(i)].*value;
        // The row holding the index counts only the levels reached, the index included; earlier
        // rows count in full.
        sum += i == q ? row * static_cast<float>(levelIndex - SubLevelCount * q + 1) : row * SubLevelCount;
    }
    // Widened first, because adding 1 to the largest int would overflow.
    const std::int64_t over = static_cast<std::int64_t>(levelIndex) + 1 - std::int64_t{SubLevelCount} * rows;
    if (over >= 1) sum += static_cast<float>(over) * (_finalLevelSequence.*value);
    return sum;
}

float LevelBoostSet::GetHealthIncrement(int levelIndex) const {
    // Called for its log line alone: GetIncrement copes with an empty table.
    HasRows("GetHealthIncrement");
    return GetIncrement(levelIndex, &LevelBoost::_healthBonus);
}

float LevelBoostSet::GetDamageIncrement(int levelIndex) const {
    HasRows("GetDamageIncrement");
    return GetIncrement(levelIndex, &LevelBoost::_damageBonus);
}

// ---- the section ----

const WeaponDescriptor* PlayerCharacterSettings::GetWeaponDescriptor(std::string_view id) const {
    // The id must match exactly, including case; callers must check for null.
    return FirstOf(_weaponDescriptors, [&](const WeaponDescriptor& weapon) { return weapon.Id() == id; });
}

PlayerCharacterDescriptor PlayerCharacterSettings::GetPlayerCharacterDescriptor(
    bool isHoldingAnimal, const FarmSettings& farm) const {
    if (farm.AllowHoldingAnimalsModifySpeed() && isHoldingAnimal)
        return _playerCharacterDescriptor.GetReducedValues(farm.HoldingAnimalSpeedReductionPercent());
    return _playerCharacterDescriptor;
}

float PlayerCharacterSettings::GetWeaponAttackAngle(CharacterAction action) const {
    const WeaponActionDescriptor* descriptor = FirstOf(
        _weaponActionDescriptors, [&](const WeaponActionDescriptor& d) { return d._action == action; });
    return descriptor ? descriptor->_attackAngle : 45.0f;
}

std::optional<wf::Color> PlayerCharacterSettings::GetDamageColor(DamageType damageType) const {
    const DamageTypeDescriptor* descriptor = FirstOf(
        _damageTypeDescriptors, [&](const DamageTypeDescriptor& d) { return d._damageType == damageType; });
    if (!descriptor) return std::nullopt;
    return descriptor->Color();
}

const AbilityAttackDescriptor* PlayerCharacterSettings::GetAbilityDescriptor(AbilityAttackType type) const {
    return FirstOf(_abilityAttackDescriptors,
                   [&](const AbilityAttackDescriptor& d) { return d.Type() == type; });
}

std::optional<AtlasSprite> PlayerCharacterSettings::GetAbilityIcon(AbilityAttackType type) const {
    if (_abitityAtackSpriteAtlas.empty()) return std::nullopt;
    return AtlasSprite{_abitityAtackSpriteAtlas, ser::NameOrNumber(type)};
}

std::vector<ResourceType> PlayerCharacterSettings::GetBackpackFilterResources(
    BackpackFilter::Type type) const {
    const BackpackFilterDescriptor* filter =
        FirstOf(_backpackFilters, [&](const BackpackFilterDescriptor& f) { return f._type == type; });
    return filter ? filter->_resources : std::vector<ResourceType>();
}

std::vector<ResourcePrice> PlayerCharacterSettings::GetLevelUpRewards(int level) const {
    if (_levelUpRewards.empty()) return {};
    // With bands 5 and 10, level 6 takes band 10. The first match wins, so the nearest band is
    // found only if the list ascends.
    const LevelUpRewards* band =
        FirstOf(_levelUpRewards, [&](const LevelUpRewards& b) { return b._level >= level; });
    if (!band) {
        // The level lies past every band, so the greatest one serves; among equals the earliest
        // stays.
        band = &_levelUpRewards.front();
        for (const LevelUpRewards& candidate : _levelUpRewards)
            if (candidate._level > band->_level) band = &candidate;
    }
    std::vector<ResourcePrice> rewards = band->_rewards;
    const std::map<ResourceType, int> runes = RuneTypes::GetRandomRunesSet(band->_runes);
    // Walking RunesList rather than the map gives the entries that list's order, not the map's key
    // order.
    for (ResourceType rune : RuneTypes::RunesList) {
        auto it = runes.find(rune);
        if (it != runes.end() && it->second != 0) rewards.emplace_back(rune, it->second);
    }
    return rewards;
}

void PlayerCharacterSettings::ReadDesignerFields(const ser::Reader& section) {
    section.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        if (key == "_abitityAtackSpriteAtlas" && value.Kind() == ser::ValueKind::String) {
            _abitityAtackSpriteAtlas = std::string(value.GetString());
        } else if (key == "_weaponDescriptors" && value.Kind() == ser::ValueKind::Array) {
            value.ForEachElement([&](std::size_t index, const ser::Reader& weapon) {
                // Records pair by position, not by id, so both lists need the same order. Elements
                // beyond the loaded weapons are ignored, and before the weapons are loaded nothing
                // is filled.
                if (index < _weaponDescriptors.size() && weapon.Kind() == ser::ValueKind::Object)
                    _weaponDescriptors[index].ReadDesignerFields(weapon);
            });
        }
    });
}

}  // namespace wf::settings
