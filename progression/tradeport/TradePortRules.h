#pragma once
// The arithmetic of the trade port's screens, kept apart from their views: which card offers a ship,
// how many segments of a capacity bar are lit, the waiting screen's fill, the reward icons' counts and
// the workers counter. Every rule answers a defined value for zero or negative designer numbers (never a
// division by zero, never a NaN turned into an integer).

#include <string>

#include "engine/core/Culture.h"

namespace wf::progression {

enum class ShipCardState { Locked = 0, Buy = 1, Upgrade = 2 };

// The card at `index` with `bought` ships bought: Upgrade before, Buy at, Locked after.
ShipCardState TradeShipCardState(int index, int bought);

// The part of a capacity table reached at level index `levelIndex`: (index + 1) / levels, 1 for a table
// of no levels (it has nothing left to buy), held to 0..1.
float CapacityProgress(int levelIndex, int levels);

// Segments lit for a fill of 0..1: segments x fill rounded to the nearest, halves to the even
// neighbour; 0 for no segments or a fill that is not a number.
int ActiveSegments(int segments, float fill);

// The waiting screen's fill: timer / interval; 0 for an interval that is 0 or not a number (the screen
// then neither fills nor closes by itself).
float WaitingProgress(float timer, float interval);

// "x" and the count in the letter-suffix notation without fractional digits ("x999", "x1K").
std::string RewardCountText(int count);

// The workers counter's text: three per settlement worker.
std::string WorkersCountText(int workers);

inline constexpr const char* kTradePortMaxText = "<color=#f84a58>MAX</color>";
inline constexpr const char* kTradePortCurrentFormat = "<color=#f84a58>{0}</color>";
inline constexpr const char* kTradePortNextFormat = "<color=#1bc200>{0}</color>";

// The capacity row's description: the localized text with the current value in red and the next one in
// green, each in the culture's default number format.
std::string CapacityDescription(const CultureInfo& culture, const std::string& localized, float current,
                                float next);

}  // namespace wf::progression
