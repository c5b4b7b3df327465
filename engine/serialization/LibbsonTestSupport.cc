/*
 * Builds a BSON document by passing writer calls to libbson's append functions. WriteWithLibbson
 * owns the document, runs the callback on a LibbsonWriter and copies the bytes out. The writer
 * keeps a stack of open containers: each value asks Next for its document and key, Begin opens a
 * child in the parent and End closes it there. Refused appends and values BSON cannot hold throw
 * SerializationError.
 */
#include "engine/serialization/LibbsonTestSupport.h"

#include <bson/bson.h>

#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonWriter.h"

namespace wf::testing {
namespace {

// Each value appended with libbson's call for its type, into the bson_t of the container it is in: a
// child document or array begun for each container, ended into its parent when it ends.
class LibbsonWriter final : public ser::Writer {
public:
    // Borrows the document, which must be initialised already and outlive the writer.
    explicit LibbsonWriter(bson_t* document) : _document(document) {}

    void BeginObject() override { Begin(false); }
    void Key(std::string_view key) override { _key.assign(key); }
    void EndObject() override { End(); }
    void BeginArray() override { Begin(true); }
    void EndArray() override { End(); }
    void Null() override {
        Slot s = Next();
        Check(bson_append_null(s.doc, s.key, s.keyLength));
    }
    void Bool(bool value) override {
        Slot s = Next();
        Check(bson_append_bool(s.doc, s.key, s.keyLength, value));
    }
    void Int(std::int64_t value) override {
        Slot s = Next();
        // The narrowest type is chosen by value: 2147483647 is stored as int32, 2147483648 as
        // int64.
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            Check(bson_append_int32(s.doc, s.key, s.keyLength, static_cast<std::int32_t>(value)));
        else
            Check(bson_append_int64(s.doc, s.key, s.keyLength, value));
    }
    void UInt(std::uint64_t value) override {
        // Checked before the cast, which would turn 9223372036854775808 negative. Int then takes
        // the slot and picks the width.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw ser::SerializationError("The value does not fit in a BSON integer");
        Int(static_cast<std::int64_t>(value));
    }
    void Double(double value) override {
        Slot s = Next();
        Check(bson_append_double(s.doc, s.key, s.keyLength, value));
    }
    // Plain widening, so 0.1f is stored as 0.10000000149011612, unlike in JsonDomWriter.
    void Float(float value) override { Double(value); }
    void String(std::string_view value) override {
        Slot s = Next();
        Check(bson_append_utf8(s.doc, s.key, s.keyLength, value.data(), static_cast<int>(value.size())));
    }
    void DateTime(const wf::DateTime& value) override {
        Slot s = Next();
        // BSON dates count milliseconds, so any finer part is not stored.
        Check(bson_append_date_time(s.doc, s.key, s.keyLength, value.ToUnixTimeMilliseconds()));
    }
    void Guid(const wf::Guid& value) override {
        Slot s = Next();
        auto bytes = value.ToByteArray();
        Check(bson_append_binary(s.doc, s.key, s.keyLength, BSON_SUBTYPE_UUID, bytes.data(),
                                 static_cast<std::uint32_t>(bytes.size())));
    }
    // Binary values in the DOM arrive as base64 strings, not as BSON binary.
    void Json(const nlohmann::json& value) override { ser::WriteJsonValue(*this, value); }

private:
    struct Frame {
        bson_t* doc;
        bool array;
        std::uint32_t index;
    };
    // The key points into _key or _indexKey, so a slot must be used before the next call to Key or
    // Next.
    struct Slot {
        bson_t* doc;
        const char* key;
        int keyLength;
    };
    static void Check(bool appended) {
        if (!appended) throw ser::SerializationError("libbson refused the append");
    }
    // Call it once per value, since it advances the index of an array. BSON names array elements
    // by decimal index: "0", "1" and so on.
    Slot Next() {
        if (_stack.empty())
            throw ser::SerializationError("A BSON document must be an object at its top level");
        Frame& frame = _stack.back();
        if (!frame.array) return {frame.doc, _key.data(), static_cast<int>(_key.size())};
        auto [end, ec] = std::to_chars(_indexKey, _indexKey + sizeof _indexKey, frame.index++);
        *end = '\0';
        return {frame.doc, _indexKey, static_cast<int>(end - _indexKey)};
    }
    void Begin(bool array) {
        // The first top-level object is the caller's document itself. A top-level array or a
        // second top-level object falls through to Next, which throws on the empty stack.
        if (!_started && _stack.empty() && !array) {
            _started = true;
            _stack.push_back({_document, false, 0});
            return;
        }
        Slot slot = Next();
        const std::size_t depth = _stack.size();
        // In {"a": {"b": {}}} "a" opens at depth 1 in _children[0] and "b" at depth 2 in
        // _children[1]. Depth grows by one at a time, so one push is enough.
        if (_children.size() < depth) _children.push_back(std::make_unique<Child>());
        bson_t* child = &_children[depth - 1]->doc;
        Check(array ? bson_append_array_begin(slot.doc, slot.key, slot.keyLength, child)
                    : bson_append_document_begin(slot.doc, slot.key, slot.keyLength, child));
        _stack.push_back({child, array, 0});
    }
    void End() {
        const Frame frame = _stack.back();
        _stack.pop_back();
        // The top-level document was never begun as a child, so nothing is ended for it.
        if (_stack.empty()) return;
        Check(frame.array ? bson_append_array_end(_stack.back().doc, frame.doc)
                          : bson_append_document_end(_stack.back().doc, frame.doc));
    }

    bson_t* _document;
    bool _started = false;
    std::vector<Frame> _stack;
    struct Child {
        bson_t doc;
    };
    // Held by pointer so that each bson_t keeps its address when the vector grows while outer
    // containers are open.
    std::vector<std::unique_ptr<Child>> _children;  // one per depth, reused
    std::string _key;
    char _indexKey[16];
};

}  // namespace

std::vector<std::uint8_t> WriteWithLibbson(ser::FunctionRef<void(ser::Writer&)> fn) {
    bson_t document;
    bson_init(&document);
    // Frees the document also when fn throws.
    struct Destroy {
        bson_t* doc;
        ~Destroy() { bson_destroy(doc); }
    } destroy{&document};
    LibbsonWriter writer(&document);
    fn(writer);
    const std::uint8_t* data = bson_get_data(&document);
    // Copied before the guard frees the buffer. If fn writes nothing, this is the five-byte empty
    // document.
    return std::vector<std::uint8_t>(data, data + document.len);
}

}  // namespace wf::testing
