/*
 * Keeps the entries in a vector in insertion order and finds them by a linear search, so a lookup
 * costs time in proportion to the entry count. Every store by key ends in SetValue, which is what
 * keeps each id unique. An entry writes itself either through its type's operations or as its raw
 * token, and the converter wraps these entries in one JSON object.
 */
#include "app/core/JsonRawDictionary.h"

#include <algorithm>

namespace wf::app {

JsonRawDictionary::Value JsonRawDictionary::Value::Raw(nlohmann::json token) {
    Value value;
    value._raw = std::move(token);
    return value;
}

std::string JsonRawDictionary::Value::TypeName() const {
    if (_ops) return _ops->name();
    if (_raw.is_object()) return "JsonObject";
    if (_raw.is_array()) return "JsonArray";
    return "JsonValue";
}

void JsonRawDictionary::Value::Write(ser::Writer& writer) const {
    // The operations pointer decides the form: it is set together with the object, and _raw is
    // meaningful only while it is null.
    if (_ops)
        _ops->write(writer, _object.get());
    else
        writer.Json(_raw);
}

void JsonRawDictionary::SetValue(std::string id, Value value) {
    // Assigning over the found entry keeps its position, which a remove and append would not.
    if (Value* existing = FindMutable(id)) {
        *existing = std::move(value);
        return;
    }
    _entries.emplace_back(std::move(id), std::move(value));
}

bool JsonRawDictionary::Remove(std::string_view id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == id; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

const JsonRawDictionary::Value* JsonRawDictionary::Find(std::string_view id) const {
    for (const Entry& entry : _entries)
        if (entry.first == id) return &entry.second;
    return nullptr;
}

JsonRawDictionary::Value* JsonRawDictionary::FindMutable(std::string_view id) {
    // Shares the search in Find; the cast only takes back the const that as_const added, since
    // this method is itself non-const.
    return const_cast<Value*>(std::as_const(*this).Find(id));
}

void JsonRawDictionary::ThrowCast(std::string_view id, const Value& entry, const std::string& target) {
    throw InvalidCastException("Cannot cast object with id " + std::string(id) + " from " + entry.TypeName() +
                               " to " + target);
}

void JsonRawDictionaryConverter::Write(ser::Writer& writer, const JsonRawDictionary& dictionary) {
    writer.BeginObject();
    for (const auto& [key, value] : dictionary) {
        writer.Key(key);
        value.Write(writer);
    }
    writer.EndObject();
}

void JsonRawDictionaryConverter::Read(const ser::Reader& reader, JsonRawDictionary& dictionary) {
    // The reader hands out member names as strings only, so a non-name token or a null key (which a
    // token-stream reader would have to reject) cannot occur here.
    if (reader.Kind() != ser::ValueKind::Object) reader.ThrowExpected("object");
    // Entries the JSON does not name stay, because nothing is cleared first.
    reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        dictionary.SetRaw(std::string(key), value.ToJson());
    });
}

void JsonRawDictionaryConverter::Write(ser::Writer& writer,
                                       const std::shared_ptr<JsonRawDictionary>& dictionary) {
    if (dictionary)
        Write(writer, *dictionary);
    else
        writer.Null();
}

void JsonRawDictionaryConverter::Read(const ser::Reader& reader,
                                      std::shared_ptr<JsonRawDictionary>& dictionary) {
    if (reader.IsNull()) {
        dictionary.reset();
        return;
    }
    if (reader.Kind() != ser::ValueKind::Object) reader.ThrowExpected("object");
    // An existing dictionary is filled in place, so other holders of the pointer see the new
    // entries. A new one is handed to the caller only after the read has succeeded.
    auto target = dictionary ? dictionary : std::make_shared<JsonRawDictionary>();
    Read(reader, *target);
    dictionary = std::move(target);
}

}  // namespace wf::app
