/*
 * Computes the mine screen's numbers and texts in free functions that keep no state. The seconds
 * from GemsMineTimeLeft are what the timer text, the fill and the skip offer take as input.
 * GemsMineLevelValue reads the upgrade tables for GemsMineSkipPriceInputs, whose result goes on to
 * GemsMineSkipPrice.
 */
#include "progression/tradeport/GemsMineRules.h"

#include <algorithm>
#include <cmath>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "progression/ProgressionRules.h"

namespace wf::progression {

float GemsMineTimeLeft(float timer, float interval) {
    if (!(interval > 0.0f)) return 0.0f;
    // A NaN timer counts as a fresh cycle; an overrun is capped, so 9000 of 7200 leaves 0.
    const float elapsed = std::isnan(timer) ? 0.0f : std::min(timer, interval);
    return std::max(0.0f, interval - elapsed);
}

std::string GemsMineTimerText(float secondsLeft) {
    if (!(secondsLeft > 0.0f)) return "00:00";
    return lark::ToHHMM(TimeSpan::FromSeconds(secondsLeft));
}

float GemsMineTimerFill(float secondsLeft, float interval) {
    if (!(interval > 0.0f)) return 1.0f;
    const float quotient = secondsLeft / interval;
    // Written negated so that NaN also gives a full fill; 5400 left of 7200 gives 1 - 0.75 = 0.25.
    if (!(quotient >= 0.0f)) return 1.0f;
    return 1.0f - std::min(quotient, 1.0f);
}

bool GemsMineIntervalSkipOffered(float secondsLeft, int skipMinutes) {
    // 3599 s is just under 60 minutes and offers no hour skip. The first test keeps a finished
    // cycle from offering a skip of 0 minutes.
    return secondsLeft > 0.0f && secondsLeft / 60.0f >= static_cast<float>(skipMinutes);
}

float GemsMineLevelValue(const std::vector<settings::SpecialMineUpgradeSettings>& table, int level) {
    // Must come before the clamp, whose upper bound would be -1, below its lower bound.
    if (table.empty()) return 0.0f;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))].Value();
}

GemsMinePriceInputs GemsMineSkipPriceInputs(const settings::SpecialMineSettings& settings,
                                            int productionLevel, int speedLevel, int capacityLevel) {
    GemsMinePriceInputs inputs;
    const auto& production = settings.ProductionLevels();
    const auto& capacity = settings.CapacityLevels();
    inputs.production = GemsMineLevelValue(production, productionLevel);
    inputs.capacity = GemsMineLevelValue(capacity, capacityLevel);
    inputs.maxTimeMinutes = GemsMineLevelValue(settings.SpeedLevels(), speedLevel) * 60.0f;
    // The maximum is the last entry's value, not a search for the largest, so the tables' order
    // matters.
    inputs.maxProduction = production.empty() ? 0.0f : production.back().Value();
    inputs.maxCapacity = capacity.empty() ? 0.0f : capacity.back().Value();
    // Needs maxTimeMinutes, already turned from hours into minutes: 8 h gives 480.
    inputs.skipPrice = settings::MineTimeSkipPreset::SkipPrice(inputs.maxTimeMinutes);
    return inputs;
}

int GemsMineSkipPrice(const settings::MineTimeSkipPreset* preset, const GemsMinePriceInputs& inputs,
                      int minutes) {
    if (!preset) return 0;
    return preset->GetPricePerMinute(inputs.production, inputs.capacity, static_cast<float>(minutes),
                                     inputs.maxProduction, inputs.maxCapacity, inputs.maxTimeMinutes,
                                     inputs.skipPrice);
}

std::string GemsMineRowDescription(const CultureInfo& culture, const std::string& localized,
                                   settings::UpgradeMineType kind, bool hasNext, float current, float next) {
    if (!hasNext) return kGemsMineMaxText;
    const std::string unit = kind == settings::UpgradeMineType::Speed ? "h" : "";
    // The coloured values are built first and then go into the localized text as {0} and {1}, so a
    // translation may place them freely.
    const std::string currentText =
        Format(CultureInfo::Invariant(), kGemsMineCurrentValueFormat, ValueText(current), unit);
    const std::string nextText =
        Format(CultureInfo::Invariant(), kGemsMineNextValueFormat, ValueText(next), unit);
    return FormatOrRaw(culture, localized, "Gem mine row", {currentText, nextText});
}

}  // namespace wf::progression
