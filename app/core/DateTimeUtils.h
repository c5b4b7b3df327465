#pragma once
// Unix time stamps as 32-bit signed whole seconds (the save's int time stamps) and back.

#include <cstdint>

#include "engine/core/DateTime.h"

namespace wf::app::DateTimeUtils {

// 1970-01-01 00:00:00 UTC.
DateTime Epoch();

// Whole seconds from the epoch to the date (its kind ignored), truncated toward zero; beyond the 32-bit
// range the result saturates at 2147483647 or -2147483648.
std::int32_t ToUnixTimestamp(DateTime date);
// The epoch plus the seconds, as a UTC date.
DateTime FromUnixTimestamp(std::int32_t seconds);
// The date with its ticks cut down to a whole multiple of roundTicks, keeping its kind; unchanged for a
// roundTicks of 0.
DateTime Trim(DateTime date, std::int64_t roundTicks);

}  // namespace wf::app::DateTimeUtils
