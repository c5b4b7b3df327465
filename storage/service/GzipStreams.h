#pragma once
// Gzip (RFC 1952) wrappers around the file streams of a provider. Each owns the stream it wraps:
// closing the compressing stream compresses what was written and closes the file.

#include <memory>
#include <optional>
#include <string>

#include "storage/service/Stream.h"

namespace wf::storage {

// Decompresses the whole inner stream on first read; corrupt or truncated data throws
// InvalidDataException.
class GzipReadStream final : public ReadStream {
public:
    explicit GzipReadStream(std::unique_ptr<ReadStream> inner) : _inner(std::move(inner)) {}
    std::size_t Read(std::span<char> buffer) override;
    std::string ReadToEnd() override;

private:
    void Inflate();

    std::unique_ptr<ReadStream> _inner;
    std::optional<MemoryReadStream> _plain;
};

class GzipWriteStream final : public WriteStream {
public:
    explicit GzipWriteStream(std::unique_ptr<WriteStream> inner) : _inner(std::move(inner)) {}
    void Write(std::string_view bytes) override { _plain.append(bytes); }
    void Close() override;

private:
    std::unique_ptr<WriteStream> _inner;
    std::string _plain;
    bool _closed = false;
};

}  // namespace wf::storage
