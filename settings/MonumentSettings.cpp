/*
 * Works out what a monument's boosts are worth and how they are written, which fossil drops next,
 * and whether a monument can be crafted or upgraded. The player's state is read and changed
 * through IMonumentProgress, while the descriptors stay as they were loaded. Crafting and
 * upgrading check the fossils and the price first, then pay, then raise the level, so a refusal
 * takes nothing. A fossil drop is drawn by weight twice: first the monument, then one of its
 * fossils. The localized per-second text is cached once for the whole program.
 */
#include "settings/MonumentSettings.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/NotEnough.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/ResourcePairs.h"

namespace wf::settings {

namespace {

// The first element whose running sum of weights exceeds a draw from 0 to the total less 0.00001 (both
// ends included); -1 without elements or without a positive total.
int DrawIndexByWeight(const std::vector<float>& weights) {
    float total = 0.0f;
    for (float weight : weights) total += weight;
    // Written as a negation so that a NaN total is refused as well.
    if (!(total > 0.0f)) return -1;
    const float r = Random::Range(0.0f, total - 0.00001f);
    float running = 0.0f;
    // With weights 1, 0 and 3 the draw lies between 0 and 3.99999. A draw of 0.5 gives index 0; a
    // draw of 1.0 is not exceeded by the sums 1 and 1, so it gives index 2. The weight of 0 adds
    // nothing to the sum and so gets no share.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > r) return static_cast<int>(i);
    }
    return -1;
}

// The count of the type in the step's fossils (the first entry of it), 0 when not listed.
int FossilNeed(const MonumentUpgradeDescriptor& step, ResourceType type) {
    for (const ResourceSet& fossil : step.RequiredFossils().Price())
        if (fossil.Type() == type) return fossil.Count();
    return 0;
}

// Whole seconds from the time to now, -1 when the time is not recorded.
int SecondsSince(const std::optional<DateTime>& time, DateTime now) {
    if (!time) return -1;
    const double seconds = (now - time->ToUniversalTime()).TotalSeconds();
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. The cast drops the fraction, so 59.9 becomes 59, and a time later than now gives
    // a negative number or 0.
    return static_cast<int>(std::clamp(seconds, -2147483648.0, 2147483647.0));
}

// Stays empty until PerSecondString has localized the text once. The static lives as long as the
// program, so tests have to clear it between cases.
std::optional<std::string>& PerSecondCache() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

// ---- Boost ----

Boost Boost::Create(StatType boostType, float valueToAdd, float valueToMul) {
    Boost boost(boostType);
    boost._valueToAdd = valueToAdd;
    boost._valueToMul = valueToMul;
    return boost;
}

// Takes the inventory settings from the global GameSettings and passes them to the overload below.
// Without an instance the unscaled value to add is returned and an error is logged.
float Boost::GetBonusValue(ItemRarity rarity, int level, bool isLegacy) const {
    if (const GameSettings* settings = GameSettings::Instance())
        return GetBonusValue(rarity, level, isLegacy, settings->GetInventorySettings());
    Debug::LogError("No designer settings: a boost's value is not scaled by rarity and level.");
    return _valueToAdd;
}

float Boost::GetBonusValue(ItemRarity rarity, int level, bool isLegacy,
                           const InventorySettings& inventory) const {
    return inventory.RecalculateValue(_valueToAdd, rarity, level, isLegacy);
}

float Boost::GetBonusValue(const storage::EquipmentItem& item) const {
    return GetBonusValue(item.Rarity(), item.Level(), item.IsLegacy());
}

// Rarity, level and legacy state matter only for added values; a multiplier is the same for every
// item.
float Boost::GetValue(ItemRarity rarity, int level, bool isLegacy) const {
    return IsMultiplier() ? GetMultiplier() : GetBonusValue(rarity, level, isLegacy);
}

float Boost::GetValue(const storage::EquipmentItem& item) const {
    return GetValue(item.Rarity(), item.Level(), item.IsLegacy());
}

float Boost::GetMultiplier() const {
    // Turns a factor into its gain: 1.25 gives 0.25. A factor of 1 or less gives 0, so a
    // multiplier never shows up as a loss.
    return std::max(_valueToMul - 1.0f, 0.0f);
}

std::string Boost::ToString(ItemRarity rarity, int level, bool isLegacy,
                            const storage::ISaveServices* texts) const {
    return FormatValue(*this, rarity, level, isLegacy, texts);
}

std::string Boost::ToString(const storage::EquipmentItem& item, const storage::ISaveServices* texts) const {
    return ToString(item.Rarity(), item.Level(), item.IsLegacy(), texts);
}

std::string Boost::FormatValue(const Boost& boost, ItemRarity rarity, int level, bool isLegacy,
                               const storage::ISaveServices* texts) {
    if (boost.IsMultiplier()) return FormatPercentageValue(boost.GetMultiplier(), boost.Stat());
    return FormatAdditionalValue(boost.GetBonusValue(rarity, level, isLegacy), boost.Stat(), texts);
}

// Formats a value that is already worked out. For a multiplier it must be the gain and not the
// factor: 0.25 is written as "+25%", while 1.25 would become "+125%".
std::string Boost::FormatValue(const Boost& boost, float value, const storage::ISaveServices* texts) {
    return boost.IsMultiplier() ? FormatPercentageValue(value, boost.Stat())
                                : FormatAdditionalValue(value, boost.Stat(), texts);
}

std::string Boost::FormatAdditionalValue(float value, StatType stat, const storage::ISaveServices* texts) {
    // Values below 0.01, negative ones included, give an empty text instead of a number.
    if (value < 0.01f) return {};
    if (stat == StatType::HealthRestoreBonus) return FormatPerSecondValue(value, texts);
    return Format("{0:0.##}", value);
}

std::string Boost::FormatPercentageValue(float value, StatType) {
    // The limit is one hundredth of a percent, since the value is multiplied by 100 below: 0.125
    // becomes "+12.5%". The stat has no effect on the text.
    if (value < 0.0001f) return {};
    return Format("+{0:0.##}%", value * 100.0f);
}

std::string Boost::FormatPerSecondValue(float value, const storage::ISaveServices* texts) {
    const std::string pattern = PerSecondString(texts);
    // The number is formatted first and inserted as finished text, so the localized pattern needs
    // only a plain {0}: "{0}/s" with 2.5 gives "2.5/s".
    const std::string number = Format("{0:0.##}", value);
    try {
        // The pattern comes from localization data, so a malformed one is possible; it is logged
        // and shown as it is instead of letting the exception escape.
        return Format(pattern, number);
    } catch (const std::exception& e) {
        Debug::LogError("The per-second text \"" + pattern + "\" is no format pattern: " + e.what());
        return pattern;
    }
}

std::string Boost::FormatPlusCountValue(float value) {
    return Format("+{0:0}", value);
}

// Only a successful localization is cached. While the texts are absent, not ready or disabled, or
// lack the key, the key itself is returned and the next call tries again. Once the cache is
// filled, the texts argument is no longer consulted.
std::string Boost::PerSecondString(const storage::ISaveServices* texts) {
    auto& cache = PerSecondCache();
    if (cache) return *cache;
    if (!texts || !texts->IsLocalizationReady() || !texts->IsLocalizationEnabled() ||
        !texts->HasLocalizedString(PerSecondKey))
        return PerSecondKey;
    try {
        // If the call throws, the assignment does not happen and the cache stays empty for a later
        // attempt.
        cache = texts->GetLocalizedString(PerSecondKey);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The per-second text could not be localized: ") + e.what());
        return PerSecondKey;
    }
    return *cache;
}

void Boost::ResetForTests() {
    PerSecondCache().reset();
}

// ---- FossilData ----

bool FossilData::IsAllFossilsDroped(const MonumentDescriptor& monument, IMonumentProgress& progress) const {
    // Compares the fossils in storage plus those spent on reached levels with the need of all
    // levels. With needs of 2, 3 and 5, level 2 and 4 in storage, held is 4 + 2 + 3 = 9 against
    // 10, so the fossil can still drop. The sums are long long so that adding many int counts does
    // not overflow.
    long long held = progress.GetResource(MonumentDescriptor::PlayerStorage, _fossilType);
    const int level = progress.GetUpgradeLevel(monument.Id());
    long long total = 0;
    const auto& upgrades = monument.Upgrades();
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const int need = FossilNeed(upgrades[i], _fossilType);
        if (static_cast<int>(i) < level) held += need;  // consumed by the levels already reached
        total += need;
    }
    return held >= total;
}

// ---- MonumentDescriptor ----

StatType MonumentDescriptor::BoostType() const {
    return _boosts.empty() ? StatType::None : _boosts.front().Stat();
}

std::optional<ResourceSet> MonumentDescriptor::GetCraftPrice() const {
    // Crafting is the first upgrade step, so its price is the craft price; a monument without
    // steps has none.
    if (_upgrades.empty()) return std::nullopt;
    return _upgrades.front().UpgradePrice();
}

// An index past the end gives the last step again, so the result does not show that the top level
// is reached; ask IsMaxLevel for that. The pointer is null only without any steps.
const MonumentUpgradeDescriptor* MonumentDescriptor::GetMonumentUpgradeDescriptor(int levelIndex) const {
    if (_upgrades.empty()) return nullptr;
    const int last = static_cast<int>(_upgrades.size()) - 1;
    return &_upgrades[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

Boost MonumentDescriptor::GetBoost(int levelIndex) const {
    if (_boosts.empty()) {
        Debug::LogError("The monument " + _id + " has no boosts: its level boosts nothing.");
        return Boost(StatType::None);
    }
    const int last = static_cast<int>(_boosts.size()) - 1;
    // With three boosts, index 7 gives the third and index -1 the first.
    return _boosts[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

bool MonumentDescriptor::IsMaxLevel(IMonumentProgress& progress) const {
    // The level is also the index of the next step: with three steps, level 2 still has step 2
    // ahead and level 3 is the maximum. Without steps, level 0 already counts as the maximum.
    return progress.GetUpgradeLevel(_id) >= static_cast<int>(_upgrades.size());
}

std::optional<MonumentDescriptor::Shortfall> MonumentDescriptor::FindMissingFossil(
    const MonumentUpgradeDescriptor& step, IMonumentProgress& progress) const {
    for (const ResourceSet& fossil : step.RequiredFossils().Price()) {
        // Stops at the first fossil that falls short and reports only the difference: 3 held of 5
        // needed gives 2.
        const int held = progress.GetResource(PlayerStorage, fossil.Type());
        if (held < fossil.Count()) return Shortfall{fossil.Type(), fossil.Count() - held};
    }
    return std::nullopt;
}

bool MonumentDescriptor::IsEnoughParts(IMonumentProgress& progress) const {
    // Must come first: at the top level the step lookup would return the last step once more and
    // the fossils would be compared with that.
    if (IsMaxLevel(progress)) return false;
    return IsEnoughFossilsForUpgrade(progress);
}

// Looks at the fossils alone; the upgrade price is left to TryUpgrade.
bool MonumentDescriptor::IsEnoughFossilsForUpgrade(IMonumentProgress& progress) const {
    const MonumentUpgradeDescriptor* step = GetMonumentUpgradeDescriptor(progress.GetUpgradeLevel(_id));
    return step && !FindMissingFossil(*step, progress);
}

bool MonumentDescriptor::IsMonumentAvailable(const IMonumentProgress& progress) const {
    // A blank lock means that no mission is required.
    return IsBlankName(_missionLock) || progress.IsMissionCompleted(_missionLock);
}

bool MonumentDescriptor::IsAllFossilsDroped(IMonumentProgress& progress) const {
    // all_of is true for an empty list, so a monument without fossils counts as finished and is
    // passed over for drops.
    return std::all_of(_fossilsToBuild.begin(), _fossilsToBuild.end(),
                       [&](const FossilData& fossil) { return fossil.IsAllFossilsDroped(*this, progress); });
}

ResourceType MonumentDescriptor::GetFossilForDrop(IMonumentProgress& progress) const {
    std::vector<const FossilData*> candidates;
    std::vector<float> weights;
    for (const FossilData& fossil : _fossilsToBuild) {
        if (fossil.IsAllFossilsDroped(*this, progress)) continue;
        // Both vectors grow together, so the drawn index fits either of them. An empty or
        // weightless selection leads to None.
        candidates.push_back(&fossil);
        weights.push_back(fossil.DropWeight());
    }
    const int index = DrawIndexByWeight(weights);
    return index < 0 ? ResourceType::None : candidates[static_cast<std::size_t>(index)]->FossilType();
}

// Takes the price and the fossils without checking them, so callers must have done so. A fossil is
// marked as used once per entry, whatever its count.
void MonumentDescriptor::Pay(const MonumentUpgradeDescriptor& step, IMonumentProgress& progress) const {
    const ResourceSet& price = step.UpgradePrice();
    progress.RemoveResource(PlayerStorage, price.Type(), price.Count(), Placement);
    for (const ResourceSet& fossil : step.RequiredFossils().Price()) {
        progress.RemoveResource(PlayerStorage, fossil.Type(), fossil.Count(), Placement);
        progress.AddUsedFossil(fossil.Type());
    }
}

bool MonumentDescriptor::ReportShortfall(const MonumentUpgradeDescriptor& step, IMonumentProgress& progress,
                                         HintCallback hintCallback) const {
    // Fossils go before the price: when both fall short, only the fossil is reported. Callers come
    // here only after a failed check, so with no fossil missing it is the price that is short. The
    // result is always false, which lets them return it directly.
    if (auto missing = FindMissingFossil(step, progress)) {
        NotEnough::Something(missing->type, missing->missing, NotEnoughSource, std::move(hintCallback));
    } else {
        const ResourceSet& price = step.UpgradePrice();
        NotEnough::Something(price.Type(), price.Count(), NotEnoughSource, std::move(hintCallback));
    }
    return false;
}

bool MonumentDescriptor::TryCraftBlueprint(IMonumentProgress& progress, HintCallback hintCallback,
                                           storage::ISaveServices* services) const {
    if (_upgrades.empty()) return false;
    const MonumentUpgradeDescriptor& step = _upgrades.front();
    const ResourceSet& price = step.UpgradePrice();
    // Nothing has been changed up to this point, so a refusal leaves storage and level as they
    // were.
    if (FindMissingFossil(step, progress) ||
        progress.GetResource(PlayerStorage, price.Type()) < price.Count())
        return ReportShortfall(step, progress, std::move(hintCallback));

    Pay(step, progress);
    // The level record is made before the blueprint counts as bought: made afterwards it would start at
    // 1 and the raise below would take a new monument straight to level 2.
    progress.GetUpgradeLevel(_id);
    progress.PurchaseBlueprintProduct(_id);
    progress.Upgrade(_id);
    GameEventLog::Log(GameEventType::FossilBlueprintPurchase, _id, "");
    std::map<ResourceType, int> paid;
    paid[price.Type()] = price.Count();
    for (const ResourceSet& fossil : step.RequiredFossils().Price()) paid[fossil.Type()] = fossil.Count();
    // Tracking is optional; without services the purchase is complete all the same.
    if (services) services->TrackMonumentBlueprintPurchase(_id, paid);
    return true;
}

bool MonumentDescriptor::TryUpgrade(IMonumentProgress& progress, HintCallback hintCallback,
                                    const std::string& source, storage::ISaveServices* services) const {
    if (_upgrades.empty() || IsMaxLevel(progress)) return false;
    const int level = progress.GetUpgradeLevel(_id);
    // The pointer cannot be null here because the check above has ruled out a monument without
    // steps, and below the maximum the level is a valid index for it.
    const MonumentUpgradeDescriptor& step = *GetMonumentUpgradeDescriptor(level);
    const ResourceSet& price = step.UpgradePrice();
    if (FindMissingFossil(step, progress) ||
        progress.GetResource(PlayerStorage, price.Type()) < price.Count())
        return ReportShortfall(step, progress, std::move(hintCallback));

    Pay(step, progress);
    const DateTime now = storage::ResourceMineContainer::GameClockNow();
    std::optional<DateTime> latest;
    // Finds the newest upgrade time among all recorded monuments. It stays empty when there is
    // none, and SecondsSince then reports -1.
    for (const auto& [id, time] : progress.MonumentsLastUpgradeTime())
        if (!latest || time > *latest) latest = time;
    // Reported before TrackMonumentsUpgradeTime is called, so the seconds count from the times
    // stored before this upgrade. The level sent is the one being reached.
    if (services)
        services->TrackMonumentBuildOrUpgrade(
            _id, level + 1, source, true, SecondsSince(progress.GetMonumentLastUpgradeTime(_id), now),
            SecondsSince(progress.GetMonumentUpgradeStartAvailableTime(_id), now), SecondsSince(latest, now));
    progress.TrackMonumentsUpgradeTime(_id);
    progress.Upgrade(_id);
    progress.IncrementProductBoost(_id);
    return true;
}

// ---- MonumentSettings ----

const MonumentDescriptor* MonumentSettings::GetMonumentDescriptor(std::string_view id) const {
    for (const MonumentDescriptor& monument : _monumentDescriptors)
        if (monument.Id() == id) return &monument;
    return nullptr;
}

const MonumentDescriptor* MonumentSettings::GetMonumentDescriptor(MonumentType type) const {
    for (const MonumentDescriptor& monument : _monumentDescriptors)
        if (monument.Type() == type) return &monument;
    return nullptr;
}

const ProductBoostMonumentVisual* MonumentSettings::GetProductBoostMonumentVisual(MonumentType type) const {
    for (const ProductBoostMonumentVisual& visual : _designer._productBoostMonumentVisual)
        if (visual.Type() == type) return &visual;
    return nullptr;
}

ResourceType MonumentSettings::GetAvailableFossilForDrop(IMonumentProgress& progress) const {
    std::vector<const MonumentDescriptor*> candidates;
    std::vector<float> weights;
    for (const MonumentDescriptor& monument : _monumentDescriptors) {
        // Leaves out locked monuments and those with nothing left to drop, so the weights of the
        // remaining ones share the whole draw.
        if (!monument.IsMonumentAvailable(progress) || monument.IsAllFossilsDroped(progress)) continue;
        candidates.push_back(&monument);
        weights.push_back(monument.MonumentDropWeight());
    }
    const int index = DrawIndexByWeight(weights);
    // A drawn monument has at least one unfinished fossil, but the second draw can still give None
    // when the weights of those fossils do not add up to more than 0.
    return index < 0 ? ResourceType::None
                     : candidates[static_cast<std::size_t>(index)]->GetFossilForDrop(progress);
}

// Fills only _designer, where GetProductBoostMonumentVisual searches; the monument descriptors are
// not touched here.
void MonumentSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
