#pragma once
// Remaining-time texts for countdowns, each with the period after which the text can next change, so
// that timers refresh only as often as their text needs: an hour while only days are shown, a minute
// while hours are shown, a second (or a sixtieth of one for the full form's seconds) below that.
// Unit texts are localized formats with one hole for the number ("timer_days_one_key" ...); before the
// localization service is ready the bare number stands in.

#include <string>

#include "engine/core/TimeSpan.h"

namespace wf::ui::OfferTimeFormatter {

constexpr const char* SecondsString = "timer_sec_key";
constexpr const char* MinutesString = "timer_min_key";
constexpr const char* HoursStringOne = "timer_hours_one_key";
constexpr const char* HoursStringMany = "timer_hours_many_key";
constexpr const char* HoursStringMore = "timer_hours_more_key";
constexpr const char* DaysStringOne = "timer_days_one_key";
constexpr const char* DaysStringMany = "timer_days_many_key";
constexpr const char* DaysStringMore = "timer_days_more_key";
constexpr float SixtiethOfASecond = 1.0f / 60.0f;

// Days when a day or more (period 3600), hours when an hour or more (60), else "mm:ss" (1).
std::string ToTimerShortFormat(TimeSpan span, float& updatePeriod);
// Days when a day or more (3600), else "hh:mm:ss" or "00:00" (1).
std::string ToTimerLongFormat(TimeSpan span, float& updatePeriod);
// Two units at most: days and hours, hours and minutes, minutes and seconds.
std::string ToTimerFullFormat(TimeSpan span, float& updatePeriod);

// The counted unit texts filled with their number.
std::string GetDaysString(int days);
std::string GetHoursString(int hours);
std::string GetMinutesString(int minutes);
std::string GetSecondsString(int seconds);
// The whole days and the hours beyond them, separated by a blank ("27 days 19 hours").
std::string GetDaysHoursString(TimeSpan span);
// The whole total hours (left out when 0), a blank and the minutes of the hour: under an hour the text
// begins with the blank.
std::string GetHoursMinutesString(TimeSpan span);
// The same with the whole total minutes and the seconds of the minute.
std::string GetMinutesSecondsString(TimeSpan span);

}  // namespace wf::ui::OfferTimeFormatter
