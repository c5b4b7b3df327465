/*
 * Converts between tick counts, doubles and text, and does the checked arithmetic on intervals.
 * Formatting splits the signed count once into a sign and unsigned parts, then writes a standard
 * form or walks a custom pattern over them. Parsing gathers up to four numbers, decides which
 * units they stand for, checks their ranges and rebuilds the count in unsigned arithmetic. Results
 * computed in double pass one shared range check before they become 64-bit ticks. Arithmetic and
 * bad formats throw, while TryParse returns an empty optional that Parse turns into an exception.
 */
#include "engine/core/TimeSpan.h"
#include "engine/core/TextScan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

using detail::BadFormat;
using detail::IsWhite;
using detail::RepeatCount;
using detail::Take;

// Shared by two exception types: out_of_range from the component constructor, overflow_error from
// the tick and double arithmetic.
constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
constexpr const char* kNaN = "TimeSpan does not accept floating point Not-a-Number values.";

// 2^63 as a double: the first value that no longer fits in the tick count.
constexpr double kTwo63 = 9223372036854775808.0;

// The range test is negated so that NaN, which fails both comparisons, throws as well; casting
// such a value to an integer would be undefined. The lower bound is inclusive because -2^63 is a
// valid tick count, while +2^63 is not.
TimeSpan FromDoubleTicks(double ticks) {
    if (!(ticks < kTwo63 && ticks >= -kTwo63)) throw std::overflow_error(kTooLong);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// NaN is tested first so that it gives invalid_argument and not the overflow error. The cast then
// drops the partial tick: 1.99999 ms x 10,000 is 19,999.9, which becomes 19,999.
TimeSpan Interval(double value, std::int64_t scale) {
    if (std::isnan(value)) throw std::invalid_argument(kNaN);
    return FromDoubleTicks(value * double(scale));
}

// The width is a minimum: 5 with two digits gives "05", but 123 with two digits still gives "123".
// The buffer has room for the 20 digits of the largest 64-bit value.
void AppendPadded(std::string& out, std::uint64_t v, int digits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    int len = int(r.ptr - buf);
    if (len < digits) out.append(size_t(digits - len), '0');
    out.append(buf, r.ptr);
}

// The magnitude of a span with its sign kept apart. Hours stay below 24, minutes and seconds below
// 60 and the fraction below 10,000,000; days take whatever is left.
struct Parts {
    bool negative;
    std::uint64_t days, hours, minutes, seconds, fraction;  // fraction in ticks
};

Parts Split(std::int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Negating in unsigned arithmetic makes INT64_MIN come out as 2^63; negating the signed value
    // would overflow.
    std::uint64_t t = p.negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    p.days = t / TimeSpan::TicksPerDay;
    t %= TimeSpan::TicksPerDay;
    p.hours = t / TimeSpan::TicksPerHour;
    t %= TimeSpan::TicksPerHour;
    p.minutes = t / TimeSpan::TicksPerMinute;
    t %= TimeSpan::TicksPerMinute;
    p.seconds = t / TimeSpan::TicksPerSecond;
    p.fraction = t % TimeSpan::TicksPerSecond;
    return p;
}

// Appends `digits` digits of the 7-digit tick fraction; trims trailing zeros when `trim` (nothing if zero).
void AppendFraction(std::string& out, std::uint64_t fraction, int digits, bool trim) {
    // Drops the low digits without rounding. A fraction of 50,000 ticks (5 ms) asked for with
    // three digits is divided by 10,000 to 5, and the padding below restores it to "005".
    std::uint64_t v = fraction;
    for (int i = digits; i < 7; ++i) v /= 10;
    if (trim) {
        // The test on digits also ends the loop for a zero value, whose last digit is 0 however
        // often it is divided.
        while (digits > 0 && v % 10 == 0) {
            v /= 10;
            --digits;
        }
        if (digits == 0) return;
    }
    AppendPadded(out, v, digits);
}

// Each case sets count to the number of pattern characters it used, and the loop moves on by that
// much. The sign is not written here, and separators must be quoted or escaped since a bare one is
// refused. Text appended before an error stays in out.
void AppendCustom(std::string& out, const Parts& p, std::string_view format) {
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int count = 1;
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                count = RepeatCount(format, i);
                if (count > 2) BadFormat();
                std::uint64_t v = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
                AppendPadded(out, v, count);
                break;
            }
            case 'f':
            case 'F':
                count = RepeatCount(format, i);
                if (count > 7) BadFormat();
                AppendFraction(out, p.fraction, count, ch == 'F');
                break;
            case 'd':
                count = RepeatCount(format, i);
                if (count > 8) BadFormat();
                AppendPadded(out, p.days, count);
                break;
            case '\'':
            case '"': {
                // Looks for the same quote character that opened the text, so the other kind can
                // stand inside it. For 'ab' at 0 the close is at 3 and count is 4, both quotes
                // included.
                size_t close = format.find(ch, i + 1);
                if (close == std::string_view::npos) BadFormat();
                out.append(format.substr(i + 1, close - i - 1));
                count = int(close - i + 1);
                break;
            }
            case '%': {
                // "%x" is the single specifier x.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                // Only one character belongs to the percent sign, so "%hh" at two hours writes
                // "22": once for "%h" and once for the remaining h. The prefix is needed because
                // AppendTo takes a one-character format as a standard one.
                size_t end = i + 2;
                AppendCustom(out, p, format.substr(i + 1, 1));
                count = int(end - i);
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out += format[i + 1];
                count = 2;
                break;
            default:
                BadFormat();
        }
        i += size_t(count);
    }
}

// Digits at the front of s (at most `maxDigits`); false when there are none or too many.
bool TakeNumber(std::string_view& s, std::uint64_t& value, int maxDigits = 10) {
    // Leading zeros count towards the limit. At most ten digits keep the value far below 64-bit
    // overflow. On failure s may already be partly consumed, so callers must give up.
    int n = 0;
    value = 0;
    while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
        if (++n > maxDigits) return false;
        value = value * 10 + std::uint64_t(s[0] - '0');
        s.remove_prefix(1);
    }
    return n > 0;
}

}  // namespace

// Hours are not limited to 23: 25 hours become one day and one hour.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // At most about 2^52 ms from int components: exact in a 64-bit integer.
    std::int64_t ms = ((std::int64_t(days) * 3600 * 24 + std::int64_t(hours) * 3600 +
                        std::int64_t(minutes) * 60 + seconds) *
                       1000) +
                      milliseconds;
    // With the milliseconds within this limit, the multiplication below cannot overflow. The
    // components themselves may exceed their usual ranges or differ in sign, as only the total is
    // checked.
    constexpr std::int64_t kMaxMs = INT64_MAX / TicksPerMillisecond;
    if (ms > kMaxMs || ms < -kMaxMs) throw std::out_of_range(kTooLong);
    _ticks = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}

double TimeSpan::TotalMilliseconds() const {
    // Only the last partial millisecond at either end is affected: MaxValue would be
    // 922337203685477.5807 ms and is returned as 922337203685477.
    constexpr double kMax = double(INT64_MAX / TicksPerMillisecond);
    constexpr double kMin = double(INT64_MIN / TicksPerMillisecond);
    double v = double(_ticks) / double(TicksPerMillisecond);
    return v > kMax ? kMax : v < kMin ? kMin : v;
}

TimeSpan TimeSpan::Duration() const {
    if (_ticks == INT64_MIN)
        throw std::overflow_error(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

// The builtin reports overflow instead of leaving it undefined, as plain signed addition would.
TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a._ticks, b._ticks, &r)) throw std::overflow_error(kTooLong);
    return TimeSpan(r);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &r)) throw std::overflow_error(kTooLong);
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-_ticks);
}

// Rounds before the range check, so 5 ticks x 0.5 = 2.5 gives 2 under the default rounding mode.
// Tick counts beyond 2^53 may lose their lowest digits in the conversion to double.
TimeSpan operator*(TimeSpan span, double factor) {
    if (std::isnan(factor)) throw std::invalid_argument("Value cannot be NaN.");
    return FromDoubleTicks(std::nearbyint(double(span._ticks) * factor));
}

// Zero needs no test of its own: the quotient is infinite, or NaN for a zero span, and the range
// check throws overflow_error for both.
TimeSpan operator/(TimeSpan span, double divisor) {
    if (std::isnan(divisor)) throw std::invalid_argument("Value cannot be NaN.");
    return FromDoubleTicks(std::nearbyint(double(span._ticks) / divisor));
}

std::string TimeSpan::ToString() const {
    std::string out;
    AppendTo(out, "c", CultureInfo::Invariant());
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
    std::string out;
    AppendTo(out, format, culture);
    return out;
}

void TimeSpan::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
    const Parts p = Split(_ticks);
    // An empty format means the constant form and a single character must name a standard form.
    // Anything longer maps to '\0' and is read as a custom pattern, so "d" throws while "%d"
    // works.
    char standard = format.empty() ? 'c' : format.size() == 1 ? format[0] : '\0';
    switch (standard) {
        case 'c':
        case 't':
        case 'T':
            if (p.negative) out += '-';
            if (p.days != 0) {
                AppendPadded(out, p.days, 1);
                out += '.';
            }
            AppendPadded(out, p.hours, 2);
            out += ':';
            AppendPadded(out, p.minutes, 2);
            out += ':';
            AppendPadded(out, p.seconds, 2);
            if (p.fraction != 0) {
                out += '.';
                // All seven digits are needed because the fraction counts ticks: 5 ms is 50,000
                // ticks and is written as "0050000".
                AppendPadded(out, p.fraction, 7);
            }
            return;
        case 'g':
            if (p.negative) out += culture.NegativeSign();
            if (p.days != 0) {
                AppendPadded(out, p.days, 1);
                out += ':';
            }
            AppendPadded(out, p.hours, 1);
            out += ':';
            AppendPadded(out, p.minutes, 2);
            out += ':';
            AppendPadded(out, p.seconds, 2);
            if (p.fraction != 0) {
                out += culture.NumberDecimalSeparator();
                // The fraction is not zero here, so trimming leaves at least one digit and the
                // separator never stands alone.
                AppendFraction(out, p.fraction, 7, true);
            }
            return;
        // Days and all seven fraction digits are written even when zero, unlike in "g".
        case 'G':
            if (p.negative) out += culture.NegativeSign();
            AppendPadded(out, p.days, 1);
            out += ':';
            AppendPadded(out, p.hours, 2);
            out += ':';
            AppendPadded(out, p.minutes, 2);
            out += ':';
            AppendPadded(out, p.seconds, 2);
            out += culture.NumberDecimalSeparator();
            AppendPadded(out, p.fraction, 7);
            return;
        case '\0':
            AppendCustom(out, p, format);
            return;
        default:
            BadFormat();
    }
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    // The sign must directly precede the first digit; a plus sign or a space after the minus fails
    // in TakeNumber.
    bool negative = Take(s, '-');
    std::uint64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (!TakeNumber(s, first, 8)) return std::nullopt;
    if (s.empty()) {
        days = first;
    } else {
        // The numbers are stored in the order read, and their units are settled only once it is
        // known how many there are.
        std::uint64_t parts[4] = {first, 0, 0, 0};
        int count = 1;
        bool daysDotted = false;
        if (Take(s, '.')) {  // "d.hh:mm..."
            daysDotted = true;
            if (!TakeNumber(s, parts[count++])) return std::nullopt;
        }
        while (count < 4 && Take(s, ':')) {
            if (!TakeNumber(s, parts[count++])) return std::nullopt;
        }
        int timeParts = daysDotted ? count - 1 : count;
        if (timeParts < 2) return std::nullopt;  // a lone "d.hh" is not a time
        if (daysDotted && timeParts > 3) return std::nullopt;
        // Hands out the numbers from the largest unit down. "1.02:03" has three numbers with
        // dotted days, giving day 1, hour 2 and minute 3, and none left for seconds; "01:02:03"
        // starts at hours.
        int at = 0;
        if (daysDotted || timeParts == 4) days = parts[at++];
        hours = parts[at++];
        minutes = parts[at++];
        bool hasSeconds = at < count;
        if (hasSeconds) seconds = parts[at++];
        if (Take(s, '.')) {
            if (!hasSeconds) return std::nullopt;  // a fraction needs seconds before it
            int digits = 0;
            while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
                if (++digits > 7) return std::nullopt;
                fraction = fraction * 10 + std::uint64_t(s[0] - '0');
                s.remove_prefix(1);
            }
            if (digits == 0) return std::nullopt;
            // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5,000,000.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
        if (!s.empty()) return std::nullopt;
    }
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // This is 10,675,199 days. Checking it before multiplying keeps the unsigned sum from
    // wrapping; a time too late on that last day is caught by the limit below.
    constexpr std::uint64_t kMaxDays = INT64_MAX / TicksPerDay;
    if (days > kMaxDays) return std::nullopt;
    std::uint64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                          seconds * TicksPerSecond + fraction;
    // Negative spans reach one tick further, which lets the text of MinValue be read back.
    std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if (ticks > limit) return std::nullopt;
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - ticks) : static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    if (auto span = TryParse(text)) return *span;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

}  // namespace wf
