/*
 * Writes BSON straight into a byte vector and reads it back through libbson iterators. On the
 * writing side each value goes through Element, which adds the type byte and key, while a stack of
 * open containers remembers where each length is filled in on closing; in an object, Key has to
 * come before its value. On the reading side ReadBsonDocument checks length, nesting and contents
 * in that order before it hands out a BsonReader, which makes a child reader for each member or
 * element. Readers point into the caller's bytes, so those must outlive them.
 */
#include "engine/serialization/Bson.h"

#include <algorithm>
#include <bit>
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

namespace {

// libbson's appends refuse to grow a document (its bytes, with one closing byte for each container still
// open) past 2^30 bytes: a document larger than that is refused here the same way.
constexpr std::size_t kLargestDocument = std::size_t(1) << 30;

constexpr std::uint8_t kBsonDouble = 0x01, kBsonString = 0x02, kBsonDocument = 0x03, kBsonArray = 0x04,
                       kBsonBinary = 0x05, kBsonBool = 0x08, kBsonDateTime = 0x09, kBsonNull = 0x0A,
                       kBsonInt32 = 0x10, kBsonInt64 = 0x12;

// Shifting rather than copying memory gives the same bytes on any host: 0x01020304 is stored as 04
// 03 02 01.
void PutLittleEndian32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

void PutLittleEndian64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

[[noreturn]] void ThrowTooLarge() {
    throw SerializationError("The BSON document grew past its maximum size");
}

}  // namespace

BsonWriter::BsonWriter(std::vector<std::uint8_t>& out, WriteContext* context) : Writer(context), _out(out) {
    _stack.reserve(16);
}

// Grows the buffer by one whole element and fills in everything but the value. Key "a" with a
// 4-byte value takes 1 + 1 + 1 + 4 = 7 bytes, and the returned pointer is 3 bytes in, just past
// the key's NUL. The next growth may move the buffer, so the pointer must be used before another
// value is written.
std::uint8_t* BsonWriter::Element(std::uint8_t type, std::size_t size) {
    if (_stack.empty()) throw SerializationError("A BSON document must be an object at its top level");
    Frame& frame = _stack.back();
    char indexKey[16];
    std::string_view key = _key;
    // An array ignores _key and numbers its elements itself, so the twelfth gets the key "11".
    // Sixteen characters hold any 32-bit index, which has at most ten digits.
    if (frame.array) {
        auto [end, ec] = std::to_chars(indexKey, indexKey + sizeof indexKey, frame.index++);
        key = std::string_view(indexKey, std::size_t(end - indexKey));
    }
    const std::size_t at = _out.size();
    const std::size_t element = 1 + key.size() + 1 + size;
    // Measured from the document's own start, since the buffer may already hold other bytes before
    // it. Checking before the resize leaves the buffer unchanged when this throws, and keeps the
    // callers' casts of a size to 32 bits from losing anything.
    if (at - _stack.front().start + _stack.size() + element > kLargestDocument) ThrowTooLarge();
    _out.resize(at + element);
    std::uint8_t* bytes = _out.data() + at;
    bytes[0] = type;
    if (!key.empty()) std::memcpy(bytes + 1, key.data(), key.size());
    bytes[1 + key.size()] = 0;
    return bytes + 2 + key.size();
}

void BsonWriter::Begin(bool array) {
    // Only the first object at the top gets no type byte or key. A top-level array, or a second
    // object after the first has closed, falls through to Element, which throws on the empty
    // stack.
    if (!_started && _stack.empty() && !array) {
        _started = true;
        _stack.push_back({_out.size(), false, 0});
        _out.resize(_out.size() + 4);
        return;
    }
    Element(array ? kBsonArray : kBsonDocument, 4);
    // The four bytes Element just reserved end the buffer, so the length goes at size - 4. An
    // offset is kept rather than a pointer because the buffer may move as it grows.
    _stack.push_back({_out.size() - 4, array, 0});
}

void BsonWriter::End() {
    if (_stack.empty()) throw SerializationError("A BSON container was ended that was never begun");
    const Frame frame = _stack.back();
    _stack.pop_back();
    _out.push_back(0);
    // The length counts its own four bytes and the closing zero, so an empty container is 05 00 00
    // 00 00.
    PutLittleEndian32(_out.data() + frame.start, std::uint32_t(_out.size() - frame.start));
}

void BsonWriter::FinishDocument() {
    if (!_started) {
        BeginObject();
        EndObject();
        return;
    }
    // One open frame is the top-level object, which may be left open, so the message leaves it
    // out: with three frames open it speaks of 2 containers.
    if (_stack.size() > 1)
        throw SerializationError("A BSON document ended with " + std::to_string(_stack.size() - 1) +
                                 " of its containers still open");
    if (!_stack.empty()) End();
}

void BsonWriter::BeginObject() {
    Begin(false);
}
void BsonWriter::Key(std::string_view key) {
    // A BSON key ends at its first NUL, so such a key cannot be stored; say so rather than let the
    // document read as another.
    if (key.find('\0') != std::string_view::npos)
        throw SerializationError("A BSON key cannot hold a NUL character: \"" + ShownKey(key) + "\"");
    // Copied because the caller's view may be gone by the time the value is written.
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
    Element(kBsonNull, 0);
}

void BsonWriter::Bool(bool value) {
    *Element(kBsonBool, 1) = value ? 1 : 0;
}

// The value decides the width, not the caller's type: 2147483647 takes four bytes and 2147483648
// takes eight.
void BsonWriter::Int(std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        PutLittleEndian32(Element(kBsonInt32, 4), std::uint32_t(std::int32_t(value)));
    else
        PutLittleEndian64(Element(kBsonInt64, 8), std::uint64_t(value));
}

void BsonWriter::UInt(std::uint64_t value) {
    // Above 9223372036854775807 the cast below would turn the value negative.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw SerializationError("The value " + std::to_string(value) + " does not fit in a BSON integer");
    Int(static_cast<std::int64_t>(value));
}

void BsonWriter::Double(double value) {
    PutLittleEndian64(Element(kBsonDouble, 8), std::bit_cast<std::uint64_t>(value));
}

// BSON has no 32-bit float, so the value is widened. The double keeps the float's exact value,
// which for 0.1f is not the double 0.1.
void BsonWriter::Float(float value) {
    Double(value);
}

void BsonWriter::String(std::string_view value) {
    // A string without any text to point at (a default view) is stored as null, as libbson stores one.
    if (value.data() == nullptr) {
        Null();
        return;
    }
    // The stored length counts the closing NUL but not itself: "abc" takes 4 + 3 + 1 = 8 bytes
    // with a length of 4. Since the length is explicit, a NUL inside the text survives.
    std::uint8_t* bytes = Element(kBsonString, 4 + value.size() + 1);
    PutLittleEndian32(bytes, std::uint32_t(value.size() + 1));
    if (!value.empty()) std::memcpy(bytes + 4, value.data(), value.size());
    bytes[4 + value.size()] = 0;
}

void BsonWriter::DateTime(const wf::DateTime& value) {
    PutLittleEndian64(Element(kBsonDateTime, 8), std::uint64_t(value.ToUnixTimeMilliseconds()));
}

void BsonWriter::Guid(const wf::Guid& value) {
    const auto guid = value.ToByteArray();
    // The stored length covers the data alone, so it is 16 while the element reserves 21 bytes.
    std::uint8_t* bytes = Element(kBsonBinary, 4 + 1 + guid.size());
    PutLittleEndian32(bytes, std::uint32_t(guid.size()));
    bytes[4] = BSON_SUBTYPE_UUID;
    std::memcpy(bytes + 5, guid.data(), guid.size());
}

void BsonWriter::Json(const json& value) {
    WriteJsonValue(*this, value);
}

// ---- BsonReader ----

BsonReader::BsonReader(const bson_t* document, ReadContext* context) : Reader(context), _document(document) {
    std::memset(&_value, 0, sizeof _value);
}

// Leaves _document null, which is how Kind and Children know that this reader stands on one value
// and not on a whole document.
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
    // Each libbson getter reads just its own width, so the stored type picks the getter.
    return bson_iter_type(&_value) == BSON_TYPE_INT32 ? bson_iter_int32(&_value) : bson_iter_int64(&_value);
}

double BsonReader::RawDouble() const {
    return bson_iter_double(&_value);
}

std::string_view BsonReader::RawString() const {
    std::uint32_t length = 0;
    // The view points into the document's bytes and copies nothing.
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
    // A document reader starts at its first member, a value reader steps into its array or
    // subdocument. False means there is nothing to step into, and the visitors then make no calls.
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
        // Elements are numbered by position; the keys stored in the array are not looked at.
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
            // Both UUID subtypes become GUID text, but only at 16 bytes; with another length they
            // fall through to base64.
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
                // When a key occurs twice, the later value replaces the earlier one.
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
        // No next member means this level is finished or unreadable; either way the walk goes on
        // with its parent.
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
        // The stack holds the levels open so far, the document included, and the child would be
        // one more.
        if (stack.size() >= kMaxNestingDepth) {
            NestingError error;
            // Goes from the innermost named level out to the top, because each name is put in
            // front of the ones before. Just the outermost kNamedLevels appear.
            for (std::size_t i = std::min(stack.size(), NestingPath::kNamedLevels); i-- > 0;) {
                std::string_view key = bson_iter_key(&stack[i].iter);
                std::size_t index = 0;
                // An array's key is shown as an index when all of it parses as a number, otherwise
                // as text.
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
    // Five bytes are the smallest document, a length and a closing zero.
    if (bytes.size() < 5 || !bson_init_static(&document, bytes.data(), bytes.size()))
        throw ParseError("Invalid BSON document: the length does not match the " +
                         std::to_string(bytes.size()) + " bytes given");
    // Must come before bson_validate, which recurses and could run out of stack on deep input.
    CheckNesting(document);
    std::size_t offset = 0;
    if (!bson_validate(&document, BSON_VALIDATE_NONE, &offset))
        throw ParseError("Invalid BSON document: corrupt at offset " + std::to_string(offset));
    // The reader lives only as long as this call, so fn must take what it needs from it.
    BsonReader reader(&document, context);
    fn(reader);
}

std::vector<std::uint8_t> WriteBsonDocument(FunctionRef<void(Writer&)> fn, WriteContext* context) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4096);
    BsonWriter writer(bytes, context);
    fn(writer);
    writer.FinishDocument();
    return bytes;
}

}  // namespace wf::ser
