#pragma once
// A delegating HTTP handler that sends a request again while its answer is not a success: up to
// MaxRetries attempts, Timeout milliseconds apart (on the engine's real-time clock). After the last failed
// attempt, and its wait, the last answer is returned. A request that fails without an answer (no
// connection, a time-out, a cancellation) is not sent again: its error goes to the caller.

#include <memory>

#include "engine/net/HttpClient.h"

namespace wf::services {

class HttpRetryMessageHandler final : public net::DelegatingHandler {
public:
    static constexpr int MaxRetries = 3;
    static constexpr int Timeout = 1000;

    // Null inner handler: the platform's.
    explicit HttpRetryMessageHandler(std::shared_ptr<net::HttpMessageHandler> inner = nullptr)
        : DelegatingHandler(std::move(inner)) {}

    Task<net::HttpResponseMessage> SendAsync(net::HttpRequestMessage request,
                                             CancellationToken token) override;
};

}  // namespace wf::services
