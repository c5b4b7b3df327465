#pragma once
// MD5 fingerprints as 32 lowercase hexadecimal digits: the change fingerprints of the JSON of records
// that mail, offers and the cloud user data compare before sending or replacing them again. Not for
// security.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wf::app::MD5HashUtils {

// The digest of the text's UTF-8 bytes; the empty string for an empty text (not the digest of nothing).
std::string CalculateHash(std::string_view data);
// The digest of the bytes (an empty sequence gives the digest of nothing).
std::string CalculateHash(std::span<const std::uint8_t> data);
// Two lowercase hexadecimal digits per byte, high half first.
std::string GetHexString(std::span<const std::uint8_t> bytes);
// The raw 16-byte digest.
std::array<std::uint8_t, 16> ComputeDigest(std::span<const std::uint8_t> data);

}  // namespace wf::app::MD5HashUtils
