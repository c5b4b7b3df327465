#pragma once
// Custom formatting hooks in the shape .NET gives them: a format provider hands out a custom formatter, and
// Format(provider, "{0:N}", ...) lets that formatter write every hole of a composite text. The number
// formatters are such providers: Format(AANotationNumberFormatter::Default(), "{0:N} coins", 1234) gives
// "1.2K coins".
//
// A custom formatter sees each argument as a FormatValue: the argument's kind (the numeric widths are kept
// apart, as a boxed value keeps them), its value and its type name. A FormatValue refers to the argument
// it was made from, so it lives only as long as that argument (the arguments of one call).

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "app/core/Exceptions.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"

namespace wf::app {

// The Format overload below sits beside the engine's, not in place of it.
using wf::Format;

// The readable name of a type: "int", "double", "wf::DateTime", "std::string" for every kind of text.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& FormatTypeName() {
    static const std::string name = [] {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string("std::string");
        else
            return DemangledTypeName(typeid(T));
    }();
    return name;
}

// One argument of a custom format call.
class FormatValue {
public:
    enum class Kind : std::uint8_t {
        Null,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Single,
        Double,
        Other
    };

    FormatValue() = default;
    FormatValue(std::nullptr_t) {}
    FormatValue(const char* text) : _kind(text ? Kind::Other : Kind::Null), _arg(text) {
        if (text) _typeName = &FormatTypeName<const char*>();
    }
    template <class T>
    FormatValue(const std::optional<T>& value) {
        if (value) *this = FormatValue(*value);
    }
    template <class T>
    requires std::constructible_from<FormatArg, const T&> FormatValue(const T& value) : _arg(value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::same_as<V, short>) {
            Set(Kind::Int16, std::int64_t(value));
        } else if constexpr (std::same_as<V, unsigned short>) {
            Set(Kind::UInt16, std::uint64_t(value));
        } else if constexpr (std::same_as<V, int>) {
            Set(Kind::Int32, std::int64_t(value));
        } else if constexpr (std::same_as<V, unsigned>) {
            Set(Kind::UInt32, std::uint64_t(value));
        } else if constexpr ((std::same_as<V, long> || std::same_as<V, long long>)&&sizeof(V) == 8) {
            Set(Kind::Int64, std::int64_t(value));
        } else if constexpr ((std::same_as<V, unsigned long> ||
                              std::same_as<V, unsigned long long>)&&sizeof(V) == 8) {
            Set(Kind::UInt64, std::uint64_t(value));
        } else if constexpr (std::same_as<V, float>) {
            _kind = Kind::Single;
            _single = value;
        } else if constexpr (std::same_as<V, double>) {
            _kind = Kind::Double;
            _double = value;
        } else {
            _kind = Kind::Other;
        }
        _typeName = &FormatTypeName<V>();
    }

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    // "" for null.
    std::string_view TypeName() const {
        return _typeName ? std::string_view(*_typeName) : std::string_view();
    }

    // The value of the kind's own type (Int16 ... UInt64, Single, Double); 0 for other kinds.
    std::int64_t Signed() const { return _signed; }
    std::uint64_t Unsigned() const { return _unsigned; }
    float Single() const { return _single; }
    double Double() const { return _double; }

    // The value as the engine's composite formatter takes it, whatever its kind.
    const FormatArg& Arg() const { return _arg; }
    // How the value formats itself with `format`: numbers, dates, times and ids use the format, texts and
    // other values give their plain text, null gives "".
    std::string FormatItself(std::string_view format, const CultureInfo& culture) const;

private:
    void Set(Kind kind, std::int64_t value) {
        _kind = kind;
        _signed = value;
    }
    void Set(Kind kind, std::uint64_t value) {
        _kind = kind;
        _unsigned = value;
    }

    Kind _kind = Kind::Null;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    float _single = 0;
    double _double = 0;
    FormatArg _arg;
    const std::string* _typeName = nullptr;
};

class IFormatProvider {
public:
    virtual ~IFormatProvider() = default;
    // The service of the asked type (a custom formatter, for instance), or null when there is none. The
    // pointer is to an object of exactly that type.
    virtual const void* GetFormat(std::type_index formatType) const = 0;

    template <class T>
    const T* GetFormat() const {
        return static_cast<const T*>(GetFormat(std::type_index(typeid(T))));
    }
};

class ICustomFormatter {
public:
    virtual ~ICustomFormatter() = default;
    // `formatProvider` is the provider the formatter came from, or null.
    virtual std::string Format(std::string_view format, const FormatValue& arg,
                               const IFormatProvider* formatProvider) const = 0;
};

namespace detail {
// One hole of a composite text, written by a custom formatter.
struct CustomFormattedArg {
    const ICustomFormatter& formatter;
    const IFormatProvider& provider;
    FormatValue value;

    std::string ToString(std::string_view format) const { return formatter.Format(format, value, &provider); }
};
}  // namespace detail

// string.Format(provider, composite, args...): when the provider has a custom formatter, it writes every
// hole (with the hole's format; alignment and braces stay the composite formatter's), else the holes
// format as wf::Format formats them. Throws what wf::Format and the custom formatter throw.
template <class... Args>
std::string Format(const IFormatProvider& provider, std::string_view composite, const Args&... args) {
    const ICustomFormatter* formatter = provider.GetFormat<ICustomFormatter>();
    if (!formatter) return wf::Format(composite, args...);
    return wf::Format(CultureInfo::CurrentCulture(), composite,
                      detail::CustomFormattedArg{*formatter, provider, FormatValue(args)}...);
}

}  // namespace wf::app
