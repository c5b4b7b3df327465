/*
 * Turns a request given as plain values into a message for the HTTP handler, and the handler's
 * answer into a string or an exception. SendAsync settles the headers, wraps the body (gzipped
 * first when compression is on) in BytesContent, logs through RedactedHeader and awaits the
 * handler. A success status returns the body as it came; any other status goes through FromAnswer,
 * which draws the error's text and code from the body.
 */
#include "online/nakama/HttpAdapter.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "engine/system/Compression.h"
#include "online/nakama/ApiResponseException.h"

namespace wf::online::nakama {

namespace {

class BytesContent final : public net::HttpContent {
public:
    explicit BytesContent(std::string bytes) : _bytes(std::move(bytes)) {}
    std::string ContentType() const override { return "application/json"; }
    // Rewinds to the first byte, so the same content can be read again from the start. The length
    // is that of the stored bytes, hence the gzip size for a compressed body.
    std::int64_t PrepareToSend() override {
        _offset = 0;
        return static_cast<std::int64_t>(_bytes.size());
    }
    // Copies the next piece and moves on: 10 bytes read through a buffer of 4 come out as 4, 4 and
    // 2, and every later call returns 0.
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, _bytes.size() - _offset);
        std::copy_n(_bytes.data() + _offset, n, buffer);
        _offset += n;
        return n;
    }

private:
    std::string _bytes;
    std::size_t _offset = 0;
};

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

ApiResponseException ApiResponseException::FromAnswer(long statusCode, const std::string& body) {
    nlohmann::json json;
    try {
        json = ser::ParseJsonText<nlohmann::json>(body);
    } catch (const ser::SerializationError&) {
        // An answer that is no JSON keeps the status alone.
    }
    // After a failed parse `json` is still null, so this test fails and the raw body becomes the
    // message. {"message":"full","code":8} gives "full" and 8; a missing or non-integer code gives
    // -1.
    if (json.is_object()) {
        auto message = json.find("message");
        auto code = json.find("code");
        if (message != json.end() && message->is_string())
            return ApiResponseException(
                statusCode, message->get<std::string>(),
                code != json.end() && code->is_number_integer() ? code->get<int>() : -1);
    }
    return ApiResponseException(statusCode, body, -1);
}

std::string RedactedHeader(const std::string& name, const std::string& value) {
    // HTTP header names ignore case, so "authorization" must be redacted as well.
    if (EqualsIgnoreCase(name, "Authorization")) {
        // Keeps the scheme readable: "Bearer abc" becomes "Bearer <redacted>". Without a space the
        // whole value is replaced, since it may all be credential.
        const std::size_t space = value.find(' ');
        return name + ": " + (space == std::string::npos ? std::string{} : value.substr(0, space + 1)) +
               "<redacted>";
    }
    return name + ": " + value;
}

HttpAdapter::HttpAdapter(std::shared_ptr<net::HttpMessageHandler> handler, bool compress)
    : _handler(handler ? std::move(handler) : net::CreatePlatformHttpHandler()), _compress(compress) {}

Task<std::string> HttpAdapter::SendAsync(std::string method, std::string uri, Headers headers,
                                         std::optional<std::string> body, int timeoutSeconds,
                                         CancellationToken token) {
    net::HttpRequestMessage request;
    request.Method = method;
    request.Url = uri;
    request.Timeout = std::chrono::seconds(timeoutSeconds);
    if (_compress) headers.try_emplace("Accept-Encoding", "gzip");
    if (body) {
        // The body is JSON, and says so: without the header the transport declares a form, which a
        // server may read (and limit) as one.
        headers.try_emplace("Content-Type", "application/json");
        if (_compress) {
            // Assigned, unlike the defaults set by try_emplace: the bytes are gzip from here on,
            // so a value from the caller must not survive.
            headers["Content-Encoding"] = "gzip";
            request.Content = std::make_shared<BytesContent>(Compression::GzipCompress(*body));
        } else {
            request.Content = std::make_shared<BytesContent>(std::move(*body));
        }
    }
    std::string logLine = method + " " + uri;
    for (auto& [name, value] : headers) {
        request.Headers.push_back(name + ": " + value);
        logLine += "\n  " + RedactedHeader(name, value);
    }
    if (_logger) _logger("Request " + logLine);
    Task<net::HttpResponseMessage> sending = _handler->SendAsync(std::move(request), token);
    net::HttpResponseMessage response = co_await std::move(sending);
    if (_logger) _logger("Answer " + std::to_string(response.StatusCode) + " to " + method + " " + uri);
    if (!response.IsSuccessStatusCode())
        throw ApiResponseException::FromAnswer(response.StatusCode, response.Body);
    co_return std::move(response.Body);
}

}  // namespace wf::online::nakama
