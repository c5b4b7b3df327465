/*
 * Keeps a session's tokens together with the claims read from them. Restore creates the object and
 * fills it through Update, the same path a refresh takes later, so both leave the fields
 * consistent. Update passes a token to ReadClaims, which decodes it with JwtPayload and falls back
 * to empty claims when that yields no JSON object.
 */
#include "online/nakama/Session.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "engine/system/Compression.h"

namespace wf::online::nakama {

std::string JwtPayload(const std::string& token) {
    const std::size_t first = token.find('.');
    if (first == std::string::npos) return {};
    const std::size_t second = token.find('.', first + 1);
    if (second == std::string::npos) return {};
    std::string part = token.substr(first + 1, second - first - 1);
    // Turns base64url into plain base64 for the decoder: the two differing characters are swapped,
    // then the length is padded to a multiple of four, so 10 characters gain two '='.
    for (char& c : part) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
    }
    while (part.size() % 4 != 0) part += '=';
    return Compression::Base64Decode(part).value_or(std::string{});
}

namespace {

struct Claims {
    std::string userId, username, tokenId;
    std::map<std::string, std::string> vars;
    std::int64_t exp = 0;
};

Claims ReadClaims(const std::string& token) {
    Claims claims;
    nlohmann::json payload;
    try {
        payload = ser::ParseJsonText<nlohmann::json>(JwtPayload(token));
    } catch (const ser::SerializationError&) {
        // The default claims carry expiry 0, which makes the session count as expired instead of
        // failing its creation.
        return claims;
    }
    if (!payload.is_object()) return claims;
    // A claim that is missing or not a string reads as empty, so one odd claim does not spoil the
    // others.
    auto text = [&](const char* key) {
        auto it = payload.find(key);
        return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    claims.userId = text("uid");
    claims.username = text("usn");
    claims.tokenId = text("tid");
    // Only a whole number: the JSON library converts a float out of range with undefined behaviour, and
    // anything else leaves the session expired.
    if (auto it = payload.find("exp"); it != payload.end() && it->is_number_integer())
        claims.exp =
            it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()
                ? std::numeric_limits<std::int64_t>::max()
                : it->get<std::int64_t>();
    if (auto it = payload.find("vrs"); it != payload.end() && it->is_object())
        for (auto& [key, value] : it->items())
            if (value.is_string()) claims.vars[key] = value.get<std::string>();
    return claims;
}

}  // namespace

std::shared_ptr<Session> Session::Restore(const std::string& authToken, const std::string& refreshToken,
                                          bool created) {
    auto session = std::make_shared<Session>();
    session->_created = created;
    session->Update(authToken, refreshToken);
    return session;
}

bool Session::HasExpired(const DateTime& offset) const {
    // The boundary counts as expired: with expiry 1000, the answer is false at 999 and true at
    // 1000.
    return _expireTime <= offset.ToUnixTimeSeconds();
}

bool Session::HasRefreshExpired(const DateTime& offset) const {
    return _refreshExpireTime <= offset.ToUnixTimeSeconds();
}

// Every claim field is overwritten, so nothing of the former auth token lingers; `_created` keeps
// its value.
void Session::Update(const std::string& authToken, const std::string& refreshToken) {
    _authToken = authToken;
    const Claims claims = ReadClaims(authToken);
    _userId = claims.userId;
    _username = claims.username;
    _tokenId = claims.tokenId;
    _vars = claims.vars;
    _expireTime = claims.exp;
    // The refresh token and its expiry change together or not at all. A session that never had one
    // keeps expiry 0.
    if (!refreshToken.empty()) {
        _refreshToken = refreshToken;
        _refreshExpireTime = ReadClaims(refreshToken).exp;
    }
}

}  // namespace wf::online::nakama
