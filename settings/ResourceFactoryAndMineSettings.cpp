/*
 * Answers lookups and price questions about mines, gem mines and dedicated factories from tables
 * already loaded into the settings. A gem mine query first picks a preset by data version, then
 * the gem's tables in it, then a level clamped into one table. Searches are linear and the first
 * match wins, so the order of entries in the data matters. Lookups that return pointers point into
 * the settings' own vectors, so a result is valid only while those stay unchanged.
 */
#include "settings/ResourceFactoryAndMineSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/SettingsHelpers.h"

namespace wf::settings {

namespace {

template <class T>
const T* FirstOfType(const std::vector<T>& list, ResourceType type) {
    for (const T& entry : list)
        if (entry.ResourceType() == type) return &entry;
    return nullptr;
}

}  // namespace

SpecialMineUpgradeSettings GetValueAtClampedLevel(const std::vector<SpecialMineUpgradeSettings>& table,
                                                  int level, std::string_view tableName,
                                                  const EmptyTableReport& report) {
    // The empty case has to leave before the clamp, since a last index of -1 would give std::clamp
    // an upper bound below its lower one, which is undefined. The message is a lambda, so its text
    // is built only if the report calls it.
    if (report.IsEmpty(table.empty(), [&] {
            return "The level table " + std::string(tableName) +
                   " is empty: every level has the value 0 and costs nothing.";
        }))
        return {};
    // The size is made signed before subtracting, so negative levels compare properly. With 5
    // entries, level 9 reads index 4 and level -3 reads index 0.
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

// ---- SpecialMineSettings ----

SpecialMineUpgradeSettings SpecialMineSettings::GetProductionSettings(int level) const {
    return GetValueAtClampedLevel(_productionLevels, level, "_productionLevels", _emptyProduction);
}

// Each of the three tables has its own report, so a logged empty production table doesn't silence
// an empty speed table.
SpecialMineUpgradeSettings SpecialMineSettings::GetSpeedSettings(int level) const {
    return GetValueAtClampedLevel(_speedLevels, level, "_speedLevels", _emptySpeed);
}

SpecialMineUpgradeSettings SpecialMineSettings::GetCapacitySettings(int level) const {
    return GetValueAtClampedLevel(_capacityLevels, level, "_capacityLevels", _emptyCapacity);
}

namespace {

// A result of 0 means either that the first entry qualifies or that none does. With values 10, 20,
// 30 and "at least", 25 gives index 2, but 40 gives 0 and not the top level.
template <class Qualifies>
int FirstLevelIndex(const std::vector<SpecialMineUpgradeSettings>& table, Qualifies qualifies) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (qualifies(table[i].Value())) return static_cast<int>(i);
    return 0;
}

}  // namespace

int SpecialMineSettings::GetProductionLevelIndex(const SpecialMineUpgradeSettings& s) const {
    return FirstLevelIndex(_productionLevels, [&](float value) { return value >= s.Value(); });
}

// The comparison is reversed because a shorter cycle is the better one: with times 60, 50, 40, a
// level of 45 maps to index 2.
int SpecialMineSettings::GetSpeedLevelIndex(const SpecialMineUpgradeSettings& s) const {
    return FirstLevelIndex(_speedLevels, [&](float value) { return value <= s.Value(); });
}

int SpecialMineSettings::GetCapacityLevelIndex(const SpecialMineUpgradeSettings& s) const {
    return FirstLevelIndex(_capacityLevels, [&](float value) { return value >= s.Value(); });
}

// ---- SpecialMineSettingsPreset ----

const SpecialMineSettings* SpecialMineSettingsPreset::GetSpecialMineSettings(ResourceType type) const {
    return FirstOfType(_settings, type);
}

// ---- time skip ----

int MineTimeSkipPreset::GetPricePerMinute(float production, float capacity, float remainingTime,
                                          float maxProduction, float maxCapacity, float maxTime,
                                          int skipPrice) const {
    const float maxSum = maxProduction + maxCapacity;
    // Written as negated comparisons so that NaN is caught along with zero and negative values,
    // before either is used as a divisor.
    if (!(maxTime > 0.0f) || !(maxSum > 0.0f)) {
        Debug::LogError(
            "A gem mine skip cannot be priced without a cycle time and top levels: it costs the "
            "full skip price.");
        return skipPrice;
    }
    // With 30 of 60 left, production plus capacity 10 of 20, both weights 0.5 and a skip price of
    // 100: 0.5 × (0.5 × 0.5 + 0.5) × 100 = 37.5, which rounds to 38.
    const float price = remainingTime / maxTime * (((production + capacity) / maxSum) * _x + _y) *
                        static_cast<float>(skipPrice);
    return RoundHalfEvenToInt(price);
}

int MineTimeSkipPreset::SkipPrice(float timeInMinutes) {
    const float t = timeInMinutes * 60.0f;
    // Zero must be tested first, because the next line would charge 1 for it.
    if (t == 0.0f) return 0;
    if (!(t > 60.0f)) return 1;  // up to a minute, a negative time and NaN alike
    // The pieces meet at their limits, so the price never jumps; a changed constant must keep
    // that. 30 minutes is 1800 seconds: 1 + 1740 × 209 / 3540 = 103.7, so 104. 24 hours is 86400
    // seconds: 400 + 43200 / 6048 = 407.1, so 407.
    float price;
    if (t <= 3600.0f)
        price = 1.0f + (t - 60.0f) * 209.0f / 3540.0f;
    else if (t <= 28800.0f)
        price = 210.0f + (t - 3600.0f) * 60.0f / 25200.0f;
    else if (t <= 43200.0f)
        price = 270.0f + (t - 28800.0f) * 130.0f / 14400.0f;
    else
        price = 400.0f + (t - 43200.0f) / 6048.0f;
    return RoundHalfEvenToInt(price);
}

const MineTimeSkipPreset* MinesTimeSkipSettings::GetPresetFor(ResourceType resourceType) const {
    // Matches the mine's gem, not the currency that ResourceType() returns, so FirstOfType doesn't
    // fit here. The type needs its namespace because the accessor of the same name hides it inside
    // the class.
    for (const settings::MineTimeSkipPreset& preset : _mineTimeSkipPreset)
        if (preset.MineType() == resourceType) return &preset;
    return nullptr;
}

// ---- DedicatedFactoryDescriptor ----

std::string DedicatedFactoryDescriptor::NameKey() const {
    std::string key = _productId;
    // The character goes in as unsigned char because std::tolower is undefined for negative values
    // other than EOF. Only the copy is changed, so "WoodMill" gives "woodmill_key" and the stored
    // id keeps its case.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key + "_key";
}

// ---- the section ----

const ResourceMineSettings* ResourceFactoryAndMineSettings::GetResourceMineSettings(
    ResourceType resourceType) const {
    return FirstOfType(_resourceMineSettings, resourceType);
}

const SpecialMineSettingsPreset* ResourceFactoryAndMineSettings::GetActualSpecialMineSettingsPreset() const {
    if (_emptyPresets.IsEmpty(_specialMineSettingsPresets.empty(),
                              [] { return "The gem mine presets are empty: no gem mine has tables."; }))
        return nullptr;
    return &_specialMineSettingsPresets.back();
}

// Relies on presets sorted by rising maximum version. With maximums 1, 3 and 5, version 2 gets the
// second preset and version 9 falls back to the last.
const SpecialMineSettingsPreset* ResourceFactoryAndMineSettings::GetSpecialMineSettingsPreset(
    int version) const {
    for (const SpecialMineSettingsPreset& preset : _specialMineSettingsPresets)
        if (preset.MaxVersion() >= version) return &preset;
    return GetActualSpecialMineSettingsPreset();
}

const SpecialMineSettings* ResourceFactoryAndMineSettings::GetSpecialMineSettings(
    ResourceType type, int specialMineDataVersion) const {
    const SpecialMineSettingsPreset* preset = _useOldSettingsForOldUsers
                                                  ? GetSpecialMineSettingsPreset(specialMineDataVersion)
                                                  : GetActualSpecialMineSettingsPreset();
    // Null covers two cases, no presets at all and a preset without this gem, so callers can't
    // tell them apart.
    return preset ? preset->GetSpecialMineSettings(type) : nullptr;
}

const SpecialMineContent* ResourceFactoryAndMineSettings::GetSpecialMineContent(ResourceType type) const {
    return FirstOfType(_designer._specialMineContent, type);
}

bool ResourceFactoryAndMineSettings::IsResourceMineUnlocked(ResourceType resourceType,
                                                            const UpgradeLevel& upgradeLevel) {
    // The filter comes before the subtraction, which for other resources would name an unrelated
    // upgrade. Each gem's value and its upgrade's value must add up to 78, so renumbering either
    // enum breaks the mapping.
    switch (resourceType) {
        case ResourceType::Sapphire:
        case ResourceType::Emerald:
        case ResourceType::Ruby:
        case ResourceType::Crystal:
            break;
        default:
            return false;
    }
    // SapphireMines 32, EmeraldMines 31, RubyMines 30, CrystalMines 29.
    const auto mines = static_cast<UpgradeType>(78 - static_cast<int>(resourceType));
    // An unset callback counts as locked; calling it would throw std::bad_function_call.
    return upgradeLevel && upgradeLevel(mines) > 0;
}

// A record with an empty icon still gives a non-null pointer, so null means only that no record
// has this id.
const std::string* ResourceFactoryAndMineSettings::GetDedicatedFactoryIcon(std::string_view productId) const {
    for (const DedicatedFactoryContentDescriptor& content : _designer._dedicatedFactoryContent)
        if (content.ProductId() == productId) return &content.Icon();
    return nullptr;
}

// Fills only the icon records. Until it has run, the icon lookups have nothing to find unless the
// records were set elsewhere.
void ResourceFactoryAndMineSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
