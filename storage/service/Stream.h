#pragma once
// Byte streams between the file storage, stream wrappers (gzip) and the serializers. A read stream
// yields bytes until its end; a write stream takes bytes and delivers them on Close(), which throws
// when they cannot be delivered. A write stream destroyed without Close() delivers nothing, so a
// failed serialization never reaches its destination.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace wf::storage {

class ReadStream {
public:
    virtual ~ReadStream() = default;
    // Up to buffer.size() bytes; 0 at the end. Throws on a read failure.
    virtual std::size_t Read(std::span<char> buffer) = 0;
    // Everything from the current position to the end.
    virtual std::string ReadToEnd();
};

class WriteStream {
public:
    virtual ~WriteStream() = default;
    virtual void Write(std::string_view bytes) = 0;
    // Delivers what was written. Calling it again does nothing.
    virtual void Close() = 0;
};

// Reads from bytes it owns.
class MemoryReadStream final : public ReadStream {
public:
    explicit MemoryReadStream(std::string bytes) : _bytes(std::move(bytes)) {}
    std::size_t Read(std::span<char> buffer) override;
    std::string ReadToEnd() override;

private:
    std::string _bytes;
    std::size_t _position = 0;
};

// Collects bytes in memory; Close() only marks it closed.
class MemoryWriteStream final : public WriteStream {
public:
    void Write(std::string_view bytes) override { _bytes.append(bytes); }
    void Close() override { _closed = true; }
    const std::string& Bytes() const { return _bytes; }
    bool IsClosed() const { return _closed; }

private:
    std::string _bytes;
    bool _closed = false;
};

}  // namespace wf::storage
