/*
 * Expands a composite string in one left-to-right scan, appending straight to the caller's string.
 * Literal text is copied up to the next brace, a hole is parsed in full, and the chosen argument
 * then appends itself according to its kind. Padding is applied afterwards to the part just
 * written. Nothing is rolled back on an exception, so the output keeps whatever was appended
 * before the throw.
 */
#include "engine/core/Format.h"

namespace wf {
namespace {

// Largest index and alignment .NET accepts in a hole.
constexpr int kHoleLimit = 1'000'000;

// The parser relies on this not returning: several checks are followed directly by a read at the
// position they have just tested.
[[noreturn]] void BadComposite() {
    throw FormatException(kInputStringNotCorrect);
}

// UTF-8 code points in s: the unit alignment counts in.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C2 A4 count as
    // one.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void FormatArg::AppendDateTime(std::string& out, const void* p, std::string_view f, const CultureInfo&) {
    static_cast<const DateTime*>(p)->AppendTo(out, f);
}

void FormatArg::AppendTimeSpan(std::string& out, const void* p, std::string_view f, const CultureInfo& c) {
    // An empty format is replaced by "c" here, while the DateTime and Guid versions pass it on
    // unchanged.
    static_cast<const TimeSpan*>(p)->AppendTo(out, f.empty() ? std::string_view("c") : f, c);
}

void FormatArg::AppendGuid(std::string& out, const void* p, std::string_view f, const CultureInfo&) {
    static_cast<const Guid*>(p)->AppendTo(out, f);
}

void FormatArg::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
    // The kind says which union member was set, so each case may read only its own. Bool, Char and
    // Text ignore both the format and the culture.
    switch (_kind) {
        case Kind::None:
            // Appends nothing, but the caller still pads: a null argument in "{0,3}" gives three
            // spaces.
            return;
        case Kind::Bool:
            out += _u.i ? "True" : "False";
            return;
        case Kind::Char:
            out += char(_u.i);
            return;
        case Kind::Signed:
            // The width is the byte size of the original integer type. The value itself was
            // widened to 64 bits, so without it a short of -1 in hex could not come out as FFFF.
            AppendSigned(out, _u.i, _width, format, culture);
            return;
        case Kind::Unsigned:
            AppendUnsigned(out, _u.u, _width, format, culture);
            return;
        case Kind::Float:
            AppendNumber(out, _u.f, format, culture);
            return;
        case Kind::Double:
            AppendNumber(out, _u.d, format, culture);
            return;
        case Kind::Text:
            out += _u.text;
            return;
        case Kind::Object:
            // The constructor stored the function together with the pointer, so the function's
            // cast matches the object's real type.
            _u.object.fn(out, _u.object.p, format, culture);
            return;
    }
}

void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view composite,
                  std::span<const FormatArg> args) {
    // Eight bytes per argument is only an estimate to save reallocations; longer output still
    // grows the string.
    out.reserve(out.size() + composite.size() + 8 * args.size());
    const size_t len = composite.size();
    size_t pos = 0;
    std::string holeFormat;  // only used when a hole's format has escaped braces
    while (pos < len) {
        // Literal text up to the next hole.
        size_t next = composite.find_first_of("{}", pos);
        if (next == std::string_view::npos) {
            out.append(composite.substr(pos));
            return;
        }
        out.append(composite.substr(pos, next - pos));
        pos = next;
        char brace = composite[pos++];
        // A doubled brace is literal text and is tested before a hole is. "{{{0}}}" reads as a
        // literal "{", the hole "{0}", then a literal "}".
        if (pos < len && composite[pos] == brace) {  // "{{" or "}}"
            out += brace;
            ++pos;
            continue;
        }
        if (brace == '}') BadComposite();

        // {index[,alignment][:format]}
        if (pos >= len || composite[pos] < '0' || composite[pos] > '9') BadComposite();
        int index = 0;
        while (pos < len && composite[pos] >= '0' && composite[pos] <= '9') {
            index = index * 10 + (composite[pos++] - '0');
            // Checking after every digit also prevents overflow: the index is at most 999,999
            // before the next digit, so the product stays below ten million.
            if (index >= kHoleLimit) BadComposite();
        }
        while (pos < len && composite[pos] == ' ') ++pos;
        int width = 0;
        bool leftAlign = false;
        if (pos < len && composite[pos] == ',') {
            ++pos;
            while (pos < len && composite[pos] == ' ') ++pos;
            if (pos < len && composite[pos] == '-') {
                // The sign becomes a flag, so the width itself is never negative.
                leftAlign = true;
                ++pos;
            }
            if (pos >= len || composite[pos] < '0' || composite[pos] > '9') BadComposite();
            while (pos < len && composite[pos] >= '0' && composite[pos] <= '9') {
                width = width * 10 + (composite[pos++] - '0');
                if (width >= kHoleLimit) BadComposite();
            }
            while (pos < len && composite[pos] == ' ') ++pos;
        }
        std::string_view format;
        if (pos < len && composite[pos] == ':') {
            size_t start = ++pos;
            bool escaped = false;
            for (;;) {
                // Reaching the end inside a format means the hole was never closed.
                if (pos >= len) BadComposite();
                char ch = composite[pos];
                if (ch == '{') {
                    if (pos + 1 < len && composite[pos + 1] == '{') {
                        escaped = true;
                        pos += 2;
                        continue;
                    }
                    BadComposite();
                }
                if (ch == '}') {
                    // The pair is tested before the single brace that closes the hole, so
                    // "{0:a}}b}" has the format "a}b".
                    if (pos + 1 < len && composite[pos + 1] == '}') {
                        escaped = true;
                        pos += 2;
                        continue;
                    }
                    break;
                }
                ++pos;
            }
            format = composite.substr(start, pos - start);
            // Without escapes the format stays a view into the composite. Otherwise it is rebuilt
            // with one brace per pair, in a string declared outside the loop so that the view
            // stays valid while the argument is formatted.
            if (escaped) {
                holeFormat.clear();
                for (size_t i = 0; i < format.size(); ++i) {
                    holeFormat += format[i];
                    if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() &&
                        format[i + 1] == format[i])
                        ++i;
                }
                format = holeFormat;
            }
        }
        // Catches both a missing closing brace and stray text after the index or alignment, as in
        // "{0 x}".
        if (pos >= len || composite[pos] != '}') BadComposite();
        ++pos;
        // Checked only once the hole has parsed, so "{5" is reported as malformed even when there
        // is no argument 5.
        if (size_t(index) >= args.size()) throw FormatException(kFormatIndexOutOfRange);

        // An offset rather than a pointer, since appending may reallocate the string.
        const size_t start = out.size();
        args[size_t(index)].AppendTo(out, format, culture);
        if (width > 0) {
            size_t shown = CodePoints(std::string_view(out).substr(start));
            if (shown < size_t(width)) {
                // For 42 in "{0,5}", two characters are shown and three spaces are added. Text at
                // or beyond the width is never cut.
                size_t pad = size_t(width) - shown;
                if (leftAlign)
                    out.append(pad, ' ');
                else
                    out.insert(start, pad, ' ');
            }
        }
    }
}

}  // namespace wf
