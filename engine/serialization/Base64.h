#pragma once
// Standard base64 (RFC 4648, with padding): the JSON text of BSON binaries other than GUIDs.

#include <cstdint>
#include <span>
#include <string>

namespace wf::ser {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

}  // namespace wf::ser
