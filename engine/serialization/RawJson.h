#pragma once
// A value kept exactly as it was read, to be converted later (e.g. a section whose type is known only
// once another key has been read). Written back as it is.

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serializer.h"

namespace wf::ser {

struct RawJson {
    nlohmann::json Value;

    bool IsNull() const { return Value.is_null(); }

    // A T populated from the kept value (a default-constructed T when the value is null).
    template <class T>
    T As(ReadContext* context = nullptr) const {
        T result{};
        PopulateInto(result, context);
        return result;
    }
    template <class T>
    void PopulateInto(T& target, ReadContext* context = nullptr) const {
        JsonReader reader(Value, context);
        Serializer<T>::Read(reader, target);
    }

    friend bool operator==(const RawJson&, const RawJson&) = default;
};

template <>
struct Serializer<RawJson> {
    static void Write(Writer& writer, const RawJson& value) { writer.Json(value.Value); }
    static void Read(const Reader& reader, RawJson& value) { value.Value = reader.ToJson(); }
    static bool IsNull(const RawJson& value) { return value.IsNull(); }
    static std::string Label() { return "json"; }
};

}  // namespace wf::ser
