/*
 * Supplies the chunked ReadToEnd that read streams inherit, and a memory stream that replaces it
 * by handing over its remaining bytes directly.
 */
#include "storage/service/Stream.h"

#include <algorithm>
#include <cstring>

namespace wf::storage {

std::string ReadStream::ReadToEnd() {
    std::string result;
    char buffer[65536];
    for (;;) {
        std::size_t n = Read(buffer);
        if (n == 0) break;
        result.append(buffer, n);
    }
    return result;
}

std::size_t MemoryReadStream::Read(std::span<char> buffer) {
    // With 10 bytes held, position 8 and a buffer of 5, this gives 2; the next call gives 0, the
    // end mark.
    std::size_t n = std::min(buffer.size(), _bytes.size() - _position);
    if (n > 0) std::memcpy(buffer.data(), _bytes.data() + _position, n);
    _position += n;
    return n;
}

std::string MemoryReadStream::ReadToEnd() {
    // Unread content is moved out whole. A moved-from string has unspecified content, so it is
    // cleared and the position zeroed, which keeps the subtraction in Read from wrapping.
    std::string rest = _position == 0 ? std::move(_bytes) : _bytes.substr(_position);
    _bytes.clear();
    _position = 0;
    return rest;
}

}  // namespace wf::storage
