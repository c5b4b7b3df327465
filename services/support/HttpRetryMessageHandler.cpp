#include "services/support/HttpRetryMessageHandler.h"

#include <utility>

namespace wf::services {
namespace {

// Holds the inner handler itself, so that a client dropped while a retry waits leaves nothing dangling.
Task<net::HttpResponseMessage> SendWithRetries(std::shared_ptr<net::HttpMessageHandler> inner,
                                               net::HttpRequestMessage request, CancellationToken token) {
    net::HttpResponseMessage response;
    for (int attempt = 0; attempt < HttpRetryMessageHandler::MaxRetries; ++attempt) {
        auto send = inner->SendAsync(request, token);
        response = co_await send;
        if (response.IsSuccessStatusCode()) co_return response;
        auto wait = Delay(HttpRetryMessageHandler::Timeout, token);
        co_await wait;
    }
    co_return response;
}

}  // namespace

Task<net::HttpResponseMessage> HttpRetryMessageHandler::SendAsync(net::HttpRequestMessage request,
                                                                  CancellationToken token) {
    return SendWithRetries(InnerHandler(), std::move(request), token);
}

}  // namespace wf::services
