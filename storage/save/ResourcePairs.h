#pragma once
// A resource type with an amount: ResourceIntPair for prices, costs and rewards, ResourceFloatPair for
// rates and factors. Both are shared by the save, the mail letters and the designer settings. The type is
// written by name ("Type":"Wood"), as every resource type of the save is, and read by name or number.
//
// They are values: reading one (designer data, a save, the remote configuration) builds it anew from the
// object read, so a key the object leaves out takes its default rather than keeping the old value.
//
// ResourceMineContainer is the saved timer of anything that produces a resource at a fixed interval
// (mines, processing factories, farm plots, the trade port's ships), driven by the game clock.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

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

    // Whether the player save's storage holds at least the amount.
    bool CanBeCovered(const std::string& storageId) const;

    bool operator==(const ResourceIntPair&) const = default;

private:
    ResourceType _type{};
    int _value = 0;

    WF_SERIALIZABLE(ResourceIntPair, WF_MEMBER("Type", _type, ser::EnumAsName()), WF_MEMBER("Value", _value))
};

struct ResourceFloatPair {
    static constexpr std::string_view TitleProp = "Type";

    ResourceFloatPair() = default;
    ResourceFloatPair(ResourceType type, float value) : Type(type), Value(value) {}

    ResourceType Type{};
    float Value = 0.0f;

    bool IsEmpty() const { return Type == ResourceType::None || Value == 0.0f; }

    bool operator==(const ResourceFloatPair&) const = default;

    WF_SERIALIZABLE(ResourceFloatPair, WF_FIELD(Type, ser::EnumAsName()), WF_FIELD(Value))
};

// The production timer of one producing object: the time its current cycle began, the seconds per cycle
// and the amount per cycle. A timer whose begin lies in the future (new, or reset) is stopped and reads 0.
class ResourceMineContainer {
public:
    // Stopped; no interval, no amount.
    ResourceMineContainer() = default;

    DateTime LastInerationTime() const { return _lastInerationTime; }
    float Interval() const { return _interval; }
    void SetInterval(float value) { _interval = value; }
    float Multiplier() const { return _multiplier; }
    void SetMultiplier(float value) { _multiplier = value; }

    // Seconds run since the current cycle began, by the game clock; 0 while stopped.
    float Timer() const;
    // The current cycle began secondsLeft (not below 0) seconds before now.
    void UpdateLastIterationTime(float secondsLeft);
    // Stops the timer until the next update.
    void ResetLastIterationTime() { _lastInerationTime = DateTime::MaxValue(); }
    // Catches up on production: every whole cycle run since the last call adds its amount to the player
    // save's storage (as much as fits; the rest is lost) and the part of a cycle already run counts toward
    // the next. A stopped timer starts now. Nothing while the interval or amount is not positive or the
    // storage has no room.
    void ProcessMineResources(const std::string& storage, ResourceType resourceType,
                              const std::string& placement);

    // The game's trusted UTC clock, the one seam every cooldown and production timer reads. The trusted
    // clock installs itself here at start-up when the run has a server (TimeManager::InstallAsGameClock);
    // until then, and in a run that plays offline, the device clock. Tests set one of their own.
    static DateTime GameClockNow();
    static void SetGameClock(std::function<DateTime()> clock);

private:
    DateTime _lastInerationTime = DateTime::MaxValue();
    float _interval = 0.0f;
    float _multiplier = 0.0f;

    WF_SERIALIZABLE(ResourceMineContainer, WF_FIELD(_lastInerationTime), WF_FIELD(_interval),
                    WF_FIELD(_multiplier))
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
