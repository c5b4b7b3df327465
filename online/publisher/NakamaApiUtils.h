#pragma once
// The publisher API's JSON conventions and text hash: member names written in camel case (first letter
// lower-cased, nested objects too), and the MD5 hash of a text as 32 lowercase hexadecimal digits.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wf::online::NakamaApiUtils {

// The JSON with every object member's name camel-cased.
nlohmann::json CamelCased(const nlohmann::json& json);
// A text unchanged; anything else as camel-cased JSON.
std::string SerializeObject(const nlohmann::json& json);
// Empty text for empty input; else the MD5 digest of the UTF-8 bytes, high half of each byte first.
std::string CalculateHash(std::string_view text);
// Empty text for a null token; else the hash of its indented JSON text.
std::string CalculateJsonHash(const nlohmann::json& token);
std::string GetHexString(std::string_view bytes);

}  // namespace wf::online::NakamaApiUtils
