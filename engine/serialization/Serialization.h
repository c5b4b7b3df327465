#pragma once
// Entry points of serialization: JSON (DOM and text), BSON, the streaming overlay and the member
// visitor, all driven by the types' member descriptions (Describe.h).
//
// Reading populates an existing object in document order: absent keys keep their values, unknown keys
// are skipped, collections are replaced, nested described objects are filled in place unless their member
// says Replace(). A value of the wrong type throws TypeError naming the key path; whatever was applied
// before it stays applied.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Bson.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonOverlay.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/serialization/MemberRef.h"
#include "engine/serialization/RawJson.h"
#include "engine/serialization/Serializer.h"

namespace wf::ser {

template <class T>
void FromJson(const nlohmann::json& json, T& object, ReadContext* context = nullptr) {
    JsonReader reader(json, context);
    Serializer<T>::Read(reader, object);
}

template <class T>
void FromJson(const nlohmann::ordered_json& json, T& object, ReadContext* context = nullptr) {
    OrderedJsonReader reader(json, context);
    Serializer<T>::Read(reader, object);
}

// The whole text is parsed before anything is applied: a syntax error changes nothing.
template <class T>
void FromJsonText(std::string_view text, T& object, ReadContext* context = nullptr) {
    FromJson(ParseJsonText(text), object, context);
}

template <class T>
nlohmann::json ToJson(const T& object, WriteContext* context = nullptr) {
    JsonDomWriter writer(context);
    Serializer<T>::Write(writer, object);
    return std::move(writer.Result());
}

// Streams the text straight from the description; indent < 0 is compact.
template <class T>
void AppendJsonText(std::string& out, const T& object, int indent = -1, WriteContext* context = nullptr) {
    JsonTextWriter writer(out, indent, context);
    Serializer<T>::Write(writer, object);
}

template <class T>
std::string ToJsonText(const T& object, int indent = -1, WriteContext* context = nullptr) {
    std::string out;
    AppendJsonText(out, object, indent, context);
    return out;
}

template <class T>
concept BsonDocument = Described<T> || requires {
    typename T::key_type;
    typename T::mapped_type;
};

// A BSON document of a described type or a map, appended with libbson as the description is walked.
template <BsonDocument T>
std::vector<std::uint8_t> ToBson(const T& object, WriteContext* context = nullptr) {
    return WriteBsonDocument([&](Writer& writer) { Serializer<T>::Write(writer, object); }, context);
}

// Corrupt bytes throw ParseError before anything is applied.
template <BsonDocument T>
void FromBson(std::span<const std::uint8_t> bytes, T& object, ReadContext* context = nullptr) {
    ReadBsonDocument(
        bytes, [&](const Reader& reader) { Serializer<T>::Read(reader, object); }, context);
}

// The remote-configuration overlay: see JsonOverlay.h. Returns true when everything applied.
template <Described T>
bool ApplyJsonSax(std::string_view text, T& object, const ErrorSink& onError,
                  ReadContext* context = nullptr) {
    if constexpr (Access::kOutOfLine<T>) {
        // The member list is compiled elsewhere: a key's index is its place among the type's keys and
        // aliases, matched exactly first, then ignoring case, as reading matches them.
        std::vector<std::string_view> keys;
        Access::CollectKeys<T>(keys);
        auto find = [&](std::string_view key) -> std::size_t {
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == key) return i;
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (EqualsIgnoreCase(keys[i], key)) return i;
            return static_cast<std::size_t>(-1);
        };
        auto apply = [&](std::size_t index, const Reader& reader) {
            Access::ReadMember(keys[index], KeyMatch::Exact, object, reader);
        };
        return ApplyJsonOverlay(text, OverlayTarget{find, apply}, onError, context);
    } else {
        const auto& description = Description<T>::Get();
        auto find = [&](std::string_view key) { return description.Find(key); };
        auto apply = [&](std::size_t index, const Reader& reader) {
            description.ReadAt(index, object, reader);
        };
        return ApplyJsonOverlay(text, OverlayTarget{find, apply}, onError, context);
    }
}

}  // namespace wf::ser
