#pragma once
// Gzip (RFC 1952, as written by zlib with the gzip wrapper) and standard Base64 with padding.

#include <optional>
#include <string>
#include <string_view>

namespace wf {

class Compression {
public:
    // level: 0 (store) to 9 (smallest), -1 for zlib's default; other values are clamped to that range.
    static std::string GzipCompress(std::string_view data, int level = 6);
    // The decompressed bytes; nullopt for input that is empty, truncated, corrupt (bad header, data or
    // checksum) or followed by anything but further complete gzip members.
    static std::optional<std::string> GzipDecompress(std::string_view data);

    static std::string Base64Encode(std::string_view data);
    // Standard alphabet, '=' padding required (length a multiple of four). Spaces, tabs and line breaks
    // are skipped, as .NET's decoder does; any other character outside the alphabet, or misplaced
    // padding, gives nullopt.
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace wf
