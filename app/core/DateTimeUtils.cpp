#include "app/core/DateTimeUtils.h"

#include <algorithm>
#include <limits>

namespace wf::app::DateTimeUtils {

DateTime Epoch() {
    return DateTime::UnixEpoch();
}

std::int32_t ToUnixTimestamp(DateTime date) {
    // Integer division truncates toward zero, as the seconds are meant to.
    const std::int64_t seconds = (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

DateTime FromUnixTimestamp(std::int32_t seconds) {
    return DateTime(DateTime::UnixEpochTicks + std::int64_t(seconds) * TimeSpan::TicksPerSecond,
                    DateTimeKind::Utc);
}

DateTime Trim(DateTime date, std::int64_t roundTicks) {
    if (roundTicks == 0) return date;
    return DateTime(date.Ticks() / roundTicks * roundTicks, date.Kind());
}

}  // namespace wf::app::DateTimeUtils
