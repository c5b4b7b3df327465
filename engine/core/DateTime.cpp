/*
 * Does calendar arithmetic on a count of 100-nanosecond ticks since 0001-01-01 plus a kind, with
 * local time treated as UTC. Dates become ticks in DateToTicks and come back through SplitDate;
 * the date accessors, month arithmetic and formatting build on that pair, and the time of day is
 * plain division and remainder on the ticks. Formatting turns a one-letter format into a pattern
 * and walks it character by character, except for the round-trip form, which is written directly.
 * Parsing returns nullopt on bad text, while constructors and arithmetic throw when a value leaves
 * the years 1 to 9999.
 */
#include "engine/core/DateTime.h"
#include "engine/core/TextScan.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

using detail::BadFormat;
using detail::IsWhite;
using detail::RepeatCount;
using detail::Take;

constexpr const char* kBadTicks =
    "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.";
constexpr const char* kBadYearMonthDay =
    "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr const char* kBadHourMinuteSecond =
    "Hour, Minute, and Second parameters describe an un-representable DateTime.";
constexpr const char* kBadArithmetic =
    "The added or subtracted value results in an un-representable DateTime.";

// Days before each month, with the year's length as a 13th entry, so entry m minus entry m - 1 is
// the length of month m: for February 59 - 31 = 28.
constexpr int kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
constexpr std::int64_t kMaxMillis = 3652059LL * 86400000LL;  // days to year 10000, in milliseconds

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range(kBadYearMonthDay);
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range(kBadYearMonthDay);
    std::int64_t y = year - 1;
    // Days of the whole years before this one, their leap days, then the days within the year;
    // 0001-01-01 is day 0. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179.
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Inverse of DateToTicks: peels 400-, 100-, 4- and 1-year blocks off the day number, leaving n as
// the zero-based day of the year.
DateParts SplitDate(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // The last century of a 400-year cycle has one extra day, which would start a fifth block. For
    // 2000-12-31, n is 146096 and 146096 / 36524 = 4, which is put back to 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // The same for the last day of a leap year: on 2000-12-31 n is 1460 here, 1460 / 365 = 4
    // becomes 3, and n ends as 365, day 366.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts p{};
    p.year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    p.dayOfYear = int(n) + 1;
    // The fourth year of a block is leap, except in the 25th block of a century, unless that
    // century is the last of its four.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop only steps up.
    // March 1 of a common year has n = 59: the guess is 2, and 59 >= 59 moves it to 3.
    int m = int(n >> 5) + 1;
    while (n >= days[m]) ++m;
    p.month = m;
    p.day = int(n) - days[m - 1] + 1;
    return p;
}

void AppendPadded(std::string& out, std::int64_t v, int digits) {
    // 24 characters hold any 64-bit value with its sign. The width is a minimum: longer numbers
    // are written in full.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    int len = int(r.ptr - buf);
    if (len < digits) out.append(size_t(digits - len), '0');
    out.append(buf, r.ptr);
}

void AppendOffset(std::string& out, int count) {
    // Local time is UTC here: the offset is always zero.
    out += '+';
    out += count >= 2 ? "00" : "0";
    if (count >= 3) out += ":00";
}

// Walks the pattern; a branch sets count to the characters it consumed, and the loop advances by
// that. A wrong count would repeat or skip pattern text.
void AppendCustom(std::string& out, std::int64_t ticks, DateTimeKind kind, std::string_view format) {
    const DateParts d = SplitDate(ticks);
    const int hour = int((ticks / TimeSpan::TicksPerHour) % 24);
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int count = 1;
        switch (ch) {
            case 'g':
                count = RepeatCount(format, i);
                out += "A.D.";
                break;
            case 'h': {
                count = RepeatCount(format, i);
                int h12 = hour % 12;
                AppendPadded(out, h12 == 0 ? 12 : h12, count >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                count = RepeatCount(format, i);
                AppendPadded(out, hour, count >= 2 ? 2 : 1);
                break;
            case 'm':
                count = RepeatCount(format, i);
                AppendPadded(out, (ticks / TimeSpan::TicksPerMinute) % 60, count >= 2 ? 2 : 1);
                break;
            case 's':
                count = RepeatCount(format, i);
                AppendPadded(out, (ticks / TimeSpan::TicksPerSecond) % 60, count >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                count = RepeatCount(format, i);
                if (count > 7) BadFormat();
                std::int64_t fraction = ticks % TimeSpan::TicksPerSecond;
                // The fraction has seven digits and is cut, not rounded, to count digits: under
                // "fff", 1239999 ticks loses four digits and gives 123.
                for (int k = count; k < 7; ++k) fraction /= 10;
                int digits = count;
                // F also drops trailing zeros: 1200000 ticks under "FFF" is 120, then 12 with two
                // digits.
                if (ch == 'F') {
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    if (digits == 0) {
                        // Nothing to show: a decimal point written just before goes too.
                        if (!out.empty() && out.back() == '.') out.pop_back();
                        break;
                    }
                }
                AppendPadded(out, fraction, digits);
                break;
            }
            case 't':
                count = RepeatCount(format, i);
                out += count == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'd':
                count = RepeatCount(format, i);
                if (count <= 2)
                    AppendPadded(out, d.day, count);
                else {
                    // Day 0, 0001-01-01, is a Monday and the table starts at Sunday, hence the +
                    // 1.
                    const int dayOfWeek = int((ticks / TimeSpan::TicksPerDay + 1) % 7);
                    out += count == 3 ? kDayAbbrev[dayOfWeek] : kDayNames[dayOfWeek];
                }
                break;
            case 'M':
                count = RepeatCount(format, i);
                if (count <= 2)
                    AppendPadded(out, d.month, count);
                else
                    out += count == 3 ? kMonthAbbrev[d.month - 1] : kMonthNames[d.month - 1];
                break;
            case 'y':
                count = RepeatCount(format, i);
                // One or two letters show the year within its century, so 2005 gives "5" or "05";
                // more letters show the full year, padded to that width.
                if (count <= 2)
                    AppendPadded(out, d.year % 100, count);
                else
                    AppendPadded(out, d.year, count);
                break;
            case 'z':
                count = RepeatCount(format, i);
                AppendOffset(out, count);
                break;
            case 'K':
                // A kind other than Utc and Local writes nothing.
                if (kind == DateTimeKind::Utc)
                    out += 'Z';
                else if (kind == DateTimeKind::Local)
                    AppendOffset(out, 3);
                break;
            case ':':
                out += ':';
                break;
            case '/':
                out += '/';
                break;
            case '\'':
            case '"': {
                size_t j = i + 1;
                while (j < format.size() && format[j] != ch) {
                    // A backslash inside quotes takes the next character literally, even the
                    // closing quote.
                    if (format[j] == '\\' && j + 1 < format.size()) ++j;
                    out += format[j++];
                }
                if (j >= format.size())
                    throw FormatException(
                        std::string("Cannot find a matching quote character for the character '") + ch +
                        "'.");
                count = int(j - i + 1);
                break;
            }
            case '%':
                // '%' lets a single specifier through as a custom pattern: "%d" gives the day,
                // whereas "d" alone is the standard date. The nested call gets one character, so
                // the recursion goes one level deep.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                AppendCustom(out, ticks, kind, format.substr(i + 1, 1));
                count = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out += format[i + 1];
                count = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += size_t(count);
    }
}

// The invariant culture's standard patterns.
const char* StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'r':
        case 'R':
            // The quotes make literals: without them the M in GMT would print the month. GMT
            // appears whatever the kind is, since the pattern holds no K.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return nullptr;
    }
}

// Writes all seven fraction digits, so no tick is lost; the kind shows in the suffix: Z, +00:00 or
// nothing.
void AppendIso(std::string& out, std::int64_t ticks, DateTimeKind kind) {
    const DateParts d = SplitDate(ticks);
    AppendPadded(out, d.year, 4);
    out += '-';
    AppendPadded(out, d.month, 2);
    out += '-';
    AppendPadded(out, d.day, 2);
    out += 'T';
    AppendPadded(out, (ticks / TimeSpan::TicksPerHour) % 24, 2);
    out += ':';
    AppendPadded(out, (ticks / TimeSpan::TicksPerMinute) % 60, 2);
    out += ':';
    AppendPadded(out, (ticks / TimeSpan::TicksPerSecond) % 60, 2);
    out += '.';
    AppendPadded(out, ticks % TimeSpan::TicksPerSecond, 7);
    if (kind == DateTimeKind::Utc)
        out += 'Z';
    else if (kind == DateTimeKind::Local)
        out += "+00:00";
}

// Exactly `n` digits at the front of s.
bool TakeDigits(std::string_view& s, int n, int& value) {
    // s moves forward only on success; on failure value may already have changed.
    if (int(s.size()) < n) return false;
    value = 0;
    for (int i = 0; i < n; ++i) {
        char c = s[size_t(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    s.remove_prefix(size_t(n));
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range(kBadTicks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    std::int64_t date = DateToTicks(year, month, day);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range(kBadHourMinuteSecond);
    if (millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Valid values are between 0 and 999, inclusive.");
    _ticks = date + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const {
    return SplitDate(_ticks).year;
}
int DateTime::Month() const {
    return SplitDate(_ticks).month;
}
int DateTime::Day() const {
    return SplitDate(_ticks).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(_ticks).dayOfYear;
}

DateTime DateTime::Date() const {
    // Ticks count from a midnight, so the remainder is the time of day.
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left rather than the sum, which could overflow for a large
    // argument.
    if (ticks > MaxTicks - _ticks || ticks < MinTicks - _ticks) throw std::out_of_range(kBadArithmetic);
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    std::int64_t ticks = span.Ticks();
    // Mirrors AddTicks instead of passing it the negated span, since the smallest 64-bit value has
    // no positive counterpart.
    if (ticks > _ticks - MinTicks || ticks < _ticks - MaxTicks) throw std::out_of_range(kBadArithmetic);
    return DateTime(_ticks - ticks, _kind);
}

DateTime DateTime::AddScaled(double value, std::int64_t millisecondsPerUnit) const {
    // Rounds to the nearest whole millisecond, halves away from zero, because the cast below cuts
    // towards zero: 1.5 ms becomes 2.0 and gives 2, -1.5 ms becomes -2.0 and gives -2.
    double millis = value * double(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated test so that NaN, which fails both comparisons, throws too. The bound
    // also keeps the cast and the multiplication to ticks within 64 bits.
    if (!(millis > -double(kMaxMillis) && millis < double(kMaxMillis)))
        throw std::out_of_range(kBadArithmetic);
    return AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(value, 60'000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(value, 3'600'000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(value, 86'400'000);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw std::out_of_range("Months value must be between +/-120000.");
    DateParts d = SplitDate(_ticks);
    int i = d.month - 1 + months;
    int year = d.year, month;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // Division truncates towards zero, so negative values need a shift. One month back from
        // January gives i = -1: month 12 + 0 = 12 and year + -12 / 12, one less. With i = -12 it
        // is month 12 - 11 = 1 and -23 / 12 = -1.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999) throw std::out_of_range(kBadArithmetic);
    // A day that the new month lacks becomes its last day: January 31 plus one month is February
    // 28 or 29.
    int day = std::min(d.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
    // The range check keeps years * 12 inside AddMonths' own limit. February 29 plus one year
    // becomes February 28.
    return AddMonths(years * 12);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMax =
        MaxTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    // Checked first, as the multiplication below could overflow for large input.
    if (seconds < kMin || seconds > kMax)
        throw std::out_of_range("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMax =
        MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax)
        throw std::out_of_range("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Ticks are never negative, so dividing before subtracting the epoch rounds towards minus infinity.
std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Half a second before the epoch gives -1, not 0.
    return _ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return _ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

std::string DateTime::ToIsoString() const {
    std::string out;
    out.reserve(33);
    AppendIso(out, _ticks, _kind);
    return out;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!TakeDigits(s, 4, year) || !Take(s, '-') || !TakeDigits(s, 2, month) || !Take(s, '-') ||
        !TakeDigits(s, 2, day))
        return std::nullopt;
    // Checked here because DaysInMonth and DateToTicks throw, while bad text has to give nullopt.
    // The month test must come before DaysInMonth.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    std::int64_t ticks = DateToTicks(year, month, day);
    // A date alone, or a time without Z or offset further down, gets the constructor's default
    // kind.
    if (s.empty()) return DateTime(ticks);
    if (!Take(s, 'T') && !Take(s, ' ')) return std::nullopt;
    if (!TakeDigits(s, 2, hour) || !Take(s, ':') || !TakeDigits(s, 2, minute)) return std::nullopt;
    std::int64_t fraction = 0;
    if (Take(s, ':')) {
        if (!TakeDigits(s, 2, second)) return std::nullopt;
        if (Take(s, '.')) {
            // Seven digits are ticks; longer fractions are cut to whole ticks.
            int digits = 0;
            while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
                if (digits < 7) fraction = fraction * 10 + (s[0] - '0');
                ++digits;
                s.remove_prefix(1);
            }
            if (digits == 0) return std::nullopt;
            // Short fractions are scaled up to ticks: ".5" reads as 5 and becomes 5000000.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    ticks += hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + fraction;
    if (s.empty()) return DateTime(ticks);
    if (Take(s, 'Z') || Take(s, 'z')) {
        if (!s.empty()) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    // Read before Take removes the sign. s is not empty here, as that case returned above.
    bool negative = s[0] == '-';
    if (!Take(s, '+') && !Take(s, '-')) return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    if (!TakeDigits(s, 2, offsetHours)) return std::nullopt;
    if (!s.empty()) {
        // The colon is optional: "+05", "+0530" and "+05:30" are accepted.
        Take(s, ':');
        if (!TakeDigits(s, 2, offsetMinutes) || !s.empty()) return std::nullopt;
    }
    if (offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    // The offset is how far local time runs ahead of UTC, so a positive one is taken off:
    // 12:00+02:00 is 10:00 UTC. Near either end of the range this can step outside it, hence the
    // check below.
    std::int64_t utc = negative ? ticks + offset : ticks - offset;
    if (utc < MinTicks || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    AppendTo(out, format);
    return out;
}

void DateTime::AppendTo(std::string& out, std::string_view format) const {
    if (format.empty()) format = "G";
    // One character names a standard format, longer text is a custom pattern: "d" gives
    // MM/dd/yyyy, while "dd" gives only the day.
    if (format.size() == 1) {
        char c = format[0];
        if (c == 'o' || c == 'O') {
            AppendIso(out, _ticks, _kind);
            return;
        }
        const char* pattern = StandardPattern(c);
        // The next line relies on BadFormat not returning, since pattern is null in that case.
        if (!pattern) BadFormat();
        AppendCustom(out, _ticks, _kind, pattern);
        return;
    }
    AppendCustom(out, _ticks, _kind, format);
}

}  // namespace wf
