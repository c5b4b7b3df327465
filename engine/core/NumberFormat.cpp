/*
 * Turns doubles, floats and integers into culture-aware text and parses text back into doubles and
 * 64-bit integers. When formatting, ParseStandard first decides whether the format is a letter
 * with an optional precision or a custom picture; the value is then usually reduced to a Number, a
 * digit string with a decimal scale. NumberToString renders the letters and NumberToStringFormat
 * the pictures, both rounding that Number in place through RoundNumber and appending to the
 * caller's string. Doubles are first cut to the wanted digits from their exact binary value, so a
 * true tie goes away from zero. Integers printed as plain decimal, hex or binary skip Number
 * altogether. Symbols, separators and default precisions come from the culture's NumberFormat, and
 * no state outlives a call.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace wf {
namespace {

// Largest precision accepted in a standard format ("F999").
constexpr int kMaxPrecision = 999;
// Digits of a double's integer part (up to 309) plus the most fraction digits a format asks for.
constexpr int kDigitCapacity = 309 + kMaxPrecision + 8;

// "G" without a precision switches to scientific notation beyond these many integer digits (or the shortest
// text's digit count when longer); custom formats see a double's first 15 and a float's first 7 digits.
constexpr int kDoublePrecision = 17;
constexpr int kSinglePrecision = 9;
constexpr int kDoublePrecisionCustom = 15;
constexpr int kSinglePrecisionCustom = 7;

// A decimal number as digits: value = 0.d1d2d3... x 10^scale. No leading zeros; trailing zeros trimmed.
// Zero has no digits and scale 0.
struct Number {
    // Characters '0' to '9' without a terminator; only the first `count` are meaningful.
    char digits[kDigitCapacity + 2];
    int count = 0;
    // Where the decimal point sits relative to the first digit: 123.45 is digits 12345 with scale
    // 3, 0.00123 is digits 123 with scale -2.
    int scale = 0;
    bool negative = false;
    bool floating = false;  // doubles keep the sign of a value that rounds to zero ("-0"), integers do not

    // Reading past the stored digits gives '0', which restores the trimmed zeros: 1200 is stored
    // as 12 with scale 4 and still prints four digits.
    char Digit(int i) const { return i < count ? digits[i] : '0'; }
    void TrimTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') --count;
        // Zero has a single form, so later code can test count == 0 alone and use scale without a
        // special case. The sign is left as it was.
        if (count == 0) scale = 0;
    }
};

// Being noreturn, it can end a switch case or a non-void path without a break or return after it.
[[noreturn]] void ThrowBadSpecifier() {
    throw FormatException(kFormatSpecifierInvalid);
}

// --- Exact digits of a double ------------------------------------------------------------------------

// Reads std::to_chars output ("d.ddde+XX" or "ddd.ddd") into raw digits; returns the position of the
// decimal point counted in digits from the first one (for scientific text: exponent + 1).
int ReadChars(const char* first, const char* last, char* digits, int& count) {
    count = 0;
    // -1 means no point has been seen. "1.234e+05" gives digits 1234 and returns 6; "0.05" gives
    // digits 005 and returns 1, leaving the leading zeros for SetFromRaw to strip.
    int pointAt = -1;
    const char* p = first;
    for (; p < last && *p != 'e'; ++p) {
        if (*p == '.')
            pointAt = count;
        else
            digits[count++] = *p;
    }
    if (p < last) {  // scientific
        int exponent = 0;
        // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
        std::from_chars(p + 1 + (p[1] == '+'), last, exponent);
        return exponent + 1;
    }
    return pointAt < 0 ? count : pointAt;
}

// Sets n from raw digits with the decimal point after `pointAt` digits: strips leading zeros.
void SetFromRaw(Number& n, const char* raw, int rawCount, int pointAt) {
    // Each leading zero dropped moves the point one digit left: raw 005 with the point after 1
    // digit becomes digit 5 with scale -1, which is 0.05. If all digits are zeros, nothing is left
    // and TrimTrailingZeros resets the scale.
    int lead = 0;
    while (lead < rawCount && raw[lead] == '0') ++lead;
    n.count = rawCount - lead;
    std::memmove(n.digits, raw + lead, size_t(n.count));
    n.scale = pointAt - lead;
    n.TrimTrailingZeros();
}

// Adds one unit in the last place of raw digits; returns true when a carry made a new leading digit.
bool IncrementRaw(char* raw, int& rawCount) {
    // Trailing nines turn to zeros until a digit can take the carry: 1299 becomes 1300. With
    // nothing but nines, 999 becomes 000 and then 1000, so the buffer needs room for one more
    // digit and the caller must account for the extra place.
    int i = rawCount - 1;
    while (i >= 0 && raw[i] == '9') raw[i--] = '0';
    if (i >= 0) {
        ++raw[i];
        return false;
    }
    std::memmove(raw + 1, raw, size_t(rawCount));
    raw[0] = '1';
    ++rawCount;
    return true;
}

// Whether rounding a (> 0, finite) after `fraction` decimal places (negative: to tens, hundreds, ...) meets
// an exact half: a = m * 2^e with m odd ends exactly at decimal place -e, where its last digit is a 5.
bool IsExactHalf(double a, int fraction) {
    // For a negative e the last decimal digit of m * 2^e is a 5 at place -e, so only that one
    // place can hold a tie. 0.125 is 1 * 2^-3: it is a half for fraction 2, but not for fraction
    // 1, where the rest is 0.025.
    int exp2 = 0;
    double mantissa = std::frexp(a, &exp2);
    // frexp gives a mantissa in [0.5, 1), so scaling by 2^53 yields an integer without loss, for
    // subnormals too.
    auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int e = exp2 - 53;
    // Ends only because m is nonzero; a zero input would loop forever, which is why the callers
    // test a != 0 before asking for digits.
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    // A half at 10^k is an odd multiple of 5 * 10^(k-1), whose lowest set bit is 2^(k-1). The same
    // equation therefore covers negative fractions, though there it is necessary and not
    // sufficient.
    if (e != -(fraction + 1)) return false;
    if (e < 0) return true;
    // An integer with 2^e as its lowest bit: a half at 10^k (k = e + 1) needs its last k digits to be 50..0.
    char buf[400];
    // A finite double has at most 309 integer digits, so the buffer is large enough. For 2500 and
    // fraction -3, e is 2 and k is 3, and the last three digits 500 confirm the half; 12 also has
    // e = 2 but is too short.
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 0);
    int len = int(r.ptr - buf), k = e + 1;
    if (len < k || buf[len - k] != '5') return false;
    for (int i = len - k + 1; i < len; ++i)
        if (buf[i] != '0') return false;
    return true;
}

// a rounded to `significant` digits.
void DigitsSignificant(double a, int significant, Number& n) {
    char text[kDigitCapacity + 16];
    char raw[kDigitCapacity + 2];
    int rawCount = 0;
    // This first conversion yields the exponent, without which the number of decimal places kept
    // is unknown. It may settle a tie toward the even digit, so 2.5 to one digit can come out as
    // 2; the half test below corrects that to 3.
    auto r = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, significant - 1);
    int pointAt = ReadChars(text, r.ptr, raw, rawCount);
    int fraction = significant - pointAt;  // decimal places kept
    if (IsExactHalf(a, fraction)) {
        // The text one digit longer is exact and ends in that 5: drop it and round away from zero.
        r = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, significant);
        pointAt = ReadChars(text, r.ptr, raw, rawCount);
        --rawCount;
        // A carry leaves one digit too many. Its last digit is a zero, so dropping it keeps the
        // significant count, and the point moves one place right to keep the value.
        if (IncrementRaw(raw, rawCount)) {
            --rawCount;
            ++pointAt;
        }
    }
    SetFromRaw(n, raw, rawCount, pointAt);
}

// a rounded to `fraction` decimal places.
void DigitsFixed(double a, int fraction, Number& n) {
    char text[kDigitCapacity + 16];
    char raw[kDigitCapacity + 2];
    int rawCount = 0;
    // The number of places is known up front, so the tie test comes before the conversion and one
    // conversion is enough.
    bool half = IsExactHalf(a, fraction);
    // For a tie the extra digit makes the text exact. 0.125 to 2 places gives raw 0125; dropping
    // the 5 and incrementing gives 013, stored as 13 with scale 0.
    auto r = std::to_chars(text, text + sizeof text, a, std::chars_format::fixed, fraction + (half ? 1 : 0));
    int pointAt = ReadChars(text, r.ptr, raw, rawCount);
    if (half) {
        --rawCount;
        // The added leading digit stays here, because the number of decimals is fixed and not the
        // number of digits: 9.5 to 0 places goes from 9 to 10, with the point after two digits.
        if (IncrementRaw(raw, rawCount)) ++pointAt;
    }
    SetFromRaw(n, raw, rawCount, pointAt);
}

// The type of `a` decides the result: 0.1f as a float gives the single digit 1, while the same
// value widened to double needs many more digits to be told from its neighbours.
template <class F>
void DigitsShortest(F a, Number& n) {
    char text[64];
    char raw[64];
    int rawCount = 0;
    auto r = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific);
    int pointAt = ReadChars(text, r.ptr, raw, rawCount);
    SetFromRaw(n, raw, rawCount, pointAt);
}

// The point goes after the last digit, so 1200 becomes 12 with scale 4. Zero loses its only digit
// and ends up in the empty form.
void DigitsInteger(std::uint64_t v, Number& n) {
    char raw[24];
    auto r = std::to_chars(raw, raw + sizeof raw, v);
    int len = int(r.ptr - raw);
    SetFromRaw(n, raw, len, len);
}

// Rounds the digit string at `pos` digits (counted from the first digit), half up on the digits.
void RoundNumber(Number& n, int pos) {
    // i ends at pos or at the digit count, whichever is smaller. A negative pos leaves i at 0 and
    // fails the i == pos test below, so a number lying wholly below the kept places becomes zero.
    int i = 0;
    while (i < pos && i < n.count) ++i;
    // Nines before the cut are dropped instead of being written as zeros, which keeps the number
    // trimmed: 1299 cut at 3 digits becomes 13 with the scale unchanged.
    if (i == pos && i < n.count && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // Only nines, or nothing at all, stood before the cut, so the value grows by a place:
            // 0.6 cut at 0 digits becomes digit 1 with scale 1, which is 1.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    // The result is zero. -0.4 as a double with "F0" still prints "-0", while an integer scaled
    // down to nothing by a custom format loses its sign.
    if (i == 0) {
        n.scale = 0;
        if (!n.floating) n.negative = false;
    }
    n.count = i;
}

// --- Standard formats ---------------------------------------------------------------------------------

struct Standard {
    // The defaults are what an empty format means. A precision of -1 stands for "not given", which
    // sets "F" (culture default) apart from "F0".
    char letter = 'G';
    int precision = -1;
};

// A standard format is one ASCII letter with an optional precision of digits; anything else is custom.
bool ParseStandard(std::string_view format, Standard& s) {
    if (format.empty()) {
        s = {};
        return true;
    }
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    s.letter = c;
    s.precision = -1;
    if (format.size() == 1) return true;
    int p = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        char d = format[i];
        // One character that is not a digit makes the whole text custom, as in "F2x". The letter
        // in `s` has been overwritten by then, so callers must ignore `s` after a false result.
        if (d < '0' || d > '9') return false;
        // Accumulation stops once the limit is passed, so p stays at 9999 or less and a long run
        // of digits can't overflow. The loop still checks the rest, so "F1000" throws but "F1000x"
        // is a custom format.
        if (p <= kMaxPrecision) p = p * 10 + (d - '0');
    }
    if (p > kMaxPrecision) ThrowBadSpecifier();
    s.precision = p;
    return true;
}

// `di` is the caller's digit cursor and is advanced here, so the fraction continues where the
// integer part stopped. Separators are placed by the digits still to come: 1234567 in threes gets
// one after the 1 (6 left) and one after the 4 (3 left).
void AppendGrouped(std::string& out, const Number& n, int& di, int integerDigits, int groupSize,
                   const std::string& groupSeparator) {
    for (int i = 0; i < integerDigits; ++i) {
        out += n.Digit(di++);
        int left = integerDigits - i - 1;
        if (groupSize > 0 && left > 0 && left % groupSize == 0) out += groupSeparator;
    }
}

// The fixed-point digits "ddd.ddd" (grouped when groupSize > 0), without a sign.
void FormatFixed(std::string& out, const Number& n, int precision, int groupSize, const std::string& decimal,
                 const std::string& group) {
    // Expects n to be rounded to `precision` already: extra digits would be cut off here, not
    // rounded.
    int digPos = n.scale;
    int di = 0;
    if (digPos > 0)
        AppendGrouped(out, n, di, digPos, groupSize, group);
    else
        out += '0';
    if (precision > 0) {
        out += decimal;
        if (digPos < 0) {
            // Zeros between the point and the first digit use up precision. 0.00123 at 4 places
            // arrives as 12 with scale -2: two zeros, then two digits, giving 0.0012.
            int zeros = std::min(-digPos, precision);
            out.append(size_t(zeros), '0');
            precision -= zeros;
        }
        while (precision-- > 0) out += n.Digit(di++);
    }
}

void FormatExponent(std::string& out, const CultureInfo::NumberFormat& f, int value, char expChar,
                    int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += f.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += f.positiveSign;
    }
    char buf[12];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    int len = int(r.ptr - buf);
    // minDigits pads but does not truncate: 4 with three digits prints 004, 308 with two prints
    // 308.
    if (len < minDigits) out.append(size_t(minDigits - len), '0');
    out.append(buf, r.ptr);
}

void FormatScientific(std::string& out, const Number& n, int precision, const CultureInfo::NumberFormat& f,
                      char expChar) {
    out += n.Digit(0);
    if (precision > 0) {
        out += f.numberDecimalSeparator;
        for (int i = 1; i <= precision; ++i) out += n.Digit(i);
    }
    // One digit stands before the point, so the exponent is scale - 1: digits 12345 with scale 5
    // print as 1.2345E+004 at precision 4. Zero has scale 0 and would show -1, hence the special
    // case.
    FormatExponent(out, f, n.count == 0 ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, const CultureInfo::NumberFormat& f,
                   char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Plain notation covers scales from -3 to maxDigits: 0.0001 has scale -3 and is written out,
    // 0.00001 has scale -4 and becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int di = 0;
    if (digPos > 0) {
        while (digPos > 0) {
            out += n.Digit(di++);
            --digPos;
        }
    } else {
        out += '0';
    }
    // The separator appears only if something follows it, so 1200 prints without a point.
    if (di < n.count || digPos < 0) {
        out += f.numberDecimalSeparator;
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (di < n.count) out += n.digits[di++];
    }
    if (scientific) FormatExponent(out, f, n.scale - 1, expChar, 2, true);
}

// Expands a .NET pattern: '#' the number, '-' the negative sign, '$' the currency symbol, '%' the percent.
template <class Body>
void AppendPattern(std::string& out, const char* pattern, const CultureInfo::NumberFormat& f, Body&& body) {
    // The body appends to the same `out`, so the digits land between the symbols around '#'.
    // Spaces and parentheses go through the default case unchanged.
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case '#':
                body();
                break;
            case '-':
                out += f.negativeSign;
                break;
            case '$':
                out += f.currencySymbol;
                break;
            case '%':
                out += f.percentSymbol;
                break;
            default:
                out += *p;
                break;
        }
    }
}

// The culture's pattern numbers index these tables directly, so the order of entries is part of
// the meaning; moving one changes the output of cultures that use it.
constexpr const char* kNumberNegative[] = {"(#)", "-#", "- #", "#-", "# -"};
constexpr const char* kCurrencyPositive[] = {"$#", "#$", "$ #", "# $"};
constexpr const char* kCurrencyNegative[] = {"($#)", "-$#",  "$-#",   "$#-",   "(#$)", "-#$",
                                             "#-$",  "#$-",  "-# $",  "-$ #",  "# $-", "$ #-",
                                             "$ -#", "#- $", "($ #)", "(# $)", "$- #"};
constexpr const char* kPercentPositive[] = {"# %", "#%", "%#", "% #"};
constexpr const char* kPercentNegative[] = {"-# %", "-#%",  "-%#",  "%-#",  "%#-",  "#-%",
                                            "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};

// The array size is deduced, so the bounds check follows the table when entries are added. The
// fallback is not checked and must be a valid index.
template <size_t N>
const char* Pick(const char* const (&patterns)[N], int index, int fallback) {
    return patterns[index >= 0 && size_t(index) < N ? index : fallback];
}

// Formats n (already holding enough digits) per a standard letter. Letters that apply only to integers are
// handled by the caller.
void NumberToString(std::string& out, Number& n, char letter, int precision,
                    const CultureInfo::NumberFormat& f) {
    switch (letter) {
        case 'C':
        case 'c': {
            if (precision < 0) precision = f.currencyDecimalDigits;
            // RoundNumber counts from the first digit, so the place is scale + precision: with
            // scale 2 and precision 2, four digits stay. It must run before the pattern is chosen,
            // since it may clear the sign.
            RoundNumber(n, n.scale + precision);
            const char* pattern = n.negative ? Pick(kCurrencyNegative, f.currencyNegativePattern, 0)
                                             : Pick(kCurrencyPositive, f.currencyPositivePattern, 0);
            AppendPattern(out, pattern, f, [&] {
                FormatFixed(out, n, precision, 3, f.currencyDecimalSeparator, f.currencyGroupSeparator);
            });
            return;
        }
        case 'F':
        case 'f': {
            if (precision < 0) precision = f.numberDecimalDigits;
            RoundNumber(n, n.scale + precision);
            if (n.negative) out += f.negativeSign;
            FormatFixed(out, n, precision, 0, f.numberDecimalSeparator, f.numberGroupSeparator);
            return;
        }
        case 'N':
        case 'n': {
            if (precision < 0) precision = f.numberDecimalDigits;
            RoundNumber(n, n.scale + precision);
            auto body = [&] {
                FormatFixed(out, n, precision, f.numberGroupSize, f.numberDecimalSeparator,
                            f.numberGroupSeparator);
            };
            // Unlike "F", which just puts the sign in front, "N" takes its negative layout from
            // the culture, which may use parentheses or a trailing sign.
            if (n.negative)
                AppendPattern(out, Pick(kNumberNegative, f.numberNegativePattern, 1), f, body);
            else
                body();
            return;
        }
        case 'E':
        case 'e': {
            if (precision < 0) precision = 6;
            // Precision counts only the digits after the point; the extra one is the digit before
            // it.
            RoundNumber(n, precision + 1);
            if (n.negative) out += f.negativeSign;
            FormatScientific(out, n, precision, f, letter);
            return;
        }
        case 'G':
        case 'g': {
            int maxDigits = precision;
            if (maxDigits < 1) maxDigits = n.count;
            RoundNumber(n, maxDigits);
            if (n.negative) out += f.negativeSign;
            FormatGeneral(out, n, maxDigits, f, letter == 'G' ? 'E' : 'e');
            return;
        }
        case 'P':
        case 'p': {
            if (precision < 0) precision = f.percentDecimalDigits;
            // Callers have already added 2 to the scale, so n holds the percentage itself: 0.256
            // arrives as digits 256 with scale 2, that is 25.6.
            RoundNumber(n, n.scale + precision);
            const char* pattern = n.negative ? Pick(kPercentNegative, f.percentNegativePattern, 0)
                                             : Pick(kPercentPositive, f.percentPositivePattern, 0);
            AppendPattern(out, pattern, f, [&] {
                FormatFixed(out, n, precision, f.numberGroupSize, f.numberDecimalSeparator,
                            f.numberGroupSeparator);
            });
            return;
        }
        default:
            ThrowBadSpecifier();
    }
}

// --- Custom formats -----------------------------------------------------------------------------------

constexpr std::string_view kPerMille = "\u2030";

// The sign takes several bytes in UTF-8, so it is matched as a substring, not as a char. `i` must
// not lie past the end of the format.
bool IsPerMilleAt(std::string_view format, size_t i) {
    return format.substr(i, kPerMille.size()) == kPerMille;
}

// The start of section `section` (0, 1 or 2) of a ;-separated format; the first section when that section
// is missing or empty.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        // Quoted text and escaped characters are skipped, so a ';' inside them does not end a
        // section.
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // For "0.0;(0.0);zero", section 1 starts at index 4 and section 2 at index 10. In
                // "a;;c" section 1 is empty, so the answer is 0, which callers read as the first
                // section.
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

void NumberToStringFormat(std::string& out, Number& n, std::string_view format,
                          const CultureInfo::NumberFormat& f) {
    // `out` may already hold other text; the sign is later inserted at this position, not at the
    // front of the string.
    const size_t start = out.size();
    size_t section = FindSection(format, n.count == 0 ? 2 : n.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust;
    bool scientific, thousandSeps;
    // Runs once, or twice when rounding turns the number into zero and a different section
    // applies. On the second pass n.count is 0, so the scale is not adjusted again.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scaleAdjust = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0;
        size_t src = section;
        while (src < format.size() && format[src] != ';') {
            if (IsPerMilleAt(format, src)) {
                scaleAdjust += 3;
                src += kPerMille.size();
                continue;
            }
            char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // The maximum marks "no '0' seen yet"; firstDigit then records how many
                    // placeholders come before the first '0'.
                    if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a placeholder and before the point. Commas in a
                    // row at one position are counted together; an earlier comma at another
                    // position must lie between digits and so asks for grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // An 'e' is an exponent only when followed by 0, +0 or -0; otherwise it is
                    // literal text, so words containing an e can stand in a format.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point each divide by 1000, others mean grouping. "0,,"
            // has thousandPos 1, equal to decimalPos, and count 2, so the scale drops by 6 and
            // 12345678 prints as 12.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (n.count != 0) {
            n.scale += scaleAdjust;
            // Plain formats keep the integer digits plus the decimals shown: 3.14159 with "0.00"
            // keeps 1 + 3 - 1 = 3 digits. Scientific ones keep one digit per placeholder.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.count == 0) {
                // 0.001 with "0.0;neg;zero" rounds to nothing and so must print through the third
                // section. Without such a section the search returns 0, and a number already in
                // the first section just goes on.
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Both bounds now count from the decimal point: integer positions up to firstDigit and
    // decimals down to lastDigit are filled with zeros. "#00.0#" gives firstDigit 2 and lastDigit
    // -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position of the next digit, with 1 for the units and 0 for the first
        // decimal. A positive adjust counts integer digits beyond the placeholders, a negative one
        // placeholders beyond the digits: 12345 with "0.0" gives 5 and 4, 7 with "000" gives 3 and
        // -2.
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    // Positions (counted from the decimal point) after which a group separator goes, nearest first.
    int separatorAt[128];
    int separators = -1;
    if (thousandSeps && f.numberGroupSize > 0 && !f.numberGroupSeparator.empty()) {
        // Counts only the integer digits that will be printed, either from the number or as zero
        // padding, so empty '#' places get no separator.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = std::max(firstDigit, totalDigits);
        for (int at = f.numberGroupSize; numDigits > at && separators < 127; at += f.numberGroupSize)
            separatorAt[++separators] = at;
    }
    // Must be called before digPos is lowered, as it compares the position of the digit just
    // written. In 1234 the digit 1 is at position 4 = 3 + 1, so the separator follows it. Entries
    // are used from the last, the farthest from the point.
    auto appendDigit = [&](char ch) {
        out += ch;
        if (separators >= 0 && digPos > 1 && digPos == separatorAt[separators] + 1) {
            out += f.numberGroupSeparator;
            --separators;
        }
    };

    int di = 0;
    bool decimalWritten = false;
    size_t src = section;
    while (src < format.size() && format[src] != ';') {
        if (IsPerMilleAt(format, src)) {
            out += f.perMilleSymbol;
            src += kPerMille.size();
            continue;
        }
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The number has more integer digits than the format shows: they all go before the first one.
            while (adjust > 0) {
                // 12345 with "0.0" writes 1234 here and leaves the 5 to the placeholder itself.
                // Testing for '.' as well lets ".0" print the integer digits of 12.5 before its
                // point.
                appendDigit(n.Digit(di++));
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    // This place lies left of the number's first digit: 7 with "#00" prints
                    // nothing for '#' at position 3, a zero at position 2, then the 7. '\0' stands
                    // for "print nothing".
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros go on only as far as the last '0' in the
                    // format: 1.5 with "0.00#" gives 1.50.
                    d = di < n.count ? n.digits[di++] : digPos > lastDigit ? '0' : '\0';
                }
                if (d != '\0') appendDigit(d);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a forced decimal or a digit left to show, so 5 with "0.##"
                // prints as 5 with no point.
                if (lastDigit < 0 || (decimalPos < digitCount && di < n.count)) {
                    out += f.numberDecimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += f.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-'))
                        out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                    break;
                }
                bool positiveSign = false;
                int zeros = 0;
                if (src < format.size() && format[src] == '0') {
                    ++zeros;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    // src still points at the sign, so the loop below counts the zeros from the
                    // first one; in the branch without a sign the first zero is counted by hand.
                    // "E00" and "E+00" both give 2.
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++zeros;
                zeros = std::min(zeros, 10);
                // The digits before the point use up decimalPos places: 1234 with "0.0E+0" gives 4
                // - 1 = 3 and prints 1.2E+3, while "00.0E+0" prints 12.3E+2.
                int exponent = n.count == 0 ? 0 : n.scale - decimalPos;
                FormatExponent(out, f, exponent, ch, zeros, positiveSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    bool section0 = section == 0;
    // A section of its own for negatives carries its own marks, so -5 with "0;(0)" prints (5). The
    // size test stops a lone sign: -0.4 with "#" rounds to zero, writes nothing and stays empty.
    if (n.negative && section0 && (n.scale != 0 || out.size() > start)) out.insert(start, f.negativeSign);
}

// --- Entry points -------------------------------------------------------------------------------------

void AppendFloating(std::string& out, double value, bool single, std::string_view format,
                    const CultureInfo& c) {
    const auto& f = c.Format();
    // NaN and the infinities are answered before the format is parsed, so even an invalid format
    // does not throw for them.
    if (std::isnan(value)) {
        out += f.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? f.negativeInfinitySymbol : f.positiveInfinitySymbol;
        return;
    }
    Number n;
    // signbit also sees the sign of -0.0, which value < 0 would miss.
    n.negative = std::signbit(value);
    n.floating = true;
    const double a = std::fabs(value);
    Standard s;
    if (!ParseStandard(format, s)) {
        // Cutting to 15 or 7 digits first hides binary noise: 1.005 is stored slightly below its
        // decimal value, yet "0.00" sees 1.005 and prints 1.01, whereas "F2" rounds the exact
        // value to 1.00.
        if (a != 0) DigitsSignificant(a, single ? kSinglePrecisionCustom : kDoublePrecisionCustom, n);
        NumberToStringFormat(out, n, format, f);
        return;
    }
    char letter = s.letter;
    int precision = s.precision;
    auto shortest = [&] {
        if (a == 0) return;
        // A float was widened exactly on entry, so narrowing it again restores the value and its
        // short digits.
        if (single)
            DigitsShortest(static_cast<float>(a), n);
        else
            DigitsShortest(a, n);
    };
    switch (letter) {
        case 'R':
        case 'r':
            // "R" is handled as "G" without a precision, so a number after the letter has no
            // effect.
            letter = letter == 'R' ? 'G' : 'g';
            precision = -1;
            [[fallthrough]];
        case 'G':
        case 'g':
            if (precision <= 0) {
                shortest();
                if (n.negative) out += f.negativeSign;
                // 1e16 has scale 17, within the limit of 17 for doubles, and prints in full; 1e17
                // has scale 18 and prints as 1E+17.
                FormatGeneral(out, n, std::max(n.count, single ? kSinglePrecision : kDoublePrecision), f,
                              letter == 'G' ? 'E' : 'e');
                return;
            }
            if (a != 0) DigitsSignificant(a, precision, n);
            break;
        case 'E':
        case 'e':
            if (a != 0) DigitsSignificant(a, (precision < 0 ? 6 : precision) + 1, n);
            break;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            // The default precision must be the one NumberToString picks for the same letter, or
            // the digits prepared here would not match the places it prints.
            if (a != 0) DigitsFixed(a, precision < 0 ? f.numberDecimalDigits : precision, n);
            break;
        case 'C':
        case 'c':
            if (a != 0) DigitsFixed(a, precision < 0 ? f.currencyDecimalDigits : precision, n);
            break;
        case 'P':
        case 'p':
            if (a != 0) {
                // Multiplying by 100 is done on the scale, so two more decimals are needed first:
                // 0.12345 with "P1" is cut to 0.123 and then read as 12.3. Zero keeps scale 0.
                DigitsFixed(a, (precision < 0 ? f.percentDecimalDigits : precision) + 2, n);
                if (n.count != 0) n.scale += 2;
            }
            break;
        default:
            ThrowBadSpecifier();
    }
    NumberToString(out, n, letter, precision, f);
}

// The minimum counts digits only, and the sign is written beforehand: -42 with "D5" gives -00042.
// A missing precision arrives as -1 and adds no padding.
void AppendDigitsPadded(std::string& out, std::uint64_t v, int minDigits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    int len = int(r.ptr - buf);
    if (len < minDigits) out.append(size_t(minDigits - len), '0');
    out.append(buf, r.ptr);
}

// Digits come out lowest first and are written back in reverse. The loop runs at least once, so
// zero prints as 0, and 64 characters hold a 64-bit value even at one bit per digit.
void AppendRadix(std::string& out, std::uint64_t bits, int shift, bool upper, int minDigits) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char buf[64];
    int len = 0;
    std::uint64_t mask = (1u << shift) - 1;
    do {
        buf[len++] = alphabet[bits & mask];
        bits >>= shift;
    } while (bits != 0);
    if (len < minDigits) out.append(size_t(minDigits - len), '0');
    while (len > 0) out += buf[--len];
}

// Decimal output uses the magnitude and sign; "X" and "B" use `bits`, the two's complement
// pattern, and print no sign.
void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                   std::string_view format, const CultureInfo& c) {
    const auto& f = c.Format();
    Standard s;
    if (!ParseStandard(format, s)) {
        Number n;
        n.negative = negative;
        DigitsInteger(magnitude, n);
        NumberToStringFormat(out, n, format, f);
        return;
    }
    switch (s.letter) {
        case 'G':
        case 'g':
            // Only a positive precision needs rounding to significant digits; "G" and "G0" print
            // the plain integer like "D".
            if (s.precision > 0) break;
            [[fallthrough]];
        case 'D':
        case 'd':
            if (negative) out += f.negativeSign;
            AppendDigitsPadded(out, magnitude, s.precision);
            return;
        case 'X':
        case 'x':
            AppendRadix(out, bits, 4, s.letter == 'X', s.precision);
            return;
        case 'B':
        case 'b':
            AppendRadix(out, bits, 1, true, s.precision);
            return;
        case 'R':
        case 'r':
            ThrowBadSpecifier();
        default:
            break;
    }
    Number n;
    n.negative = negative;
    DigitsInteger(magnitude, n);
    if (s.letter == 'P' || s.letter == 'p') {
        // The percentage is a shift of the scale by two places, so nothing can overflow; zero must
        // keep scale 0.
        if (n.count != 0) n.scale += 2;
    }
    NumberToString(out, n, s.letter, s.precision, f);
}

// --- Parsing ------------------------------------------------------------------------------------------

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes, such as those of the infinity sign, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Matches `token` at the front of s; a no-break space in the token also accepts a plain space, as .NET does.
bool Take(std::string_view& s, std::string_view token) {
    // An empty token would match without consuming anything, and the digit loop in ParseDouble
    // would then never advance.
    if (token.empty()) return false;
    if (s.substr(0, token.size()) == token) {
        s.remove_prefix(token.size());
        return true;
    }
    if ((token == "\u00A0" || token == "\u202F") && !s.empty() && s[0] == ' ') {
        s.remove_prefix(1);
        return true;
    }
    return false;
}

// Leading sign; returns false when the text has none.
bool TakeSign(std::string_view& s, const CultureInfo::NumberFormat& f, bool& negative) {
    negative = false;
    // The culture's own sign is tried first, then the ASCII one. `s` moves forward only when a
    // sign is found, so callers that allow unsigned text can ignore the result.
    if (Take(s, f.negativeSign) || (f.negativeSign != "-" && Take(s, "-"))) {
        negative = true;
        return true;
    }
    return Take(s, f.positiveSign) || (f.positiveSign != "+" && Take(s, "+"));
}

}  // namespace

void AppendNumber(std::string& out, double value, std::string_view format, const CultureInfo& culture) {
    AppendFloating(out, value, false, format, culture);
}

void AppendNumber(std::string& out, float value, std::string_view format, const CultureInfo& culture) {
    // Widening is exact; the flag is what keeps the output at float precision.
    AppendFloating(out, double(value), true, format, culture);
}

void AppendSigned(std::string& out, std::int64_t value, int byteWidth, std::string_view format,
                  const CultureInfo& culture) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude of 2^63
    // does not fit the signed type.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Cuts the sign extension down to the source type, so -1 from a one-byte integer prints as FF
    // in hex. Eight bytes are left out because a shift by 64 is undefined.
    if (byteWidth < 8) bits &= (std::uint64_t(1) << (8 * byteWidth)) - 1;
    AppendInteger(out, magnitude, negative, bits, format, culture);
}

void AppendUnsigned(std::string& out, std::uint64_t value, int byteWidth, std::string_view format,
                    const CultureInfo& culture) {
    (void)byteWidth;
    AppendInteger(out, value, false, value, format, culture);
}

std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    AppendNumber(out, value, format, culture);
    return out;
}

std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    AppendNumber(out, value, format, culture);
    return out;
}

std::optional<double> ParseDouble(std::string_view text, const CultureInfo& culture) {
    const auto& f = culture.Format();
    std::string_view s = TrimWhite(text);
    bool negative = false;
    TakeSign(s, f, negative);
    // Symbols, case-insensitive as .NET Core 3+ reads them.
    for (std::string_view nan : {std::string_view(f.nanSymbol), std::string_view("NaN")})
        if (EqualsIgnoreCase(s, nan)) return std::numeric_limits<double>::quiet_NaN();
    for (std::string_view inf : {std::string_view(f.positiveInfinitySymbol), std::string_view("Infinity"),
                                 std::string_view("\u221E")})
        if (EqualsIgnoreCase(s, inf))
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
    // Reached by cultures whose negative infinity is not simply a sign followed by the positive
    // symbol. It requires that no sign was taken, so a second one is not accepted.
    if (!negative && EqualsIgnoreCase(s, f.negativeInfinitySymbol))
        return -std::numeric_limits<double>::infinity();

    // Normalise into "ddd.ddde±dd" for from_chars.
    std::string buf;
    buf.reserve(s.size() + 2);
    int digits = 0;
    bool sawDecimal = false;
    // Group separators are dropped anywhere between the first digit and the decimal point, with no
    // check of group sizes: with ',' as the separator, "1,2,3" reads as 123.
    while (!s.empty()) {
        char ch = s[0];
        if (ch >= '0' && ch <= '9') {
            buf += ch;
            ++digits;
            s.remove_prefix(1);
        } else if (!sawDecimal && Take(s, f.numberDecimalSeparator)) {
            buf += '.';
            sawDecimal = true;
        } else if (!sawDecimal && digits > 0 && Take(s, f.numberGroupSeparator)) {
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (!s.empty() && (s[0] == 'e' || s[0] == 'E')) {
        std::string_view e = s.substr(1);
        bool expNegative = false;
        TakeSign(e, f, expNegative);
        // The exponent is consumed only if a digit follows. Otherwise `s` still starts at the 'e',
        // and the check for leftover text rejects input such as "1e".
        if (!e.empty() && e[0] >= '0' && e[0] <= '9') {
            buf += expNegative ? "e-" : "e";
            while (!e.empty() && e[0] >= '0' && e[0] <= '9') {
                buf += e[0];
                e.remove_prefix(1);
            }
            s = e;
        }
    }
    if (!s.empty()) return std::nullopt;
    double value = 0;
    auto r = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves `value` unchanged.
    // For "1e400" the magnitude is 1 + 400, above zero, giving infinity; for "1e-400" it is 1 -
    // 400, giving zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range: the magnitude's decimal exponent decides between infinity and zero.
        size_t firstNonZero = buf.find_first_not_of("0.");
        size_t point = buf.find('.');
        size_t ePos = buf.find('e');
        long long exponent = 0;
        if (ePos != std::string::npos) {
            std::string_view ev(buf.data() + ePos + 1, buf.size() - ePos - 1);
            bool neg = !ev.empty() && ev[0] == '-';
            if (neg) ev.remove_prefix(1);
            // Capping at every step keeps a very long exponent from overflowing while it stays far
            // beyond a double's range.
            for (char d : ev) exponent = std::min<long long>(exponent * 10 + (d - '0'), 1000000);
            if (neg) exponent = -exponent;
        }
        size_t intEnd = std::min(point, ePos);
        long long magnitude = (firstNonZero < intEnd ? (long long)(intEnd - firstNonZero)
                                                     : -(long long)(firstNonZero - (point + 1))) +
                              exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != buf.data() + buf.size()) {
        return std::nullopt;
    }
    // Applying the sign last keeps it on zero, so "-0" yields -0.0.
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseInt(std::string_view text, const CultureInfo& culture) {
    std::string_view s = TrimWhite(text);
    bool negative = false;
    TakeSign(s, culture.Format(), negative);
    // Rejects blank input and a sign with nothing after it.
    if (s.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Makes sure that magnitude * 10 + 9 can't wrap in 64 bits before the multiplication is
        // done.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
        magnitude = magnitude * 10 + std::uint64_t(ch - '0');
        // The limit is 2^63, one above the largest int64, because that magnitude is valid for a
        // negative number; the check after the loop refuses it for a positive one.
        if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
    }
    if (!negative && magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    // The subtraction wraps in unsigned arithmetic, so a magnitude of 2^63 turns into the smallest
    // int64 without signed overflow.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace wf
