/*
 * Turns a time span into countdown text and tells the caller how long that text may stand. The
 * three timer formats test the largest unit first and fall through to smaller ones, and the branch
 * that builds the text also sets the period. Unit texts pass through one helper that fills a
 * localized format; days and hours first pick a key by count. No state is kept between calls.
 */
#include "ui/timers/OfferTimeFormatter.h"

#include <cmath>

#include "app/lark/StringExtensions.h"
#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Format.h"
#include "services/localization/LocalizationService.h"

namespace wf::ui::OfferTimeFormatter {

namespace {

std::string Filled(const std::string& key, int number) {
    services::LocalizationService& localization = services::LocalizationService::Instance();
    if (!localization.IsReady()) return std::to_string(number);
    return localization.GetLocalizedString(key, FormatArg(number));
}

std::string Counted(int count, const char* one, const char* many, const char* more) {
    // The counted-word rule picks which of the three keys fits the number.
    std::string key = lark::GetCountedString(count, one, many, more);
    return Filled(key, count);
}

// Truncates towards zero: 47 hours is 1 day, and a negative span gives 0 or less, so it misses the
// day branches.
int WholeDays(TimeSpan span) {
    return static_cast<int>(std::trunc(span.TotalDays()));
}

}  // namespace

std::string GetDaysString(int days) {
    return Counted(days, DaysStringOne, DaysStringMany, DaysStringMore);
}

std::string GetHoursString(int hours) {
    return Counted(hours, HoursStringOne, HoursStringMany, HoursStringMore);
}

std::string GetDaysHoursString(TimeSpan span) {
    return GetDaysString(span.Days()) + " " + GetHoursString(span.Hours());
}

std::string GetHoursMinutesString(TimeSpan span) {
    // The total is taken, not the hour of the day: 26 h 5 min gives 26 and 5, not 2 and 5.
    const int hours = static_cast<int>(std::trunc(span.TotalHours()));
    return (hours != 0 ? GetHoursString(hours) : std::string()) + " " + GetMinutesString(span.Minutes());
}

std::string GetMinutesSecondsString(TimeSpan span) {
    const int minutes = static_cast<int>(std::trunc(span.TotalMinutes()));
    return (minutes != 0 ? GetMinutesString(minutes) : std::string()) + " " +
           GetSecondsString(span.Seconds());
}

std::string GetMinutesString(int minutes) {
    return Filled(MinutesString, minutes);
}

std::string GetSecondsString(int seconds) {
    return Filled(SecondsString, seconds);
}

std::string ToTimerShortFormat(TimeSpan span, float& updatePeriod) {
    if (int days = WholeDays(span); days >= 1) {
        updatePeriod = 3600;
        return GetDaysString(days);
    }
    if (int hours = static_cast<int>(std::trunc(span.TotalHours())); hours >= 1) {
        updatePeriod = 60;
        return GetHoursString(hours);
    }
    updatePeriod = 1;
    return lark::ToMMSS(span);
}

std::string ToTimerLongFormat(TimeSpan span, float& updatePeriod) {
    if (int days = WholeDays(span); days >= 1) {
        updatePeriod = 3600;
        return GetDaysString(days);
    }
    updatePeriod = 1;
    // The total is fractional, so 59 seconds still takes the hh:mm:ss form; only a zero or
    // negative span falls to mm:ss.
    return span.TotalHours() > 0 ? lark::ToHHMMSS(span) : lark::ToMMSS(span);
}

std::string ToTimerFullFormat(TimeSpan span, float& updatePeriod) {
    const int days = WholeDays(span);
    const int h = span.Hours(), m = span.Minutes(), s = span.Seconds();
    // A zero smaller unit is dropped and the coarser period chosen: 86400 s gives the day alone
    // with 3600, 90000 s a day and an hour with 60.
    if (days >= 1) {
        updatePeriod = h == 0 ? 3600 : 60;
        return h == 0 ? GetDaysString(days) : GetDaysString(days) + " " + GetHoursString(h);
    }
    if (h >= 1) {
        updatePeriod = m == 0 ? 60 : 1;
        return m == 0 ? GetHoursString(h) : GetHoursString(h) + " " + GetMinutesString(m);
    }
    updatePeriod = SixtiethOfASecond;
    if (m >= 1) {
        // 125 s keeps the sixtieth period; 120 s has no seconds to show and takes 1.
        if (s == 0) {
            updatePeriod = 1;
            return GetMinutesString(m);
        }
        return GetMinutesString(m) + " " + GetSecondsString(s);
    }
    return GetSecondsString(s);
}

}  // namespace wf::ui::OfferTimeFormatter
