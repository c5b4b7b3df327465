#pragma once
// Named values of a JSON object kept in their raw JSON form until a caller asks for one as a concrete
// type. A service file can then be read before the parts that understand each entry are known (the mail
// and offers services keep each provider's private data under the provider's key this way); an entry
// nobody resolved is written back as it was read.
//
//   struct ServiceState {
//       wf::app::JsonRawDictionary ProvidersData;
//       WF_SERIALIZABLE(ServiceState,
//           WF_FIELD(ProvidersData,
//           wf::ser::Converter<wf::app::JsonRawDictionaryConverter>()))
//   };
//   auto record = state.ProvidersData.ResolveValue<MailProviderData>("backend");  // converted once, kept

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serializer.h"

namespace wf::app {

// A lookup of a key that is not there; what() is the key (or the message given).
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// An object asked for as a type it is not.
class InvalidCastException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class JsonRawDictionary {
public:
    // One entry: a raw JSON token as read, or an object of a concrete type (resolved or set by code).
    class Value {
    public:
        Value() = default;
        static Value Raw(nlohmann::json token);
        template <class T>
        static Value Of(std::shared_ptr<T> object);

        bool IsRaw() const { return _ops == nullptr; }
        // The raw token, or null once the entry holds an object.
        const nlohmann::json* RawToken() const { return IsRaw() ? &_raw : nullptr; }
        // The held object when it is exactly a T, else null.
        template <class T>
        std::shared_ptr<T> As() const;
        // The entry's type as failure texts name it: "JsonObject", "JsonArray" or "JsonValue" for a raw
        // token, the object type's name otherwise.
        std::string TypeName() const;
        // A raw token as it is, an object by its own rules.
        void Write(ser::Writer& writer) const;

    private:
        struct TypeOps {
            const std::type_info& type;
            std::string (*name)();
            void (*write)(ser::Writer&, const void*);
        };
        template <class T>
        static const TypeOps& OpsOf();

        nlohmann::json _raw;
        std::shared_ptr<void> _object;
        const TypeOps* _ops = nullptr;
    };

    using Entry = std::pair<std::string, Value>;

    // Resolves the entry `id` as a T: false (value null) when there is no entry; the object when it is a
    // T already; a raw JSON object is converted by the default reading rules and stored in its place, so
    // later calls get the same object. Anything else (a raw array or plain value, an object of another
    // type): InvalidCastException "Cannot cast object with id <id> from <entry type> to <T>", the entry
    // staying as it was. A conversion failure propagates and leaves the raw token in place.
    template <class T>
    bool TryResolveValue(std::string_view id, std::shared_ptr<T>& value);
    // As TryResolveValue; a missing entry is a KeyNotFoundException whose message is the id.
    template <class T>
    std::shared_ptr<T> ResolveValue(std::string_view id);

    // Stores the object under the id, replacing any entry (an existing key keeps its place in the
    // order). A null object is stored as a raw JSON null.
    template <class T>
    void Set(std::string id, std::shared_ptr<T> object) {
        if (!object)
            SetValue(std::move(id), Value::Raw(nullptr));
        else
            SetValue(std::move(id), Value::Of(std::move(object)));
    }
    void SetRaw(std::string id, nlohmann::json token) {
        SetValue(std::move(id), Value::Raw(std::move(token)));
    }
    void SetValue(std::string id, Value value);

    bool Remove(std::string_view id);
    bool ContainsKey(std::string_view id) const { return Find(id) != nullptr; }
    const Value* Find(std::string_view id) const;
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    // In insertion order.
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    Value* FindMutable(std::string_view id);
    [[noreturn]] static void ThrowCast(std::string_view id, const Value& entry, const std::string& target);

    std::vector<Entry> _entries;
};

// The JSON form of a JsonRawDictionary member: a JSON object, one member per entry in order. Reading
// needs a JSON object (else the reader's type failure) and fills the dictionary already there, each
// member's value kept whole as a raw token (a repeated name keeps the last value). A shared pointer
// member reads and writes null as null.
struct JsonRawDictionaryConverter {
    static void Write(ser::Writer& writer, const JsonRawDictionary& dictionary);
    static void Read(const ser::Reader& reader, JsonRawDictionary& dictionary);
    static void Write(ser::Writer& writer, const std::shared_ptr<JsonRawDictionary>& dictionary);
    static void Read(const ser::Reader& reader, std::shared_ptr<JsonRawDictionary>& dictionary);
};

// ---- templates ----

template <class T>
const JsonRawDictionary::Value::TypeOps& JsonRawDictionary::Value::OpsOf() {
    static const TypeOps ops{
        typeid(T),
        [] { return ser::TypeLabel<T>(); },
        [](ser::Writer& writer, const void* object) {
            ser::Serializer<T>::Write(writer, *static_cast<const T*>(object));
        },
    };
    return ops;
}

template <class T>
JsonRawDictionary::Value JsonRawDictionary::Value::Of(std::shared_ptr<T> object) {
    Value value;
    value._object = std::move(object);
    value._ops = &OpsOf<T>();
    return value;
}

template <class T>
std::shared_ptr<T> JsonRawDictionary::Value::As() const {
    if (!_ops || _ops->type != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(_object);
}

template <class T>
bool JsonRawDictionary::TryResolveValue(std::string_view id, std::shared_ptr<T>& value) {
    value = nullptr;
    Value* entry = FindMutable(id);
    if (!entry) return false;
    if (auto object = entry->As<T>()) {
        value = std::move(object);
        return true;
    }
    const nlohmann::json* raw = entry->RawToken();
    if (!raw || !raw->is_object()) ThrowCast(id, *entry, ser::TypeLabel<T>());
    auto object = std::make_shared<T>();
    ser::JsonReader reader(*raw);
    ser::Serializer<T>::Read(reader, *object);
    *entry = Value::Of(object);
    value = std::move(object);
    return true;
}

template <class T>
std::shared_ptr<T> JsonRawDictionary::ResolveValue(std::string_view id) {
    std::shared_ptr<T> value;
    if (!TryResolveValue(id, value)) throw KeyNotFoundException(std::string(id));
    return value;
}

}  // namespace wf::app
