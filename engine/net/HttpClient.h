#pragma once
// An HTTP client for the services that talk to outside servers: a base address, default headers sent
// with every request, a time-out, and request bodies that stream (multipart form data with file parts).
// Each request runs on the worker pool through libcurl and completes on the main thread. Only http and
// https are spoken and redirects are not followed; header values are never written to the log.

#include <chrono>
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::net {

// A request that could not be made or whose answer did not arrive whole, or (from
// EnsureSuccessStatusCode) an answer whose status is not a success; StatusCode() is 0 for the former.
class HttpRequestException : public std::runtime_error {
public:
    explicit HttpRequestException(const std::string& message, long statusCode = 0)
        : std::runtime_error(message), _statusCode(statusCode) {}
    long StatusCode() const { return _statusCode; }

private:
    long _statusCode;
};

// A request body, read once from its start on the worker thread.
class HttpContent {
public:
    virtual ~HttpContent() = default;
    virtual std::string ContentType() const = 0;
    // The body's length in bytes; also rewinds it to its start.
    virtual std::int64_t PrepareToSend() = 0;
    // Up to `size` further bytes into the buffer; 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// multipart/form-data with a fixed boundary: text parts (plain text, UTF-8) and stream parts with a file
// name, in the order added. Stream parts are read in pieces, never whole into memory.
class MultipartFormDataContent final : public HttpContent {
public:
    explicit MultipartFormDataContent(std::string boundary, std::string mediaType = "multipart/form-data");

    // Parts added after the body was sent are not sent.
    void AddText(const std::string& name, const std::string& value);
    // The stream must be seekable (its length is taken before sending).
    void AddStream(const std::string& name, const std::string& fileName,
                   std::shared_ptr<std::istream> stream);

    std::string ContentType() const override;
    std::int64_t PrepareToSend() override;
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    struct Segment {
        std::string bytes;
        std::shared_ptr<std::istream> stream;
        std::int64_t streamLength = 0;
    };
    std::string _boundary;
    std::string _mediaType;
    std::vector<Segment> _segments;
    std::size_t _segment = 0;
    std::size_t _offset = 0;
    bool _closed = false;
};

struct HttpResponseMessage {
    long StatusCode = 0;
    std::string Body;

    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
    // HttpRequestException "Response status code does not indicate success: <code>." otherwise.
    void EnsureSuccessStatusCode() const;
};

// One request as a client hands it to its handler: the address already resolved, the client's default
// headers and the content type among the header lines ("Name: value").
struct HttpRequestMessage {
    // GET, POST, PUT, PATCH or DELETE (the last three send their content as POST does). A header
    // "Accept-Encoding" lets the platform's handler accept and decode compressed answers.
    std::string Method;
    std::string Url;
    std::vector<std::string> Headers;
    // Null: no body. A handler that sends the request again sends the same content, which starts over.
    std::shared_ptr<HttpContent> Content;
    std::chrono::milliseconds Timeout{100'000};
};

// What sends a client's requests. A connection failure, a time-out or a cut answer fails the task with
// HttpRequestException, a cancelled token with OperationCanceledException; any answer status completes it.
class HttpMessageHandler {
public:
    virtual ~HttpMessageHandler() = default;
    virtual Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken token) = 0;
};

// A handler that passes requests on to another one, for handlers that add behaviour around the sending.
class DelegatingHandler : public HttpMessageHandler {
public:
    // Null: the platform's handler.
    explicit DelegatingHandler(std::shared_ptr<HttpMessageHandler> inner = nullptr);

protected:
    // Never null. Shared, so that a request still being sent keeps it alive.
    const std::shared_ptr<HttpMessageHandler>& InnerHandler() const { return _inner; }

private:
    std::shared_ptr<HttpMessageHandler> _inner;
};

// The platform's handler: the request runs on the worker pool through libcurl and completes on the main
// thread.
std::shared_ptr<HttpMessageHandler> CreatePlatformHttpHandler();

class HttpClient {
public:
    // Larger answers fail the request instead of filling memory.
    static constexpr std::int64_t MaxResponseBytes = 16 * 1024 * 1024;

    // Null handler: the platform's.
    explicit HttpClient(std::string baseAddress, std::shared_ptr<HttpMessageHandler> handler = nullptr);

    const std::string& BaseAddress() const { return _baseAddress; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    void AddDefaultRequestHeader(std::string name, std::string value);

    // The relative address resolved against the base address as a browser would ("Feedback" under
    // "https://host/api/" is "https://host/api/Feedback").
    std::string Resolve(const std::string& relative) const;

    // A connection failure, a time-out or a cut answer fails the task with HttpRequestException; a
    // cancelled token with OperationCanceledException. Any answer status completes it.
    Task<HttpResponseMessage> GetAsync(const std::string& relative, CancellationToken token = {});
    // A null content posts no body.
    Task<HttpResponseMessage> PostAsync(const std::string& relative, std::shared_ptr<HttpContent> content,
                                        CancellationToken token = {});

private:
    Task<HttpResponseMessage> SendAsync(std::string method, const std::string& relative,
                                        std::shared_ptr<HttpContent> content, CancellationToken token);

    std::string _baseAddress;
    std::shared_ptr<HttpMessageHandler> _handler;
    std::vector<std::pair<std::string, std::string>> _defaultHeaders;
    std::chrono::milliseconds _timeout{100'000};
};

}  // namespace wf::net
