#pragma once
// The format-neutral source that serialized values read themselves from: a cursor on one value of a
// JSON DOM or a BSON document. Objects are walked in document order; the key path of a failing value is
// added to the error as it leaves each object and array.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/serialization/SerializerFwd.h"

#include "engine/serialization/Errors.h"

namespace wf {
class DateTime;
}

namespace wf::ser {

// A non-owning callable reference: no allocation, valid for the duration of the call that receives it.
template <class Sig>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>)
        FunctionRef(F&& f)  // NOLINT: implicit by design
        : _object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          _call([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void* _object;
    R (*_call)(void*, Args...);
};

// Whatever the caller of a read wants converters to reach (e.g. the scene loader's object table).
class ReadContext {
public:
    virtual ~ReadContext() = default;
};

enum class ValueKind : std::uint8_t {
    Null,
    Bool,
    Integer,   // fits in int64
    Unsigned,  // above int64's range (JSON only)
    Float,
    String,
    Object,
    Array,
    DateTime,  // BSON date-time
    Binary,    // BSON binary
    Other,     // a BSON type with no JSON counterpart
};

// "integer", "string", ... as used in error texts.
std::string_view KindName(ValueKind kind);

struct BinaryValue {
    std::span<const std::uint8_t> bytes;
    std::uint8_t subtype = 0;
};

class Reader {
public:
    explicit Reader(ReadContext* context) : _context(context) {}
    virtual ~Reader() = default;

    virtual ValueKind Kind() const = 0;
    bool IsNull() const { return Kind() == ValueKind::Null; }

    // The typed accessors throw TypeError ("expected <what>, got <kind>") for a value of another kind.
    bool GetBool() const;
    std::int64_t GetInt64() const;       // Integer, or an integral Float in range
    std::uint64_t GetUInt64() const;     // Integer >= 0, Unsigned, or an integral Float in range
    double GetDouble() const;            // any number, or "NaN"/"Infinity"/"-Infinity"
    float GetFloat() const;              // GetDouble within a float's range (TypeError beyond it)
    std::string_view GetString() const;  // valid while this reader is
    wf::DateTime GetDateTime() const;    // a BSON date-time (UTC), or ISO text
    BinaryValue GetBinary() const;
    // The value as a JSON DOM (BSON date-times become ISO text, UUID binaries "D" text, other binaries
    // base64).
    virtual nlohmann::json ToJson() const = 0;

    // Calls fn for each key of an object in document order. A ReadError thrown by fn gets the key
    // prepended to its path.
    template <class F>
    void ForEachMember(F&& fn) const;
    // Calls fn(index, element) for each element of an array.
    template <class F>
    void ForEachElement(F&& fn) const;
    // Number of elements of an array, or of keys of an object, when it is known cheaply (else 0).
    virtual std::size_t SizeHint() const { return 0; }

    ReadContext* Context() const { return _context; }

    [[noreturn]] void ThrowExpected(std::string_view what) const;

protected:
    using MemberFn = FunctionRef<void(std::string_view, const Reader&)>;
    using ElementFn = FunctionRef<void(std::size_t, const Reader&)>;

    virtual bool RawBool() const = 0;
    virtual std::int64_t RawInt64() const = 0;
    virtual std::uint64_t RawUInt64() const = 0;
    virtual double RawDouble() const = 0;
    virtual std::string_view RawString() const = 0;
    virtual std::int64_t RawDateTimeMilliseconds() const;
    virtual BinaryValue RawBinary() const;
    virtual void VisitMembers(MemberFn fn) const = 0;
    virtual void VisitElements(ElementFn fn) const = 0;

private:
    ReadContext* _context;
};

template <class F>
void Reader::ForEachMember(F&& fn) const {
    if (Kind() != ValueKind::Object) ThrowExpected("object");
    VisitMembers([&fn](std::string_view key, const Reader& value) {
        try {
            fn(key, value);
        } catch (ReadError& e) {
            e.PrependKey(key);
            throw;
        }
    });
}

template <class F>
void Reader::ForEachElement(F&& fn) const {
    if (Kind() != ValueKind::Array) ThrowExpected("array");
    VisitElements([&fn](std::size_t index, const Reader& value) {
        try {
            fn(index, value);
        } catch (ReadError& e) {
            e.PrependIndex(index);
            throw;
        }
    });
}

}  // namespace wf::ser
