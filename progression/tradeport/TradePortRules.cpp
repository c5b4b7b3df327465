/*
 * Turns ship counts, level indices, timers and capacities into the states, fractions and texts
 * that the trade port's screens show, without keeping any state. CapacityProgress yields the fill
 * that ActiveSegments converts into lit segments.
 */
#include "progression/tradeport/TradePortRules.h"

#include <algorithm>
#include <cmath>

#include "app/core/AANotationNumberFormatter.h"
#include "engine/core/Format.h"
#include "progression/ProgressionRules.h"

namespace wf::progression {

ShipCardState TradeShipCardState(int index, int bought) {
    if (index > bought) return ShipCardState::Locked;
    if (index == bought) return ShipCardState::Buy;
    return ShipCardState::Upgrade;
}

float CapacityProgress(int levelIndex, int levels) {
    if (levels <= 0) return 1.0f;
    const float fill = static_cast<float>(levelIndex + 1) / static_cast<float>(levels);
    return std::clamp(fill, 0.0f, 1.0f);
}

int ActiveSegments(int segments, float fill) {
    // NaN has to leave here, because std::clamp passes it through and converting it to int is
    // undefined.
    if (segments <= 0 || std::isnan(fill)) return 0;
    // In the default rounding mode 5 segments at a fill of 0.5 give 2.5 and light 2.
    const float lit = std::nearbyint(static_cast<float>(segments) * std::clamp(fill, 0.0f, 1.0f));
    return static_cast<int>(lit);
}

float WaitingProgress(float timer, float interval) {
    if (!(interval != 0.0f) || std::isnan(interval) || std::isnan(timer)) return 0.0f;
    const float progress = timer / interval;
    // A tiny interval can overflow the quotient to infinity, which also answers 0.
    return std::isfinite(progress) ? progress : 0.0f;
}

std::string RewardCountText(int count) {
    return "x" + app::AANotationNumberFormatter::Default().FormatNumber(static_cast<double>(count), 0);
}

std::string WorkersCountText(int workers) {
    // Widened before multiplying, so that a count above a third of INT_MAX does not overflow.
    const long long shown = static_cast<long long>(workers) * 3;
    return Format(CultureInfo::Invariant(), "{0}", shown);
}

std::string CapacityDescription(const CultureInfo& culture, const std::string& localized, float current,
                                float next) {
    const std::string currentText = Format(culture, kTradePortCurrentFormat, current);
    const std::string nextText = Format(culture, kTradePortNextFormat, next);
    return FormatOrRaw(culture, localized, "Trade ship capacity", {currentText, nextText});
}

}  // namespace wf::progression
