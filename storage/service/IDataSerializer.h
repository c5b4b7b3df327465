#pragma once
// Turns a data object into the bytes of one document and back. The object's member description
// (WF_SERIALIZABLE) is the contract; the serializer picks the encoding (JSON text or BSON).

#include <memory>

#include "engine/serialization/Serialization.h"
#include "storage/service/Stream.h"

namespace wf::storage {

class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    // A new T (default-constructed, then populated from the document), or null for an empty document
    // (no bytes, only white space, or null). Errors propagate.
    template <class T>
    std::shared_ptr<T> Deserialize(ReadStream& stream) {
        std::shared_ptr<T> result;
        DeserializeDocument(stream, [&](const ser::Reader& reader) {
            auto data = std::make_shared<T>();
            ser::Read(reader, *data);
            result = std::move(data);
        });
        return result;
    }

    // Writes the object as one document and closes the stream. On an error the stream is not closed
    // (its destination receives nothing) and the error propagates.
    template <class T>
    void Serialize(WriteStream& stream, const T& data) {
        SerializeDocument(stream, [&](ser::Writer& writer) { ser::Write(writer, data); });
    }

    // The type-erased halves of the above: read calls `read` once with the document's root unless the
    // document is empty; write calls `write` once to produce the root value.
    virtual void DeserializeDocument(ReadStream& stream, ser::FunctionRef<void(const ser::Reader&)> read) = 0;
    virtual void SerializeDocument(WriteStream& stream, ser::FunctionRef<void(ser::Writer&)> write) = 0;
};

// JSON text, UTF-8, compact.
class JsonDataSerializer final : public IDataSerializer {
public:
    void DeserializeDocument(ReadStream& stream, ser::FunctionRef<void(const ser::Reader&)> read) override;
    void SerializeDocument(WriteStream& stream, ser::FunctionRef<void(ser::Writer&)> write) override;
};

// One BSON document; date-times are stored as UTC milliseconds since the Unix epoch, so finer parts are
// lost, and read back as UTC.
class BsonDataSerializer final : public IDataSerializer {
public:
    void DeserializeDocument(ReadStream& stream, ser::FunctionRef<void(const ser::Reader&)> read) override;
    void SerializeDocument(WriteStream& stream, ser::FunctionRef<void(ser::Writer&)> write) override;
};

}  // namespace wf::storage
