/*
 * Turns a request into a libcurl transfer on a pool thread and brings its result back through a
 * task. HttpClient resolves the address and gathers the headers, the platform's handler packs them
 * into a Transfer, and Perform runs it while curl's callbacks read the content and fill the body.
 * Failures come back inside an Outcome and become exceptions only in the awaiting coroutine. The
 * abort flag is what the token's callback and the worker share. Multipart content is a list of
 * segments, which PrepareToSend measures and rewinds before Read hands them out.
 */
#include "engine/net/HttpClient.h"

#include <strings.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/async/ThreadPool.h"
#include "engine/net/CurlLibrary.h"

namespace wf::net {
namespace {

// Owns or shares all that the worker uses, so nothing in it refers to the caller's variables. The
// abort flag is shared with the token's callback and lives as long as either side holds it.
struct Transfer {
    std::string method;
    std::string url;
    std::vector<std::string> headers;
    std::shared_ptr<HttpContent> content;
    long timeoutMs = 0;
    std::shared_ptr<std::atomic<bool>> abort;
};

// With canceled false and error empty an answer arrived whole, whatever its status; otherwise the
// response is not to be used.
struct Outcome {
    HttpResponseMessage response;
    bool canceled = false;
    std::string error;
};

// The state OnBody works on. Its pointers are borrowed and must stay valid until easy_perform
// returns. tooLarge is kept because curl reports a stop for size with the same code as any other
// refused write.
struct Sink {
    std::string* body = nullptr;
    bool tooLarge = false;
    std::atomic<bool>* abort = nullptr;
};

// Taking fewer bytes than were offered makes curl end the transfer, which is how both returns of 0
// stop it.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    std::size_t n = size * count;
    if (sink.abort->load()) return 0;
    // Checked before the append, so the body never grows past the limit: with 16,777,000 bytes
    // held, a piece of 216 still fits the 16,777,216 allowed and one of 217 does not. curl hands
    // over decoded bytes, so a compressed answer counts at its full size.
    if (static_cast<std::int64_t>(sink.body->size() + n) > HttpClient::MaxResponseBytes) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body->append(data, n);
    return n;
}

std::size_t OnUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    return static_cast<HttpContent*>(user)->Read(buffer, size * count);
}

// A result other than 0 makes curl give up. curl also calls this while no data moves, so a
// cancelled request ends even when the server is silent.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Runs on a worker thread.
Outcome Perform(const Transfer& transfer) {
    Outcome outcome;
    const CurlLibrary* api = Curl(&outcome.error);
    if (!api) return outcome;
    CURL* curl = api->easy_init();
    if (!curl) {
        outcome.error = "the HTTP client could not start";
        return outcome;
    }
    // curl writes here during the transfer, so the buffer must outlive the handle. It stays empty
    // when curl has no detail to give.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Sink sink{&outcome.response.Body, false, transfer.abort.get()};
    curl_slist* headers = nullptr;
    // An "Accept-Encoding" asked for is curl's to send, so that it also decodes the answer.
    std::string acceptEncoding;
    for (const std::string& header : transfer.headers) {
        // The name with its colon is 16 characters long. In "Accept-Encoding: gzip" the first
        // character from 16 on that is not a space is at 17, which leaves "gzip"; a value of
        // spaces only asks for nothing and the header is dropped.
        if (header.size() > 16 && strncasecmp(header.c_str(), "Accept-Encoding:", 16) == 0) {
            const std::size_t start = header.find_first_not_of(' ', 16);
            if (start != std::string::npos) acceptEncoding = header.substr(start);
            continue;
        }
        // The append copies the text and returns the head of the list, which has to be kept for
        // the next append and for freeing.
        headers = api->slist_append(headers, header.c_str());
    }
    // Bodies go at once rather than after waiting for a "100 Continue".
    headers = api->slist_append(headers, "Expect:");

    api->easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its time-outs, which do not go together with transfers on
    // several threads.
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, transfer.timeoutMs);
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress function only when this is off; without it a cancel would be noticed
    // only when body data arrives.
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, transfer.abort.get());
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api->easy_setopt(curl, CURLOPT_USERAGENT, "Wrenfall/1");
    if (!acceptEncoding.empty()) api->easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, acceptEncoding.c_str());
    // PUT, PATCH and DELETE send their body as POST does, under their own verb.
    const bool withBody = transfer.method == "POST" || transfer.method == "PUT" ||
                          transfer.method == "PATCH" || transfer.method == "DELETE";
    // Replaces just the verb in the request line. How the body is sent still comes from
    // CURLOPT_POST below, so a PUT is a POST to curl in everything but its name.
    if (transfer.method != "GET" && transfer.method != "POST")
        api->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
    if (withBody) {
        api->easy_setopt(curl, CURLOPT_POST, 1L);
        if (transfer.content) {
            // PrepareToSend also rewinds the content, so it has to run before the transfer starts
            // reading. Since no POSTFIELDS are set, curl fetches the body through OnUpload.
            api->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.content->PrepareToSend()));
            api->easy_setopt(curl, CURLOPT_READFUNCTION, &OnUpload);
            api->easy_setopt(curl, CURLOPT_READDATA, transfer.content.get());
        } else {
            // An explicit empty body: with neither fields nor a read function, curl would read the
            // body from standard input.
            api->easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
            api->easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        }
    }
    // curl keeps the pointer and does not copy the list, so the list is freed only after the
    // handle is gone.
    api->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = api->easy_perform(curl);
    // Has to come before the cleanup, which destroys the handle that holds the status.
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.response.StatusCode);
    api->easy_cleanup(curl);
    api->slist_free_all(headers);

    if (code == CURLE_OK) return outcome;
    // Part of an answer is never handed on.
    outcome.response.Body.clear();
    // The abort flag and the size limit stop curl from within the callbacks and show up as general
    // curl errors, so they are asked about before the code. The flag comes first: a cancelled
    // request counts as cancelled even if it failed in another way too. One that finished before
    // curl saw the flag has already returned as a success.
    if (transfer.abort->load()) {
        outcome.canceled = true;
    } else if (sink.tooLarge) {
        outcome.error =
            "the answer is larger than " + std::to_string(HttpClient::MaxResponseBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        outcome.error = "no whole answer within " + std::to_string(transfer.timeoutMs) + " ms";
    } else if (code == CURLE_PARTIAL_FILE || code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR) {
        outcome.error = "the connection closed before the whole answer arrived";
    } else {
        // The buffer's text is the more precise one, naming the host for example; the general text
        // for the code stands in when it is empty.
        outcome.error = errorBuffer[0] ? errorBuffer : api->easy_strerror(code);
    }
    return outcome;
}

// A name or value that would break the header line is refused rather than sent.
bool IsHeaderText(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

// ---- MultipartFormDataContent ----

MultipartFormDataContent::MultipartFormDataContent(std::string boundary, std::string mediaType)
    : _boundary(std::move(boundary)), _mediaType(std::move(mediaType)) {}

namespace {
// A quoted form-data parameter; quotes and line breaks inside cannot end it early.
std::string Quoted(const std::string& text) {
    // For example, the text a"b followed by a line break and c becomes "a\"bc", quotes included.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\r' || c == '\n') continue;
        out += c;
    }
    return out + "\"";
}
}  // namespace

void MultipartFormDataContent::AddText(const std::string& name, const std::string& value) {
    Segment segment;
    // The part ends with its own line break, because the boundary that follows must start a line.
    // Only the name is quoted; the value goes in as it is.
    segment.bytes = "--" + _boundary +
                    "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=" +
                    Quoted(name) + "\r\n\r\n" + value + "\r\n";
    _segments.push_back(std::move(segment));
}

void MultipartFormDataContent::AddStream(const std::string& name, const std::string& fileName,
                                         std::shared_ptr<std::istream> stream) {
    // A stream part takes three segments: the head, the stream and the closing line break. The
    // stream itself is only held here and is first touched by PrepareToSend.
    Segment head;
    head.bytes = "--" + _boundary + "\r\nContent-Disposition: form-data; name=" + Quoted(name) +
                 "; filename=" + Quoted(fileName) + "\r\n\r\n";
    _segments.push_back(std::move(head));
    Segment body;
    body.stream = std::move(stream);
    _segments.push_back(std::move(body));
    Segment tail;
    tail.bytes = "\r\n";
    _segments.push_back(std::move(tail));
}

std::string MultipartFormDataContent::ContentType() const {
    return _mediaType + "; boundary=" + _boundary;
}

std::int64_t MultipartFormDataContent::PrepareToSend() {
    // A content that is sent again passes here again, and the flag keeps it from getting a second
    // closing line.
    if (!_closed) {
        Segment end;
        end.bytes = "--" + _boundary + "--\r\n";
        _segments.push_back(std::move(end));
        _closed = true;
    }
    std::int64_t length = 0;
    for (Segment& segment : _segments) {
        if (segment.stream) {
            // A read that failed in an earlier sending would otherwise make tellg report -1, which
            // counts as a length of 0 below.
            segment.stream->clear();
            segment.stream->seekg(0, std::ios::end);
            std::streamoff end = segment.stream->tellg();
            segment.streamLength = end < 0 ? 0 : static_cast<std::int64_t>(end);
            segment.stream->seekg(0, std::ios::beg);
            length += segment.streamLength;
        } else {
            length += static_cast<std::int64_t>(segment.bytes.size());
        }
    }
    // Read goes on from these two, so sending again starts over at the first segment.
    _segment = 0;
    _offset = 0;
    return length;
}

// Fills the buffer across segment borders. With segments of 5 and 3 bytes and a buffer of 6, the
// first call gives 5 + 1 bytes, the second the last 2, and the third 0, which marks the end.
std::size_t MultipartFormDataContent::Read(char* buffer, std::size_t size) {
    std::size_t written = 0;
    while (written < size && _segment < _segments.size()) {
        Segment& segment = _segments[_segment];
        if (segment.stream) {
            std::size_t left = static_cast<std::size_t>(segment.streamLength) - _offset;
            std::size_t want = std::min(size - written, left);
            if (want > 0) {
                segment.stream->read(buffer + written, static_cast<std::streamsize>(want));
                auto got = static_cast<std::size_t>(segment.stream->gcount());
                // The length was announced to curl before the sending began, so missing bytes end
                // the transfer instead of the body.
                if (got == 0) return CURL_READFUNC_ABORT;  // the file shrank while it was sent
                written += got;
                _offset += got;
            }
            // An empty stream gets here with nothing wanted and is stepped over; otherwise the
            // loop would stay on it for ever.
            if (_offset >= static_cast<std::size_t>(segment.streamLength)) {
                ++_segment;
                _offset = 0;
            }
        } else {
            std::size_t want = std::min(size - written, segment.bytes.size() - _offset);
            std::memcpy(buffer + written, segment.bytes.data() + _offset, want);
            written += want;
            _offset += want;
            if (_offset >= segment.bytes.size()) {
                ++_segment;
                _offset = 0;
            }
        }
    }
    return written;
}

// ---- HttpResponseMessage ----

void HttpResponseMessage::EnsureSuccessStatusCode() const {
    if (!IsSuccessStatusCode())
        throw HttpRequestException(
            "Response status code does not indicate success: " + std::to_string(StatusCode) + ".",
            StatusCode);
}

// ---- handlers ----

namespace {

class PlatformHttpHandler final : public HttpMessageHandler {
public:
    Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken token) override {
        // A token that is already cancelled ends the request before any work is queued.
        token.ThrowIfCancellationRequested();
        Transfer transfer;
        transfer.method = std::move(request.Method);
        transfer.url = std::move(request.Url);
        transfer.headers = std::move(request.Headers);
        transfer.content = std::move(request.Content);
        // curl takes 0 as no time-out at all, so a time-out of zero or less becomes 1 ms.
        transfer.timeoutMs = static_cast<long>(std::max<std::int64_t>(1, request.Timeout.count()));
        transfer.abort = std::make_shared<std::atomic<bool>>(false);
        // The callback holds the flag itself and not the transfer, which moves into the worker's
        // function below.
        CancellationTokenRegistration registration =
            token.Register([abort = transfer.abort] { abort->store(true); });

        // Copied before the transfer is moved away, for the error message.
        const std::string url = transfer.url;
        // A transfer takes the time the network takes: a simulated run does not wait for it each frame.
        auto work = RunOnPool([transfer = std::move(transfer)] { return Perform(transfer); }, false);
        Outcome outcome = co_await work;
        // The transfer is over, so the token need not keep its callback any longer.
        registration.Dispose();
        if (outcome.canceled) throw OperationCanceledException(token);
        if (!outcome.error.empty())
            throw HttpRequestException("The request to '" + url + "' failed: " + outcome.error + ".");
        // A 404 or 500 ends here as well; it is the caller who turns it into an exception with
        // EnsureSuccessStatusCode.
        co_return std::move(outcome.response);
    }
};

}  // namespace

std::shared_ptr<HttpMessageHandler> CreatePlatformHttpHandler() {
    return std::make_shared<PlatformHttpHandler>();
}

DelegatingHandler::DelegatingHandler(std::shared_ptr<HttpMessageHandler> inner)
    : _inner(inner ? std::move(inner) : CreatePlatformHttpHandler()) {}

// ---- HttpClient ----

HttpClient::HttpClient(std::string baseAddress, std::shared_ptr<HttpMessageHandler> handler)
    : _baseAddress(std::move(baseAddress)),
      _handler(handler ? std::move(handler) : CreatePlatformHttpHandler()) {}

void HttpClient::AddDefaultRequestHeader(std::string name, std::string value) {
    // Checked when the header is added, so a bad one fails here and not in every later request. A
    // colon in the name would move the place where name and value part. The message shows the name
    // only if it is plain header text, and never the value.
    if (!IsHeaderText(name) || !IsHeaderText(value) || name.empty() || name.find(':') != std::string::npos)
        throw std::invalid_argument("The header '" + (IsHeaderText(name) ? name : std::string("?")) +
                                    "' has a name or value that cannot be sent.");
    _defaultHeaders.emplace_back(std::move(name), std::move(value));
}

std::string HttpClient::Resolve(const std::string& relative) const {
    if (relative.find("://") != std::string::npos) return relative;
    std::size_t scheme = _baseAddress.find("://");
    std::size_t pathStart = scheme == std::string::npos ? 0 : _baseAddress.find('/', scheme + 3);
    if (pathStart == std::string::npos) return _baseAddress + "/" + relative;
    std::size_t lastSlash = _baseAddress.rfind('/');
    return _baseAddress.substr(0, lastSlash + 1) + relative;
}

Task<HttpResponseMessage> HttpClient::GetAsync(const std::string& relative, CancellationToken token) {
    return SendAsync("GET", relative, nullptr, token);
}

Task<HttpResponseMessage> HttpClient::PostAsync(const std::string& relative,
                                                std::shared_ptr<HttpContent> content,
                                                CancellationToken token) {
    return SendAsync("POST", relative, std::move(content), token);
}

// Not a coroutine itself: relative is read in full before the task is returned, so the caller's
// string need not outlive the call.
Task<HttpResponseMessage> HttpClient::SendAsync(std::string method, const std::string& relative,
                                                std::shared_ptr<HttpContent> content,
                                                CancellationToken token) {
    HttpRequestMessage request;
    request.Method = std::move(method);
    request.Url = Resolve(relative);
    for (const auto& [name, value] : _defaultHeaders) request.Headers.push_back(name + ": " + value);
    // Asked for before the content is moved into the request on the next line.
    if (content) request.Headers.push_back("Content-Type: " + content->ContentType());
    request.Content = std::move(content);
    request.Timeout = _timeout;
    return _handler->SendAsync(std::move(request), token);
}

}  // namespace wf::net
