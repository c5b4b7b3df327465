#pragma once
// A request to the publisher's HTTP API, built step by step and sent through the game-server client:
// method, path, query, headers, body, a time-out of 20 s and the retry settings.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/nakama/Retry.h"
#include "online/nakama/Session.h"
#include "online/publisher/CorvGamesServices.h"

namespace wf::online {

enum class HttpMethod : std::int32_t { Get = 0, Put = 1, Post = 2, Patch = 3, Delete = 4 };

// "GET", "PUT", "POST", "PATCH", "DELETE"; another value as its decimal number.
std::string HttpMethodText(HttpMethod method);

using HttpHeaders = std::map<std::string, std::string>;

// The reading side, for the send step.
class IHttpRequestData {
public:
    virtual ~IHttpRequestData() = default;
    virtual const std::string& Method() const = 0;
    virtual const std::string& BaseUri() const = 0;
    virtual const std::string& Path() const = 0;
    // The query without its "?"; none before the first value.
    virtual const std::optional<std::string>& Query() const = 0;
    virtual const std::optional<HttpHeaders>& Headers() const = 0;
    virtual const std::optional<std::string>& Body() const = 0;
    virtual int Timeout() const = 0;
    virtual const std::shared_ptr<const nakama::RetryConfiguration>& RetryConfiguration() const = 0;
    virtual IHttpRequestData& SetHeader(const std::string& key, const std::string& value) = 0;
};

// The building side; every step gives the request back.
class IHttpRequest {
public:
    virtual ~IHttpRequest() = default;
    virtual IHttpRequest& SetMethod(HttpMethod method) = 0;
    virtual IHttpRequest& SetPath(std::string path) = 0;
    virtual IHttpRequest& SetHeaderValue(const std::string& key, const std::string& value) = 0;
    // Nothing for none; else "&" when the query is not empty, the key as given, "=" and the value, escaped
    // (RFC 3986) when asked.
    virtual IHttpRequest& AddQueryValue(const std::string& key, const std::optional<std::string>& value,
                                        bool needEscape = false) = 0;
    virtual IHttpRequest& SetBody(std::optional<std::string> bytes) = 0;
    virtual IHttpRequest& SetRetryConfiguration(std::shared_ptr<const nakama::RetryConfiguration> retry) = 0;
    virtual Task<std::string> SendAsync(CancellationToken token = {}) = 0;
};

class HttpRequestBase : public IHttpRequest, public IHttpRequestData {
public:
    static constexpr int kTimeoutSeconds = 20;

    IHttpRequest& SetMethod(HttpMethod method) override;
    IHttpRequest& SetPath(std::string path) override;
    IHttpRequest& SetHeaderValue(const std::string& key, const std::string& value) override;
    IHttpRequest& AddQueryValue(const std::string& key, const std::optional<std::string>& value,
                                bool needEscape = false) override;
    IHttpRequest& SetBody(std::optional<std::string> bytes) override;
    IHttpRequest& SetRetryConfiguration(std::shared_ptr<const nakama::RetryConfiguration> retry) override;

    const std::string& Method() const override { return _method; }
    const std::string& BaseUri() const override { return _baseUri; }
    const std::string& Path() const override { return _path; }
    const std::optional<std::string>& Query() const override { return _query; }
    const std::optional<HttpHeaders>& Headers() const override { return _headers; }
    const std::optional<std::string>& Body() const override { return _body; }
    int Timeout() const override { return _timeout; }
    const std::shared_ptr<const nakama::RetryConfiguration>& RetryConfiguration() const override {
        return _retry;
    }
    IHttpRequestData& SetHeader(const std::string& key, const std::string& value) override;

private:
    std::optional<std::string> _query;
    std::string _method = "GET";
    std::string _baseUri;
    std::string _path;
    std::optional<HttpHeaders> _headers;
    std::optional<std::string> _body;
    int _timeout = kTimeoutSeconds;
    std::shared_ptr<const nakama::RetryConfiguration> _retry;
};

// A request whose sending is a function of the request's data.
class GenericHttpRequest final : public HttpRequestBase {
public:
    using SendFunction = std::function<Task<std::string>(const IHttpRequestData&, CancellationToken)>;
    explicit GenericHttpRequest(SendFunction send) : _sendFunc(std::move(send)) {}
    Task<std::string> SendAsync(CancellationToken token = {}) override;

private:
    SendFunction _sendFunc;
};

// The chaining steps over a request.
namespace HttpRequestExtensions {
// "Authorization: Bearer <the session's auth token>".
IHttpRequest& SetAuthorizationToken(IHttpRequest& request, const nakama::Session& session);
IHttpRequest& SetBodyText(IHttpRequest& request, const std::string& text);
IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, std::int64_t value);
IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, std::optional<std::int64_t> value);
IHttpRequest& AddQueryValues(IHttpRequest& request, const std::string& key, const std::vector<int>& values);
IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, bool value);
IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, std::optional<bool> value);
// The path under the application key: "/api/KEY", "/api/KEY" + path when it starts with "/", else
// "/api/KEY/" + path. No key: NullReferenceException "AppKey is null or empty.", before anything is sent.
IHttpRequest& SetAppKeyRelativePath(IHttpRequest& request, const std::string& path,
                                    const ICorvGamesServices& services = CorvGamesServices::Instance());
}  // namespace HttpRequestExtensions

namespace HttpRequestDataExtensions {
bool ContainsHeader(const IHttpRequestData& data, const std::string& key);
IHttpRequestData& SetAuthorizationToken(IHttpRequestData& data, const nakama::Session& session);
}  // namespace HttpRequestDataExtensions

}  // namespace wf::online
