/*
 * Turns JSON values into text for the publisher's API and hashes text with OpenSSL's MD5.
 * SerializeObject relies on CamelCased, and CalculateJsonHash on CalculateHash, which spells its
 * digest through GetHexString. Nothing is kept between calls.
 */
#include "online/publisher/NakamaApiUtils.h"

#include <openssl/evp.h>

#include <cctype>
#include <stdexcept>

namespace wf::online::NakamaApiUtils {

nlohmann::json CamelCased(const nlohmann::json& json) {
    if (json.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& element : json) out.push_back(CamelCased(element));
        return out;
    }
    if (!json.is_object()) return json;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : json.items()) {
        std::string name = key;
        // The cast comes first because std::tolower is undefined for negative values, which a
        // signed char gives for non-ASCII bytes.
        if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        // "Id" and "id" both land on "id"; members are visited in sorted order, so the value of
        // "id" is kept.
        out[name] = CamelCased(value);
    }
    return out;
}

std::string SerializeObject(const nlohmann::json& json) {
    if (json.is_string()) return json.get<std::string>();
    return CamelCased(json).dump();
}

std::string GetHexString(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string CalculateHash(std::string_view text) {
    if (text.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("The MD5 hash could not be computed.");
    return GetHexString(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string CalculateJsonHash(const nlohmann::json& token) {
    if (token.is_null()) return {};
    // The two-space indent is part of the hashed text: compact JSON of the same token hashes
    // differently.
    return CalculateHash(token.dump(2));
}

}  // namespace wf::online::NakamaApiUtils
