#include "app/lark/TimeSpanExtensions.h"

#include <cstdint>

#include "engine/core/Format.h"

namespace wf::lark {

// Whole units are taken from the ticks, so no duration is one unit short through a rounded division.

std::string ToHHMMSS(TimeSpan duration) {
    if (duration.Ticks() <= 0) return "00:00:00";
    std::int64_t hours = duration.Ticks() / TimeSpan::TicksPerHour;
    return Format(CultureInfo::Invariant(), "{0:D2}:{1:D2}:{2:D2}", hours, duration.Minutes(),
                  duration.Seconds());
}

std::string ToHHMM(TimeSpan duration) {
    if (duration.Ticks() <= 0) return "00:00";
    std::int64_t hours = duration.Ticks() / TimeSpan::TicksPerHour;
    return Format(CultureInfo::Invariant(), "{0:D2}:{1:D2}", hours, duration.Minutes());
}

std::string ToMMSS(TimeSpan duration) {
    if (duration.Ticks() <= 0) return "00:00";
    std::int64_t minutes = duration.Ticks() / TimeSpan::TicksPerMinute;
    return Format(CultureInfo::Invariant(), "{0:D2}:{1:D2}", minutes, duration.Seconds());
}

}  // namespace wf::lark
