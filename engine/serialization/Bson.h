#pragma once
// BSON: a writer of its own appending straight to a byte buffer, and a reader over libbson's bson_iter_t.

#include <bson/bson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"

namespace wf::ser {

// Appends one BSON document to a byte buffer (after whatever it holds), byte for byte what libbson's
// appends give. The first value written must be an object: it becomes the document itself. Each
// container's length is filled in when it ends.
class BsonWriter final : public Writer {
public:
    explicit BsonWriter(std::vector<std::uint8_t>& out, WriteContext* context = nullptr);

    void BeginObject() override;
    void Key(std::string_view key) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Null() override;
    void Bool(bool value) override;
    void Int(std::int64_t value) override;
    void UInt(std::uint64_t value) override;
    void Double(double value) override;
    void Float(float value) override;
    void String(std::string_view value) override;
    void DateTime(const wf::DateTime& value) override;
    void Guid(const wf::Guid& value) override;
    void Json(const nlohmann::json& value) override;

    // Makes the buffer hold the whole document once the values are written: nothing written is the
    // empty document, and a top-level object left open is closed (a document stands whole after every
    // value). A container inside it still open is an error (SerializationError).
    void FinishDocument();

private:
    struct Frame {
        std::size_t start;  // where the container's length goes
        bool array;
        std::uint32_t index;
    };
    // Starts the next value's element: its type and its key (the last Key() in an object, the index in an
    // array), with room for `size` bytes of value; returns where the value goes.
    std::uint8_t* Element(std::uint8_t type, std::size_t size);
    void Begin(bool array);
    void End();

    std::vector<std::uint8_t>& _out;
    bool _started = false;
    std::vector<Frame> _stack;
    std::string _key;
};

// A cursor on a BSON value, or on a whole document.
class BsonReader final : public Reader {
public:
    explicit BsonReader(const bson_t* document, ReadContext* context = nullptr);
    BsonReader(const bson_iter_t& value, ReadContext* context);

    ValueKind Kind() const override;
    nlohmann::json ToJson() const override;

protected:
    bool RawBool() const override;
    std::int64_t RawInt64() const override;
    std::uint64_t RawUInt64() const override { return static_cast<std::uint64_t>(RawInt64()); }
    double RawDouble() const override;
    std::string_view RawString() const override;
    std::int64_t RawDateTimeMilliseconds() const override;
    BinaryValue RawBinary() const override;
    void VisitMembers(MemberFn fn) const override;
    void VisitElements(ElementFn fn) const override;

private:
    bool Children(bson_iter_t& child) const;

    const bson_t* _document = nullptr;
    bson_iter_t _value;
};

// Checks the bytes are one well-formed BSON document (ParseError if not, NestingError if it nests deeper
// than kMaxNestingDepth) and calls fn with a reader on it.
void ReadBsonDocument(std::span<const std::uint8_t> bytes, FunctionRef<void(const Reader&)> fn,
                      ReadContext* context);

// Runs fn with a BsonWriter on a fresh document and returns the document's bytes.
std::vector<std::uint8_t> WriteBsonDocument(FunctionRef<void(Writer&)> fn, WriteContext* context);

}  // namespace wf::ser
