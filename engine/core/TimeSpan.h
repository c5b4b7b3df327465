#pragma once
// A signed time interval in 100 ns ticks, with .NET's TimeSpan arithmetic, components and texts.
// Conversions from double follow .NET Core 3+: value x ticks-per-unit, truncated to whole ticks.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

class CultureInfo;

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Throw std::out_of_range when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Throw std::invalid_argument for NaN and std::overflow_error when out of range.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Components, truncated towards zero (negative for negative spans).
    constexpr int Days() const { return int(_ticks / TicksPerDay); }
    constexpr int Hours() const { return int((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return int((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return int((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return int((_ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return double(_ticks) / double(TicksPerDay); }
    double TotalHours() const { return double(_ticks) / double(TicksPerHour); }
    double TotalMinutes() const { return double(_ticks) / double(TicksPerMinute); }
    double TotalSeconds() const { return double(_ticks) / double(TicksPerSecond); }
    // Clamped to whole milliseconds of the range, as .NET does.
    double TotalMilliseconds() const;

    // The absolute value; std::overflow_error for MinValue.
    TimeSpan Duration() const;
    TimeSpan Negate() const { return -*this; }

    // Arithmetic throws std::overflow_error when the result leaves the range.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan operator-() const;
    TimeSpan operator+() const { return *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Rounded to the nearest tick (halves to even); NaN throws std::invalid_argument.
    friend TimeSpan operator*(TimeSpan span, double factor);
    friend TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }
    friend TimeSpan operator/(TimeSpan span, double divisor);
    friend double operator/(TimeSpan a, TimeSpan b) { return double(a._ticks) / double(b._ticks); }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // Standard "c" "t" "T" (constant), "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G" ("[-]d:hh:mm:ss.fffffff"), or
    // custom with d..dddddddd, h hh, m mm, s ss, f..fffffff, F..FFFFFFF, 'quoted' text and \ escapes.
    // A bad format throws FormatException. The one-argument form uses the current culture.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

    // Reads "[-]d", "[-][d.]hh:mm[:ss[.fffffff]]" and "[-]d:hh:mm:ss[.fffffff]" with surrounding white space.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    // As TryParse; throws FormatException.
    static TimeSpan Parse(std::string_view text);

private:
    std::int64_t _ticks = 0;
};

}  // namespace wf
