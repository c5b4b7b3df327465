#pragma once
// Sending publisher requests through the game-server client: a session about to expire is refreshed
// first (only when the client refreshes its sessions itself), the session's bearer token is added unless
// the request carries its own "Authorization", the address is the client's scheme, host and port with the
// request's path and query, and the request goes through the client's adapter under the retry rules.

#include <memory>
#include <string>

#include "online/nakama/Client.h"
#include "online/publisher/HttpRequest.h"

namespace wf::online::ClientExtensions {

// A session expiring within this margin is refreshed before a request.
inline constexpr int kRefreshMarginMinutes = 5;

std::shared_ptr<GenericHttpRequest> CreateHttpRequest(
    std::shared_ptr<nakama::Client> client, std::shared_ptr<nakama::Session> session,
    std::shared_ptr<const nakama::RetryConfiguration> retry = nullptr);

Task<std::string> SendHttpRequestAsync(std::shared_ptr<nakama::Client> client,
                                       std::shared_ptr<nakama::Session> session,
                                       const IHttpRequestData& request, CancellationToken token = {});

// The configuration given when it asks for a delay or an attempt, none when it asks for neither; the
// client's global one when none is given.
std::shared_ptr<const nakama::RetryConfiguration> GetRetryConfiguration(
    const nakama::Client& client, std::shared_ptr<const nakama::RetryConfiguration> retry);

// Whether the session must be refreshed before a request now.
bool ShouldAutoRefreshSession(const nakama::Client& client, const nakama::Session* session);

}  // namespace wf::online::ClientExtensions
