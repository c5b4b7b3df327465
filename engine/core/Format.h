#pragma once
// .NET-style composite formatting: Format("{0} of {1:N0}", a, b) as string.Format does it, with holes
// "{index[,alignment][:format]}" and "{{" / "}}" for braces. Numbers, bools, texts, DateTime, TimeSpan and
// Guid format as .NET's do; any other type with a ToString() (or ToString(std::string_view format)) member
// formats through it; enums as their number; an empty std::optional or nullptr as "". Holes format with
// the current culture unless one is passed first.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TimeSpan.h"

namespace wf {

inline constexpr const char* kFormatIndexOutOfRange =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

template <class T>
concept HasFormatToString = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format. It refers to the value it was made from, so it lives only as long as
// that value (the arguments of one Format call).
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : _kind(Kind::Bool) { _u.i = v; }
    FormatArg(char v) : _kind(Kind::Char) { _u.i = v; }
    FormatArg(signed char v) : FormatArg(std::int64_t(v), 1) {}
    FormatArg(unsigned char v) : FormatArg(std::uint64_t(v), 1) {}
    FormatArg(short v) : FormatArg(std::int64_t(v), 2) {}
    FormatArg(unsigned short v) : FormatArg(std::uint64_t(v), 2) {}
    FormatArg(int v) : FormatArg(std::int64_t(v), 4) {}
    FormatArg(unsigned v) : FormatArg(std::uint64_t(v), 4) {}
    FormatArg(long v) : FormatArg(std::int64_t(v), int(sizeof(long))) {}
    FormatArg(unsigned long v) : FormatArg(std::uint64_t(v), int(sizeof(long))) {}
    FormatArg(long long v) : FormatArg(std::int64_t(v), 8) {}
    FormatArg(unsigned long long v) : FormatArg(std::uint64_t(v), 8) {}
    FormatArg(float v) : _kind(Kind::Float) { _u.f = v; }
    FormatArg(double v) : _kind(Kind::Double) { _u.d = v; }
    FormatArg(const char* v) : _kind(v ? Kind::Text : Kind::None) {
        if (v) _u.text = std::string_view(v);
    }
    FormatArg(std::string_view v) : _kind(Kind::Text) { _u.text = v; }
    FormatArg(const std::string& v) : _kind(Kind::Text) { _u.text = v; }
    FormatArg(const DateTime& v) : _kind(Kind::Object) { SetObject(&v, &AppendDateTime); }
    FormatArg(const TimeSpan& v) : _kind(Kind::Object) { SetObject(&v, &AppendTimeSpan); }
    FormatArg(const Guid& v) : _kind(Kind::Object) { SetObject(&v, &AppendGuid); }
    // Other pointers would silently read as bool.
    template <class T>
    FormatArg(const T*) = delete;
    template <class T>
    requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    template <class T>
    FormatArg(const std::optional<T>& v) : FormatArg() {
        if (v) *this = FormatArg(*v);
    }
    template <class T>
    requires(!std::is_enum_v<T> && (HasFormatToString<T> || HasToString<T>)&&!std::is_same_v<T, DateTime> &&
             !std::is_same_v<T, TimeSpan> && !std::is_same_v<T, Guid>) FormatArg(const T& v)
        : _kind(Kind::Object) {
        SetObject(&v, &AppendObject<T>);
    }

    // Appends the value formatted with `format` (empty: the type's default).
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

private:
    using AppendFn = void (*)(std::string&, const void*, std::string_view, const CultureInfo&);
    enum class Kind : std::uint8_t { None, Bool, Char, Signed, Unsigned, Float, Double, Text, Object };

    FormatArg(std::int64_t v, int width) : _kind(Kind::Signed), _width(std::uint8_t(width)) { _u.i = v; }
    FormatArg(std::uint64_t v, int width) : _kind(Kind::Unsigned), _width(std::uint8_t(width)) { _u.u = v; }
    void SetObject(const void* p, AppendFn fn) { _u.object = {p, fn}; }

    static void AppendDateTime(std::string& out, const void* p, std::string_view f, const CultureInfo&);
    static void AppendTimeSpan(std::string& out, const void* p, std::string_view f, const CultureInfo& c);
    static void AppendGuid(std::string& out, const void* p, std::string_view f, const CultureInfo&);
    template <class T>
    static void AppendObject(std::string& out, const void* p, std::string_view f, const CultureInfo&) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (HasFormatToString<T>) {
            if (!f.empty() || !HasToString<T>) {
                out += v.ToString(f);
                return;
            }
        }
        if constexpr (HasToString<T>) out += v.ToString();
    }

    struct Object {
        const void* p;
        AppendFn fn;
    };
    union Value {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        std::string_view text;
        Object object;
        Value() : i(0) {}
    } _u;
    Kind _kind = Kind::None;
    std::uint8_t _width = 8;
};

// Appends the composite text to `out`; throws FormatException with .NET's texts for a malformed composite
// ("Input string was not in a correct format.") or a hole past the arguments (kFormatIndexOutOfRange).
void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view composite,
                  std::span<const FormatArg> args);

template <class... Args>
std::string Format(const CultureInfo& culture, std::string_view composite, const Args&... args) {
    std::string out;
    if constexpr (sizeof...(Args) == 0) {
        AppendFormat(out, culture, composite, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        AppendFormat(out, culture, composite, list);
    }
    return out;
}

template <class... Args>
std::string Format(std::string_view composite, const Args&... args) {
    return Format(CultureInfo::CurrentCulture(), composite, args...);
}

}  // namespace wf
