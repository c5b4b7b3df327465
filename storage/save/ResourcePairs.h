#pragma once
// A resource type with an amount: ResourceIntPair for prices, costs and rewards, ResourceFloatPair for
// rates and factors. Both are shared by the save, the mail letters and the designer settings.
//
// They are values: reading one (designer data, a save, the remote configuration) builds it anew from the
// object read, so a key the object leaves out takes its default rather than keeping the old value.

#include <string>
#include <string_view>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

using settings::ResourceType;

class ResourceIntPair {
public:
    // The member the settings editor shows as an element's title.
    static constexpr std::string_view TitleProp = "_type";

    ResourceIntPair() = default;
    ResourceIntPair(ResourceType type, int value) : _type(type), _value(value) {}

    ResourceType Type() const { return _type; }
    int Value() const { return _value; }
    // No resource (None) or no amount.
    bool IsEmpty() const { return _type == ResourceType::None || _value == 0; }

    // CanBeCovered(storageId) asks the player save whether the storage holds the amount; it joins this
    // record together with the save's resource storages.

    bool operator==(const ResourceIntPair&) const = default;

private:
    ResourceType _type{};
    int _value = 0;

    WF_SERIALIZABLE(ResourceIntPair, WF_MEMBER("Type", _type), WF_MEMBER("Value", _value))
};

struct ResourceFloatPair {
    static constexpr std::string_view TitleProp = "Type";

    ResourceFloatPair() = default;
    ResourceFloatPair(ResourceType type, float value) : Type(type), Value(value) {}

    ResourceType Type{};
    float Value = 0.0f;

    bool IsEmpty() const { return Type == ResourceType::None || Value == 0.0f; }

    bool operator==(const ResourceFloatPair&) const = default;

    WF_SERIALIZABLE(ResourceFloatPair, WF_MEMBER("Type", Type), WF_MEMBER("Value", Value))
};

// Reads a described value type whole: a fresh value populated from the object, then assigned.
template <class T>
struct ValueRecordSerializer {
    static void Write(ser::Writer& writer, const T& value) {
        ser::Description<T>::Get().Write(writer, value);
    }
    static void Read(const ser::Reader& reader, T& value) {
        T fresh{};
        ser::Description<T>::Get().Populate(fresh, reader);
        value = fresh;
    }
    static std::string Label() { return std::string(ser::Access::TypeName<T>()); }
};

}  // namespace wf::storage

namespace wf::ser {
template <>
struct Serializer<storage::ResourceIntPair> : storage::ValueRecordSerializer<storage::ResourceIntPair> {};
template <>
struct Serializer<storage::ResourceFloatPair> : storage::ValueRecordSerializer<storage::ResourceFloatPair> {};
}  // namespace wf::ser
