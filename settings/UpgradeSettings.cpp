/*
 * Turns upgrade levels into values and prices and answers which upgrades exist, where they are
 * shown and which records describe them. Levels count from 1, so the tables are read at level - 1.
 * Record lookups return pointers into the section's own lists, which is why the live descriptors
 * copy what they find. Those descriptors are created on demand by GetUpgradeDescriptor and cached;
 * after the lists change, ReapplyUpgradeDescriptorInstances must run to bind them to the new
 * records and notify their subscribers.
 */
#include "settings/UpgradeSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <string_view>

#include "app/lark/NumericExtensions.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/UpgradeDescriptor.h"

namespace wf::settings {

namespace {

// Two decimals, halves to the even neighbour (2.125 gives 2.12), computed in double as the game's
// rounding of a float does.
float RoundTo2Decimals(float value) {
    // A float times 100 fits exactly in a double, so a tie is judged on the float's true value and
    // not on a rounded product.
    double scaled = static_cast<double>(value) * 100.0;
    // Infinity and NaN pass through unchanged.
    if (!std::isfinite(scaled)) return value;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

bool IsBlank(std::string_view text) {
    // Empty text counts as blank too. The unsigned char parameter matters, since isspace is
    // undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// base × mul^(level - 1) when mul > 1, then + add × (level - 1) when add > 0 (for level > 1).
float Progress(float base, float mul, float add, int level) {
    if (level <= 1) return base;
    float steps = static_cast<float>(level - 1);
    // The multiplier comes before the addition, so the added part is not multiplied. Base 100, mul
    // 1.5, add 10 at level 3 gives 100 × 2.25 + 20 = 245. A mul of 1 or less, or an add of 0 or
    // less, has no effect.
    if (mul > 1.0f) base *= std::pow(mul, steps);
    if (add > 0.0f) base += add * steps;
    return base;
}

}  // namespace

// ---- economy record ----

float UpgradeEconomyDescriptor::GetValue(int level) const {
    const std::size_t count = _values.size();
    if (level <= 0 || count == 0) return 0.0f;
    const std::size_t index = static_cast<std::size_t>(level) - 1;
    float value = _values[std::min(index, count - 1)];
    // Past the end, a table of three or more entries goes on by its last difference: for 1, 2, 4,
    // level 5 is 4 + 2 × 2 = 8. A shorter table repeats its last entry.
    if (count >= 3 && index > count - 1) {
        float step = _values[count - 1] - _values[count - 2];
        value += step * static_cast<float>(index - (count - 1));
    }
    return RoundTo2Decimals(value);
}

ResourceSet UpgradeEconomyDescriptor::GetPrice(int level) const {
    if (_prices.empty()) return ResourceSet(ResourceType::Money, 0);
    // Prices are clamped, not extrapolated: with three prices, level 9 costs the third and level 0
    // the first. The 64-bit type keeps level - 1 from overflowing at the smallest int.
    const long long index =
        std::clamp(static_cast<long long>(level) - 1, 0LL, static_cast<long long>(_prices.size()) - 1);
    return _prices[static_cast<std::size_t>(index)];
}

bool UpgradeEconomyDescriptor::MatchesId(std::string_view id) const {
    // A record without ids answers the empty id only; its use as a fallback for other ids is
    // decided in GetUpgradeEconomyDescriptor.
    if (id.empty() && _ids.empty()) return true;
    return std::find(_ids.begin(), _ids.end(), id) != _ids.end();
}

// ---- stand-alone progressions ----

float UpgradeProgressionDescriptor::GetValue(int level) const {
    float raw = 0.0f;
    if (level >= 1) {
        raw = _initialValue;
        const std::size_t steps = static_cast<std::size_t>(level) - 1;
        // The sequence holds increments, not values. Starting at 10 with increments 1 and 2, level
        // 5 takes four steps: 10 + 1 + 2 + 2 × 2 = 17.
        if (!_fixedSequence.empty()) {
            const std::size_t inTable = std::min(steps, _fixedSequence.size());
            for (std::size_t i = 0; i < inTable; ++i) raw += _fixedSequence[i];
            // Past its end the last entry repeats.
            if (steps > inTable) raw += _fixedSequence.back() * static_cast<float>(steps - inTable);
            // The multiplier acts on the whole sum, initial value included. _valueToAdd is not
            // used when there is a sequence.
            if (_valueToMul > 1.0f) raw *= std::pow(_valueToMul, static_cast<float>(steps));
        } else {
            raw = Progress(raw, _valueToMul, _valueToAdd, level);
        }
    }
    // The cap is applied after rounding, so a capped result is exactly _maxValue.
    return std::min(RoundTo2Decimals(raw), _maxValue);
}

ResourceSet SpecialPriceUpgradeProgressionDescriptor::GetValue(int level) const {
    // Fixed prices fall on every _priceCapSequenceStep-th level from the offset on. With offset
    // 10, step 5 and two entries, level 10 takes the first, 15 the second and 20 the second again,
    // while 12 uses the formula. The check that the step is positive also protects the remainder
    // below from dividing by zero.
    if (level >= 1 && !_priceCapSequence.empty() && _priceCapSequenceStep > 0 &&
        level >= _priceCapSequenceOffset) {
        const long long distance = static_cast<long long>(level) - _priceCapSequenceOffset;
        if (distance % _priceCapSequenceStep == 0) {
            const long long index = std::min(distance / _priceCapSequenceStep,
                                             static_cast<long long>(_priceCapSequence.size()) - 1);
            // Returned as listed, without the rounding to tens or the maximum that the formula's
            // prices get.
            return _priceCapSequence[static_cast<std::size_t>(index)];
        }
    }
    const double raw = level < 1 ? 0.0 : Progress(_initialValue, _valueToMul, _valueToAdd, level);
    // A formula past the float range is past any cap.
    if (std::isnan(raw)) return ResourceSet(ResourceType::Money, 0);
    // Drops the fraction and the last digit: 1234.7 becomes 1230. Infinity skips this because its
    // fmod is NaN, which would defeat the limits below.
    double whole = std::isinf(raw) ? raw : std::trunc(raw) - std::fmod(std::trunc(raw), 10.0);
    whole = std::min(whole, static_cast<double>(_maxValue));
    // A negative infinity is raised to the smallest int here, since converting an out-of-range
    // double to int is undefined.
    whole = std::max(whole, static_cast<double>(std::numeric_limits<int>::min()));
    return ResourceSet(ResourceType::Money, static_cast<int>(whole));
}

// ---- section ----

UpgradeSettings::UpgradeSettings() = default;
// Defined here, where UpgradeDescriptor is a complete type, as destroying the cached descriptors
// requires.
UpgradeSettings::~UpgradeSettings() = default;
UpgradeSettings::DescriptorCache::DescriptorCache() = default;
// Copies nothing on purpose: each descriptor points back to the section that made it, so a copied
// section starts with an empty cache and makes its own.
UpgradeSettings::DescriptorCache::DescriptorCache(const DescriptorCache&) {}
UpgradeSettings::DescriptorCache::~DescriptorCache() = default;

int UpgradeSettings::UpgradeScreenMoneyProgressiveAmount(int claims) const {
    // A period below 1 would divide by zero or count backwards, so it means no progression.
    // Otherwise the amount grows once per full period: amount 100, step 20, period 3 and 7 claims
    // give 100 + 20 × 2 = 140.
    if (_upgradeScreenMoneyProgressionPeriod < 1 || claims < 0) return _upgradeScreenMoneyAmount;
    const int periods = claims / _upgradeScreenMoneyProgressionPeriod;
    return lark::SafePlus(_upgradeScreenMoneyAmount,
                          lark::SafeMultiply(_upgradeScreenMoneyProgressionStep, periods));
}

std::vector<UpgradeType> UpgradeSettings::GetUpgradeTypes(std::string_view islandName) const {
    // A blank name returns the factory types as they are, without the filtering and sorting done
    // for an island.
    if (IsBlank(islandName)) return _upgradeFactoryTypes;

    std::vector<UpgradeType> types = _islandDefaultUpgradeTypes;
    auto listNaming = [&](std::string_view name) -> const IslandUpgradeTypesList* {
        for (const IslandUpgradeTypesList& list : _islandUpgradeTypes)
            if (std::find(list.IslandNames().begin(), list.IslandNames().end(), name) !=
                list.IslandNames().end())
                return &list;
        return nullptr;
    };
    // A list that names the island exactly wins; only without one does a name containing
    // "DistantIsland" use the list shared by those islands.
    const IslandUpgradeTypesList* island = listNaming(islandName);
    if (!island && islandName.find("DistantIsland") != std::string_view::npos)
        island = listNaming(IslandUpgradeTypesList::DistantIslandsName);
    if (island) types.insert(types.end(), island->Types().begin(), island->Types().end());

    // Handlers add a type only if it is also a factory type, so a handler's None is not added
    // unless that list holds it.
    if (IUpgradeMissions* missions = IUpgradeMissions::Current())
        for (UpgradeType type : missions->IslandUpgradeControlTypes())
            if (Contains(_upgradeFactoryTypes, type)) types.push_back(type);

    // Duplicates are dropped, and so are types without a content record; the position lookup below
    // therefore always finds its record.
    std::vector<UpgradeType> result;
    for (UpgradeType type : types)
        if (!Contains(result, type) && GetUpgradeContentDescriptor(type)) result.push_back(type);

    const auto& content = _designer._upgradeContentDescriptors;
    auto position = [&](UpgradeType type) {
        return std::find_if(
                   content.begin(), content.end(),
                   [&](const UpgradeContentDescriptor& record) { return record.UpgradeType() == type; }) -
               content.begin();
    };
    // The designer's content order decides the final order, not the order in which the types were
    // gathered above.
    std::stable_sort(result.begin(), result.end(),
                     [&](UpgradeType a, UpgradeType b) { return position(a) < position(b); });
    return result;
}

int UpgradeSettings::UpgradeTypePosition(UpgradeType upgradeType) const {
    auto it = std::find(_upgradeScreenTypes.begin(), _upgradeScreenTypes.end(), upgradeType);
    // -1 means the type is not on the upgrade screen; a type listed twice gets its first position.
    return it == _upgradeScreenTypes.end() ? -1 : static_cast<int>(it - _upgradeScreenTypes.begin());
}

const UpgradeEconomyDescriptor* UpgradeSettings::GetUpgradeEconomyDescriptor(UpgradeType upgradeType,
                                                                             std::string_view id,
                                                                             bool useOverride) const {
    auto find = [&](const std::vector<UpgradeEconomyDescriptor>& list,
                    auto&& matches) -> const UpgradeEconomyDescriptor* {
        for (const UpgradeEconomyDescriptor& record : list)
            if (record.UpgradeType() == upgradeType && matches(record)) return &record;
        return nullptr;
    };
    auto matchesId = [&](const UpgradeEconomyDescriptor& record) { return record.MatchesId(id); };
    // An override is preferred only if it matches the id. Otherwise the ordinary list is searched
    // by id, and last comes the type's first record without ids.
    if (useOverride)
        if (auto* record = find(_upgradeEconomyOverrideDescriptors, matchesId)) return record;
    if (auto* record = find(_upgradeEconomyDescriptors, matchesId)) return record;
    // The type's fallback for any id; the override list has none of its own.
    return find(_upgradeEconomyDescriptors,
                [](const UpgradeEconomyDescriptor& record) { return record.Ids().empty(); });
}

const UpgradeContentDescriptor* UpgradeSettings::GetUpgradeContentDescriptor(UpgradeType upgradeType) const {
    // The first record of the type wins. The pointer is valid only while the list is left
    // unchanged.
    for (const UpgradeContentDescriptor& record : _designer._upgradeContentDescriptors)
        if (record.UpgradeType() == upgradeType) return &record;
    return nullptr;
}

IUpgradeDescriptor& UpgradeSettings::GetUpgradeDescriptor(UpgradeType upgradeType, std::string_view id) {
    auto& byId = _upgradeDescriptorInstances.byType[upgradeType];
    auto it = byId.find(id);
    if (it != byId.end()) return *it->second;
    // Stored before it is bound, so a lookup made while it binds finds this one.
    auto& slot = byId[std::string(id)];
    slot = std::make_unique<UpgradeDescriptor>(*this, upgradeType, std::string(id));
    return *slot;
}

void UpgradeSettings::ReapplyUpgradeDescriptorInstances() {
    // A snapshot: descriptors that a subscriber makes during the pass are bound when they are made.
    std::vector<UpgradeDescriptor*> descriptors;
    // The map holds the descriptors through pointers, so the collected addresses stay good when a
    // subscriber adds entries.
    for (auto& [type, byId] : _upgradeDescriptorInstances.byType)
        for (auto& [id, descriptor] : byId) descriptors.push_back(descriptor.get());
    // Each descriptor is bound before its own event is raised, so its subscribers read the new
    // records. If binding throws, the event is skipped for that descriptor; an exception in either
    // step is logged and the pass goes on to the next.
    for (UpgradeDescriptor* descriptor : descriptors) {
        try {
            descriptor->UpdateDescriptors();
        } catch (const std::exception& e) {
            Debug::LogException(e);
            continue;
        }
        try {
            descriptor->ApplyDescriptors();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void UpgradeSettings::ReadDesignerFields(const ser::Reader& section) {
    // Only _designer is written, so the economy lists and the screen amounts keep what they held.
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
