/*
 * Carries a publisher request over the game-server client. CreateHttpRequest binds client and
 * session to a request object whose sending leads back into SendHttpRequestAsync. That function
 * picks the retry rules, refreshes the session if needed, and only then builds the headers and
 * address and hands the sending to RetryInvoker.
 */
#include "online/publisher/ClientExtensions.h"

#include "engine/system/DeviceClock.h"

namespace wf::online::ClientExtensions {

std::shared_ptr<GenericHttpRequest> CreateHttpRequest(
    std::shared_ptr<nakama::Client> client, std::shared_ptr<nakama::Session> session,
    std::shared_ptr<const nakama::RetryConfiguration> retry) {
    // The lambda holds shared pointers, so client and session live at least as long as it does.
    auto request = std::make_shared<GenericHttpRequest>(
        [client, session](const IHttpRequestData& data, CancellationToken token) {
            return SendHttpRequestAsync(client, session, data, std::move(token));
        });
    request->SetRetryConfiguration(std::move(retry));
    return request;
}

std::shared_ptr<const nakama::RetryConfiguration> GetRetryConfiguration(
    const nakama::Client& client, std::shared_ptr<const nakama::RetryConfiguration> retry) {
    if (!retry) return client.GlobalRetryConfiguration();
    // Either setting suffices: a delay of 0 with 3 retries is kept, while 0 and 0 gives null,
    // which means a single attempt.
    if (retry->BaseDelayMs > 0 || retry->MaxRetries >= 1) return retry;
    return nullptr;
}

bool ShouldAutoRefreshSession(const nakama::Client& client, const nakama::Session* session) {
    // Compares with the time five minutes ahead: at 12:00 a token expiring at 12:05 is refreshed,
    // one expiring at 12:06 is not. Without a refresh token there is nothing to refresh with.
    return client.AutoRefreshSession() && session && !session->RefreshToken().empty() &&
           session->HasExpired(DeviceClock::UtcNow().AddMinutes(kRefreshMarginMinutes));
}

Task<std::string> SendHttpRequestAsync(std::shared_ptr<nakama::Client> client,
                                       std::shared_ptr<nakama::Session> session,
                                       const IHttpRequestData& request, CancellationToken token) {
    if (!client) throw std::invalid_argument("The request needs a game-server client.");
    // Everything the request holds is copied before the first wait: the caller's request may be gone.
    const std::string method = request.Method();
    const std::string path = request.Path();
    const std::string query = request.Query().value_or(std::string{});
    nakama::Headers headers = request.Headers().value_or(HttpHeaders{});
    const std::optional<std::string> body = request.Body();
    auto retry = GetRetryConfiguration(*client, request.RetryConfiguration());
    if (ShouldAutoRefreshSession(*client, session.get())) {
        Task<std::shared_ptr<nakama::Session>> refresh =
            client->SessionRefreshAsync(session, {}, request.RetryConfiguration(), token);
        // A failed refresh throws here, and the request itself is not sent.
        co_await std::move(refresh);
    }
    // Must follow the refresh, which replaces the token inside the same session object; read
    // earlier, it would be the old one.
    if (session && !headers.contains("Authorization"))
        headers["Authorization"] = "Bearer " + session->AuthToken();
    const std::string key = session ? session->AuthToken() : std::string{};
    auto adapter = client->Adapter();
    const std::string uri = client->Address(path, query);
    const int timeout = request.Timeout();
    nakama::RetryHistory history{key, std::move(retry), token};
    // Locals awaited by move: g++ 12 destroys a temporary made inside a co_await expression twice.
    std::function<Task<std::string>()> send = [adapter, method, uri, headers, body, timeout, token]() {
        return adapter->SendAsync(method, uri, headers, body, timeout, token);
    };
    Task<std::string> sending =
        nakama::RetryInvoker::InvokeWithRetry<std::string>(std::move(send), std::move(history));
    co_return co_await std::move(sending);
}

}  // namespace wf::online::ClientExtensions
