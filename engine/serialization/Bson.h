#pragma once
// BSON through libbson: a writer appending straight to a bson_t, and a reader over bson_iter_t.

#include <bson/bson.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"

namespace wf::ser {

// Appends to a bson_t that the caller has initialised (bson_init) and destroys. The first value written
// must be an object: it becomes the document itself.
class BsonWriter final : public Writer {
public:
    explicit BsonWriter(bson_t* document, WriteContext* context = nullptr);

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

private:
    struct Frame {
        bson_t* doc;
        bool array;
        std::uint32_t index;
    };
    struct Slot {
        bson_t* doc;
        const char* key;
        int keyLength;
    };
    // Where the next value goes: the enclosing container and the value's key.
    Slot Next();
    void Begin(bool array);
    void End();
    static void Check(bool appended);

    bson_t* _document;
    bool _started = false;
    std::vector<Frame> _stack;
    struct Child {
        bson_t doc;
    };
    std::vector<std::unique_ptr<Child>> _children;  // one per depth, reused
    std::string _key;
    char _indexKey[16];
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
