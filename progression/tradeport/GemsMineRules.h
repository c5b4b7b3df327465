#pragma once
// The arithmetic of the gem mine screen, apart from its scene: the time left of a mine's cycle, the timer
// text and fill, when each time skip is offered, the skip prices' inputs from the mine's three upgrade
// levels, and the rows' texts. Designer tables may be empty and cycle lengths zero: every rule here gives
// its plain failure value (0 left, a full fill, a price input of 0) rather than dividing by zero.

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::progression {

inline constexpr const char* kGemsMineLibraryPlacement = "library";
inline constexpr const char* kGemsMineScreenPlacement = "rare_gems_upgrade_screen";
inline constexpr const char* kGemsMineNotEnoughSource = "Rare_gems_upgrade";
inline constexpr const char* kGemsMineSkipNotEnoughSource = "unknown";
inline constexpr const char* kGemsMineMaxText = "<color=#f84a58>MAX</color>";
inline constexpr const char* kGemsMineCurrentValueFormat = "<color=#f84a58>{0}{1}</color>";
inline constexpr const char* kGemsMineNextValueFormat = "<color=#1bc200>{0}{1}</color>";

// Seconds left of a cycle: interval - min(timer, interval), never below 0.
float GemsMineTimeLeft(float timer, float interval);
// "HH:MM" of the whole hours and minutes left; "00:00" when nothing is left.
std::string GemsMineTimerText(float secondsLeft);
// The elapsed part of the cycle: 1 - min(left / interval, 1); full when the interval is not positive or
// the quotient is negative.
float GemsMineTimerFill(float secondsLeft, float interval);
// The fixed-minutes skip is offered while at least that many minutes (fractions counted) are left.
bool GemsMineIntervalSkipOffered(float secondsLeft, int skipMinutes);

// The inputs of the skip price: values of the current levels, of the top levels, and the cycle length in
// minutes (Speed values are hours). An empty table gives 0 for its inputs.
struct GemsMinePriceInputs {
    float production = 0;
    float capacity = 0;
    float maxProduction = 0;
    float maxCapacity = 0;
    float maxTimeMinutes = 0;
    int skipPrice = 0;
};
GemsMinePriceInputs GemsMineSkipPriceInputs(const settings::SpecialMineSettings& settings,
                                            int productionLevel, int speedLevel, int capacityLevel);
// The price of skipping that many minutes; 0 without a preset.
int GemsMineSkipPrice(const settings::MineTimeSkipPreset* preset, const GemsMinePriceInputs& inputs,
                      int minutes);

// The value of the level clamped into the table; 0 for an empty table.
float GemsMineLevelValue(const std::vector<settings::SpecialMineUpgradeSettings>& table, int level);
// A row's description: the current and the next value in their colours, with "h" after a Speed row's;
// MAX at the last level or without a table.
std::string GemsMineRowDescription(const CultureInfo& culture, const std::string& localized,
                                   settings::UpgradeMineType kind, bool hasNext, float current, float next);

}  // namespace wf::progression
