#pragma once
// How the game-server client sends: one request with a method, an address, headers, an optional body
// and a time-out; the answer's body on a success status, an ApiResponseException for an error status,
// net::HttpRequestException for a request that could not be made, OperationCanceledException when the
// token fired.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"

namespace wf::online::nakama {

using Headers = std::map<std::string, std::string>;

class IHttpAdapter {
public:
    virtual ~IHttpAdapter() = default;
    virtual Task<std::string> SendAsync(std::string method, std::string uri, Headers headers,
                                        std::optional<std::string> body, int timeoutSeconds,
                                        CancellationToken token) = 0;
};

// The header line as a request log shows it: the credentials of "Authorization" (basic and bearer)
// replaced by "<redacted>".
std::string RedactedHeader(const std::string& name, const std::string& value);

// The adapter over the engine's HTTP handler. With compression on, request bodies are sent gzip-encoded
// ("Content-Encoding: gzip") and gzip answers are accepted ("Accept-Encoding: gzip"). With a logger, each
// request and its answer's status are logged, credentials redacted and bodies left out.
class HttpAdapter final : public IHttpAdapter {
public:
    explicit HttpAdapter(std::shared_ptr<net::HttpMessageHandler> handler = nullptr, bool compress = true);

    void SetLogger(std::function<void(const std::string&)> logger) { _logger = std::move(logger); }
    bool Compress() const { return _compress; }

    Task<std::string> SendAsync(std::string method, std::string uri, Headers headers,
                                std::optional<std::string> body, int timeoutSeconds,
                                CancellationToken token) override;

private:
    std::shared_ptr<net::HttpMessageHandler> _handler;
    bool _compress;
    std::function<void(const std::string&)> _logger;
};

}  // namespace wf::online::nakama
