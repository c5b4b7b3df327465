#include "online/publisher/HttpRequest.h"

#include "online/nakama/Client.h"

namespace wf::online {

std::string HttpMethodText(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return std::to_string(static_cast<std::int32_t>(method));
}

IHttpRequest& HttpRequestBase::SetMethod(HttpMethod method) {
    _method = HttpMethodText(method);
    return *this;
}

IHttpRequest& HttpRequestBase::SetPath(std::string path) {
    _path = std::move(path);
    return *this;
}

IHttpRequest& HttpRequestBase::SetHeaderValue(const std::string& key, const std::string& value) {
    SetHeader(key, value);
    return *this;
}

IHttpRequestData& HttpRequestBase::SetHeader(const std::string& key, const std::string& value) {
    if (!_headers) _headers.emplace();
    (*_headers)[key] = value;
    return *this;
}

IHttpRequest& HttpRequestBase::AddQueryValue(const std::string& key, const std::optional<std::string>& value,
                                             bool needEscape) {
    if (!value) return *this;
    if (!_query) {
        _query.emplace();
        _query->reserve(128);
    }
    if (!_query->empty()) *_query += '&';
    *_query += key;
    *_query += '=';
    *_query += needEscape ? nakama::EscapeDataString(*value) : *value;
    return *this;
}

IHttpRequest& HttpRequestBase::SetBody(std::optional<std::string> bytes) {
    _body = std::move(bytes);
    return *this;
}

IHttpRequest& HttpRequestBase::SetRetryConfiguration(
    std::shared_ptr<const nakama::RetryConfiguration> retry) {
    _retry = std::move(retry);
    return *this;
}

Task<std::string> GenericHttpRequest::SendAsync(CancellationToken token) {
    return _sendFunc(*this, std::move(token));
}

namespace HttpRequestExtensions {

IHttpRequest& SetAuthorizationToken(IHttpRequest& request, const nakama::Session& session) {
    return request.SetHeaderValue("Authorization", "Bearer " + session.AuthToken());
}

IHttpRequest& SetBodyText(IHttpRequest& request, const std::string& text) {
    return request.SetBody(text);
}

IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, std::int64_t value) {
    return request.AddQueryValue(key, std::to_string(value));
}

IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key,
                            std::optional<std::int64_t> value) {
    return value ? AddQueryValue(request, key, *value) : request;
}

IHttpRequest& AddQueryValues(IHttpRequest& request, const std::string& key, const std::vector<int>& values) {
    for (int value : values) AddQueryValue(request, key, static_cast<std::int64_t>(value));
    return request;
}

IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, bool value) {
    return request.AddQueryValue(key, std::string(value ? "true" : "false"));
}

IHttpRequest& AddQueryValue(IHttpRequest& request, const std::string& key, std::optional<bool> value) {
    return value ? AddQueryValue(request, key, *value) : request;
}

IHttpRequest& SetAppKeyRelativePath(IHttpRequest& request, const std::string& path,
                                    const ICorvGamesServices& services) {
    const std::string key = services.GetRequiredAppKey();
    if (path.empty()) return request.SetPath("/api/" + key);
    if (path.front() == '/') return request.SetPath("/api/" + key + path);
    return request.SetPath("/api/" + key + "/" + path);
}

}  // namespace HttpRequestExtensions

namespace HttpRequestDataExtensions {

bool ContainsHeader(const IHttpRequestData& data, const std::string& key) {
    return data.Headers() && data.Headers()->contains(key);
}

IHttpRequestData& SetAuthorizationToken(IHttpRequestData& data, const nakama::Session& session) {
    return data.SetHeader("Authorization", "Bearer " + session.AuthToken());
}

}  // namespace HttpRequestDataExtensions

}  // namespace wf::online
