#pragma once
// A date and time as .NET's DateTime: 100 ns ticks since 0001-01-01 00:00:00 and a kind. Comparisons look at
// the ticks only. The process runs in UTC, so local and universal times coincide. Texts use the invariant
// culture's names and patterns.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace wf {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside [MinTicks, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return int((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return int((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return int((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    wf::DayOfWeek DayOfWeek() const { return wf::DayOfWeek((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Results outside the range throw std::out_of_range. Fractional amounts round to the nearest
    // millisecond (halves away from zero), as .NET's DateTime.Add* do up to .NET 6.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend DateTime operator+(DateTime d, TimeSpan t) { return d.Add(t); }
    friend DateTime operator-(DateTime d, TimeSpan t) { return d.Subtract(t); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
    DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }
    // The process runs in UTC: these only relabel the kind.
    DateTime ToUniversalTime() const { return DateTime(_ticks, DateTimeKind::Utc); }
    DateTime ToLocalTime() const { return DateTime(_ticks, DateTimeKind::Local); }

    // Unix time, as DateTimeOffset gives it: UTC results; ToUnix* round towards minus infinity.
    // From* throw std::out_of_range outside the representable range.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;

    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    // The round-trip "o" form "2023-01-02T03:04:05.1234567" + "" (Unspecified), "Z" (Utc) or "+00:00"
    // (Local).
    std::string ToIsoString() const;
    // Reads "yyyy-MM-ddTHH:mm[:ss[.f{1,7}]]" ('T' or a space) with an optional "Z" or ±hh[:mm] offset, or a
    // date alone "yyyy-MM-dd". "Z" gives Utc; an offset is converted to UTC (kind Utc); none gives
    // Unspecified.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    // "MM/dd/yyyy HH:mm:ss", the invariant general form.
    std::string ToString() const;
    // Standard formats d D f F g G m M o O r R s t T u U y Y (invariant patterns), or custom with
    // d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh, H HH, m mm, s ss, f..fffffff, F..FFFFFFF, t tt,
    // K, z zz zzz, : /, 'quoted' text, \ escapes and %x for a lone specifier. Bad formats throw
    // FormatException.
    std::string ToString(std::string_view format) const;
    void AppendTo(std::string& out, std::string_view format) const;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;

    DateTime AddScaled(double value, std::int64_t millisecondsPerUnit) const;
};

}  // namespace wf
