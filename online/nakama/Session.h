#pragma once
// A signed-in session: the server's auth token (a JWT whose payload names the user "uid", the token
// "tid", the username "usn", the session variables "vrs" and the expiry "exp") and its refresh token.
// Made from the tokens alone, without a request; a refresh updates the object in place.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"

namespace wf::online::nakama {

class Session {
public:
    // Tokens whose payload cannot be read give a session that has expired (expiry 0) with no user.
    static std::shared_ptr<Session> Restore(const std::string& authToken, const std::string& refreshToken,
                                            bool created = false);

    const std::string& AuthToken() const { return _authToken; }
    const std::string& RefreshToken() const { return _refreshToken; }
    bool Created() const { return _created; }
    const std::string& UserId() const { return _userId; }
    const std::string& Username() const { return _username; }
    const std::string& TokenId() const { return _tokenId; }
    const std::map<std::string, std::string>& Vars() const { return _vars; }
    // Unix seconds.
    std::int64_t ExpireTime() const { return _expireTime; }
    std::int64_t RefreshExpireTime() const { return _refreshExpireTime; }

    // Whether the auth token has expired at `offset` (its expiry is not after it).
    bool HasExpired(const DateTime& offset) const;
    bool HasRefreshExpired(const DateTime& offset) const;

    // New tokens from a refresh; an empty refresh token keeps the old one.
    void Update(const std::string& authToken, const std::string& refreshToken);

private:
    std::string _authToken;
    std::string _refreshToken;
    bool _created = false;
    std::string _userId;
    std::string _username;
    std::string _tokenId;
    std::map<std::string, std::string> _vars;
    std::int64_t _expireTime = 0;
    std::int64_t _refreshExpireTime = 0;
};

// The payload of a JWT ("header.payload.signature", base64url without padding) as JSON text; empty when
// it cannot be read.
std::string JwtPayload(const std::string& token);

}  // namespace wf::online::nakama
