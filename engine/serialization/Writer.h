#pragma once
// The format-neutral sink that every serialized value writes itself to: JSON text, a JSON DOM and BSON
// each implement it, so a member description or a converter is written once for all of them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/serialization/SerializerFwd.h"

namespace wf {
class DateTime;
class Guid;
}  // namespace wf

namespace wf::ser {

// Whatever the caller of a write wants converters to reach (e.g. the scene writer's object table).
class WriteContext {
public:
    virtual ~WriteContext() = default;
};

class Writer {
public:
    explicit Writer(WriteContext* context = nullptr) : _context(context) {}
    virtual ~Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Inside an object every value is preceded by Key(). The key text need only live until the call returns.
    virtual void BeginObject() = 0;
    virtual void Key(std::string_view key) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;

    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Int(std::int64_t value) = 0;
    virtual void UInt(std::uint64_t value) = 0;
    // Non-finite values are written as the strings "NaN", "Infinity" and "-Infinity" where the format has
    // no number for them (JSON).
    virtual void Double(double value) = 0;
    // Written with the shortest text that reads back as the same float (0.1f is 0.1, not 0.100000001).
    virtual void Float(float value) = 0;
    virtual void String(std::string_view value) = 0;
    // JSON: the round-trip ISO text; BSON: a UTC date-time in milliseconds.
    virtual void DateTime(const wf::DateTime& value) = 0;
    // JSON: the "D" text; BSON: binary subtype 4 in .NET byte order.
    virtual void Guid(const wf::Guid& value) = 0;
    // A JSON value written as it is (nested values become the format's own).
    virtual void Json(const nlohmann::json& value) = 0;

    WriteContext* Context() const { return _context; }

    // Whether enums are written by name rather than number; set per member by the description.
    bool EnumsAsNames() const { return _enumsAsNames; }
    void SetEnumsAsNames(bool value) { _enumsAsNames = value; }

private:
    WriteContext* _context;
    bool _enumsAsNames = false;
};

}  // namespace wf::ser
