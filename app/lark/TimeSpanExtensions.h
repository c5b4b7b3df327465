#pragma once
// Countdown texts of durations. Hours and total minutes are not capped at two digits; zero and negative
// durations give the zero text.

#include <string>

#include "engine/core/TimeSpan.h"

namespace wf::lark {

// "HH:MM:SS": whole hours in total, then the minutes and seconds parts ("100:02:03").
std::string ToHHMMSS(TimeSpan duration);
// "HH:MM": whole hours in total, then the minutes part.
std::string ToHHMM(TimeSpan duration);
// "MM:SS": whole minutes in total, then the seconds part ("62:05").
std::string ToMMSS(TimeSpan duration);

}  // namespace wf::lark
