/*
 * Both directions work on whole documents in memory: the first read inflates everything and later
 * reads are served from that copy, while compression waits for Close.
 */
#include "storage/service/GzipStreams.h"

#include "engine/system/Compression.h"
#include "storage/service/StorageErrors.h"

namespace wf::storage {

void GzipReadStream::Inflate() {
    if (_plain) return;
    std::string compressed = _inner->ReadToEnd();
    // An empty file holds no document rather than broken data.
    if (compressed.empty()) {
        _plain.emplace(std::string());
        return;
    }
    auto plain = Compression::GzipDecompress(compressed);
    if (!plain) throw InvalidDataException("The gzip data is corrupt or truncated.");
    _plain.emplace(std::move(*plain));
}

std::size_t GzipReadStream::Read(std::span<char> buffer) {
    Inflate();
    return _plain->Read(buffer);
}

std::string GzipReadStream::ReadToEnd() {
    Inflate();
    return _plain->ReadToEnd();
}

void GzipWriteStream::Close() {
    if (_closed) return;
    _closed = true;
    // If compressing or writing throws here, the inner stream is not closed, and a second Close
    // returns at once because the flag is already set.
    _inner->Write(Compression::GzipCompress(_plain));
    _plain.clear();
    _inner->Close();
}

}  // namespace wf::storage
