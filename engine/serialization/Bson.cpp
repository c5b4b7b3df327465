#include "engine/serialization/Bson.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/serialization/ShownKey.h"

namespace wf::ser {

using nlohmann::json;

// ---- BsonWriter ----

BsonWriter::BsonWriter(bson_t* document, WriteContext* context) : Writer(context), _document(document) {
    _stack.reserve(16);
}

void BsonWriter::Check(bool appended) {
    if (!appended) throw SerializationError("The BSON document grew past its maximum size");
}

BsonWriter::Slot BsonWriter::Next() {
    if (_stack.empty()) throw SerializationError("A BSON document must be an object at its top level");
    Frame& frame = _stack.back();
    if (!frame.array) return {frame.doc, _key.data(), static_cast<int>(_key.size())};
    auto [end, ec] = std::to_chars(_indexKey, _indexKey + sizeof _indexKey, frame.index++);
    *end = '\0';
    return {frame.doc, _indexKey, static_cast<int>(end - _indexKey)};
}

void BsonWriter::Begin(bool array) {
    if (!_started && _stack.empty() && !array) {
        _started = true;
        _stack.push_back({_document, false, 0});
        return;
    }
    Slot slot = Next();
    std::size_t depth = _stack.size();
    if (_children.size() < depth) _children.push_back(std::make_unique<Child>());
    bson_t* child = &_children[depth - 1]->doc;
    Check(array ? bson_append_array_begin(slot.doc, slot.key, slot.keyLength, child)
                : bson_append_document_begin(slot.doc, slot.key, slot.keyLength, child));
    _stack.push_back({child, array, 0});
}

void BsonWriter::End() {
    Frame frame = _stack.back();
    _stack.pop_back();
    if (_stack.empty()) return;
    Check(frame.array ? bson_append_array_end(_stack.back().doc, frame.doc)
                      : bson_append_document_end(_stack.back().doc, frame.doc));
}

void BsonWriter::BeginObject() {
    Begin(false);
}
void BsonWriter::Key(std::string_view key) {
    // A BSON key ends at its first NUL, so such a key cannot be stored; say so rather than let libbson's
    // refusal read as a document too large.
    if (key.find('\0') != std::string_view::npos)
        throw SerializationError("A BSON key cannot hold a NUL character: \"" + ShownKey(key) + "\"");
    _key.assign(key);
}
void BsonWriter::EndObject() {
    End();
}
void BsonWriter::BeginArray() {
    Begin(true);
}
void BsonWriter::EndArray() {
    End();
}

void BsonWriter::Null() {
    Slot s = Next();
    Check(bson_append_null(s.doc, s.key, s.keyLength));
}

void BsonWriter::Bool(bool value) {
    Slot s = Next();
    Check(bson_append_bool(s.doc, s.key, s.keyLength, value));
}

void BsonWriter::Int(std::int64_t value) {
    Slot s = Next();
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        Check(bson_append_int32(s.doc, s.key, s.keyLength, static_cast<std::int32_t>(value)));
    else
        Check(bson_append_int64(s.doc, s.key, s.keyLength, value));
}

void BsonWriter::UInt(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw SerializationError("The value " + std::to_string(value) + " does not fit in a BSON integer");
    Int(static_cast<std::int64_t>(value));
}

void BsonWriter::Double(double value) {
    Slot s = Next();
    Check(bson_append_double(s.doc, s.key, s.keyLength, value));
}

void BsonWriter::Float(float value) {
    Double(value);
}

void BsonWriter::String(std::string_view value) {
    Slot s = Next();
    Check(bson_append_utf8(s.doc, s.key, s.keyLength, value.data(), static_cast<int>(value.size())));
}

void BsonWriter::DateTime(const wf::DateTime& value) {
    Slot s = Next();
    Check(bson_append_date_time(s.doc, s.key, s.keyLength, value.ToUnixTimeMilliseconds()));
}

void BsonWriter::Guid(const wf::Guid& value) {
    Slot s = Next();
    auto bytes = value.ToByteArray();
    Check(bson_append_binary(s.doc, s.key, s.keyLength, BSON_SUBTYPE_UUID, bytes.data(),
                             static_cast<std::uint32_t>(bytes.size())));
}

void BsonWriter::Json(const json& value) {
    WriteJsonValue(*this, value);
}

// ---- BsonReader ----

BsonReader::BsonReader(const bson_t* document, ReadContext* context) : Reader(context), _document(document) {
    std::memset(&_value, 0, sizeof _value);
}

BsonReader::BsonReader(const bson_iter_t& value, ReadContext* context) : Reader(context), _value(value) {}

ValueKind BsonReader::Kind() const {
    if (_document) return ValueKind::Object;
    switch (bson_iter_type(&_value)) {
        case BSON_TYPE_DOUBLE:
            return ValueKind::Float;
        case BSON_TYPE_UTF8:
            return ValueKind::String;
        case BSON_TYPE_DOCUMENT:
            return ValueKind::Object;
        case BSON_TYPE_ARRAY:
            return ValueKind::Array;
        case BSON_TYPE_BINARY:
            return ValueKind::Binary;
        case BSON_TYPE_BOOL:
            return ValueKind::Bool;
        case BSON_TYPE_DATE_TIME:
            return ValueKind::DateTime;
        case BSON_TYPE_NULL:
        case BSON_TYPE_UNDEFINED:
            return ValueKind::Null;
        case BSON_TYPE_INT32:
        case BSON_TYPE_INT64:
            return ValueKind::Integer;
        default:
            return ValueKind::Other;
    }
}

bool BsonReader::RawBool() const {
    return bson_iter_bool(&_value);
}

std::int64_t BsonReader::RawInt64() const {
    return bson_iter_type(&_value) == BSON_TYPE_INT32 ? bson_iter_int32(&_value) : bson_iter_int64(&_value);
}

double BsonReader::RawDouble() const {
    return bson_iter_double(&_value);
}

std::string_view BsonReader::RawString() const {
    std::uint32_t length = 0;
    const char* text = bson_iter_utf8(&_value, &length);
    return {text, length};
}

std::int64_t BsonReader::RawDateTimeMilliseconds() const {
    return bson_iter_date_time(&_value);
}

BinaryValue BsonReader::RawBinary() const {
    bson_subtype_t subtype = BSON_SUBTYPE_BINARY;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
    bson_iter_binary(&_value, &subtype, &length, &data);
    return {std::span<const std::uint8_t>(data, length), static_cast<std::uint8_t>(subtype)};
}

bool BsonReader::Children(bson_iter_t& child) const {
    return _document ? bson_iter_init(&child, _document) : bson_iter_recurse(&_value, &child);
}

void BsonReader::VisitMembers(MemberFn fn) const {
    bson_iter_t child;
    if (!Children(child)) return;
    while (bson_iter_next(&child)) {
        BsonReader member(child, Context());
        fn(std::string_view(bson_iter_key(&child), bson_iter_key_len(&child)), member);
    }
}

void BsonReader::VisitElements(ElementFn fn) const {
    bson_iter_t child;
    if (!Children(child)) return;
    std::size_t index = 0;
    while (bson_iter_next(&child)) {
        BsonReader element(child, Context());
        fn(index++, element);
    }
}

json BsonReader::ToJson() const {
    switch (Kind()) {
        case ValueKind::Null:
            return nullptr;
        case ValueKind::Bool:
            return RawBool();
        case ValueKind::Integer:
            return RawInt64();
        case ValueKind::Float:
            return RawDouble();
        case ValueKind::String:
            return std::string(RawString());
        case ValueKind::DateTime:
            return GetDateTime().ToIsoString();
        case ValueKind::Binary: {
            BinaryValue binary = RawBinary();
            if ((binary.subtype == BSON_SUBTYPE_UUID || binary.subtype == BSON_SUBTYPE_UUID_DEPRECATED) &&
                binary.bytes.size() == 16) {
                std::array<std::uint8_t, 16> bytes{};
                std::memcpy(bytes.data(), binary.bytes.data(), 16);
                return wf::Guid(bytes).ToString("D");
            }
            return EncodeBase64(binary.bytes);
        }
        case ValueKind::Object: {
            json object = json::object();
            VisitMembers([&](std::string_view key, const Reader& value) {
                object[std::string(key)] = value.ToJson();
            });
            return object;
        }
        case ValueKind::Array: {
            json array = json::array();
            VisitElements([&](std::size_t, const Reader& value) { array.push_back(value.ToJson()); });
            return array;
        }
        default:
            break;
    }
    if (bson_iter_type(&_value) == BSON_TYPE_OID) {
        char text[25];
        bson_oid_to_string(bson_iter_oid(&_value), text);
        return std::string(text);
    }
    throw TypeError("unsupported BSON type " + std::to_string(static_cast<int>(bson_iter_type(&_value))));
}

// ---- documents ----

namespace {

// Refuses a document nested deeper than kMaxNestingDepth, walking it without recursion: libbson's own
// validation and every reader recurse once per level. Bytes the walk cannot follow are left to the
// validation to report.
void CheckNesting(const bson_t& document) {
    struct Level {
        bson_iter_t iter;
        bool array;
    };
    std::vector<Level> stack(1, Level{{}, false});
    if (!bson_iter_init(&stack.back().iter, &document)) return;
    while (!stack.empty()) {
        bson_iter_t& top = stack.back().iter;
        if (!bson_iter_next(&top)) {
            stack.pop_back();
            continue;
        }
        bson_iter_t child;
        bool array = BSON_ITER_HOLDS_ARRAY(&top);
        if (array || BSON_ITER_HOLDS_DOCUMENT(&top)) {
            if (!bson_iter_recurse(&top, &child)) continue;
        } else if (BSON_ITER_HOLDS_CODEWSCOPE(&top)) {
            std::uint32_t codeLength = 0, scopeLength = 0;
            const std::uint8_t* scope = nullptr;
            bson_iter_codewscope(&top, &codeLength, &scopeLength, &scope);
            bson_t scopeDocument;
            if (!scope || !bson_init_static(&scopeDocument, scope, scopeLength) ||
                !bson_iter_init(&child, &scopeDocument))
                continue;
        } else {
            continue;
        }
        if (stack.size() >= kMaxNestingDepth) {
            NestingError error;
            for (std::size_t i = std::min(stack.size(), NestingPath::kNamedLevels); i-- > 0;) {
                std::string_view key = bson_iter_key(&stack[i].iter);
                std::size_t index = 0;
                auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
                if (stack[i].array && ec == std::errc() && end == key.data() + key.size())
                    error.PrependIndex(index);
                else
                    error.PrependKey(key);
            }
            throw error;
        }
        stack.push_back(Level{child, array});
    }
}

}  // namespace

void ReadBsonDocument(std::span<const std::uint8_t> bytes, FunctionRef<void(const Reader&)> fn,
                      ReadContext* context) {
    bson_t document;
    if (bytes.size() < 5 || !bson_init_static(&document, bytes.data(), bytes.size()))
        throw ParseError("Invalid BSON document: the length does not match the " +
                         std::to_string(bytes.size()) + " bytes given");
    CheckNesting(document);
    std::size_t offset = 0;
    if (!bson_validate(&document, BSON_VALIDATE_NONE, &offset))
        throw ParseError("Invalid BSON document: corrupt at offset " + std::to_string(offset));
    BsonReader reader(&document, context);
    fn(reader);
}

std::vector<std::uint8_t> WriteBsonDocument(FunctionRef<void(Writer&)> fn, WriteContext* context) {
    bson_t document;
    bson_init(&document);
    struct Destroy {
        bson_t* doc;
        ~Destroy() { bson_destroy(doc); }
    } destroy{&document};
    BsonWriter writer(&document, context);
    fn(writer);
    const std::uint8_t* data = bson_get_data(&document);
    return std::vector<std::uint8_t>(data, data + document.len);
}

}  // namespace wf::ser
