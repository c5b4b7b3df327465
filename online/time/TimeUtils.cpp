/*
 * Fetches the server's time over HTTP, decodes it from JSON and shares one request and one
 * short-lived answer among the callers. A call goes through RequestDataAsync, which joins the
 * request in flight or starts one; that one returns the cached model while fresh and otherwise
 * runs GetJsonObjectAsync on top of GetStringAsync. The plain variants let failures through as
 * exceptions, while the Try variants log them and give an empty value. Two helpers at the end
 * shorten social ids.
 */
#include "online/time/TimeUtils.h"

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>

#include "app/core/DateTimeUtils.h"
#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "online/OnlineEndpoints.h"

namespace wf::online {

namespace {

struct State {
    std::optional<Task<TimeUtils::ResponseModel>> requestDataTask;
    std::optional<TimeUtils::ResponseModel> cachedModel;
    double cacheTimestamp = 0;
};

State& Statics() {
    static State state;
    return state;
}

// Without a time-out the request may take as long as the server does.
constexpr std::chrono::milliseconds kNoTimeout{24 * 3600 * 1000};

// The cache is stamped when the answer arrives, not when the request is sent. A request that
// throws leaves before both stores, so a failure is not cached and the next call asks again.
Task<TimeUtils::ResponseModel> RequestDataInternalAsync(float timeout, CancellationToken token) {
    State& state = Statics();
    if (state.cachedModel && Time::RealtimeSinceStartup() < state.cacheTimestamp + TimeUtils::CacheTTL)
        co_return *state.cachedModel;
    auto request = TimeUtils::GetJsonObjectAsync(TimeUtils::Url(), timeout, token);
    TimeUtils::ResponseModel answer = co_await request;
    state.cachedModel = answer;
    state.cacheTimestamp = Time::RealtimeSinceStartup();
    co_return answer;
}

// An exception_ptr can only be read by rethrowing it. The pointer must not be null.
std::string MessageOf(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Undefined error.";
    }
}

}  // namespace

// Empty when the run is not online or its address cannot be made; TimeManager takes an empty URL
// as an offline run.
std::string TimeUtils::Url() {
    std::string error;
    const OnlineEndpoints& endpoints = RunEndpoints();
    if (!endpoints.Online()) return {};
    auto address = endpoints.PublisherApiAddress(&error);
    if (!address) return {};
    return address->ToString() + kRuntimePath;
}

Task<std::optional<std::string>> TimeUtils::GetStringAsync(std::string url, float timeout,
                                                           CancellationToken token) {
    if (url.empty()) throw net::HttpRequestException(std::string(kFailedRequestMessage) + "No server named.");
    net::HttpClient client("");
    client.SetTimeout(kNoTimeout);
    CancellationTokenSource abort;
    const double sent = Time::RealtimeSinceStartup();
    Task<net::HttpResponseMessage> request = client.GetAsync(url, abort.Token());
    while (!request.IsCompleted()) {
        // Checked once per frame in real time, so the wait can overrun the limit by up to a frame.
        // A timeout of zero or less sets no limit here.
        if (timeout > 0 && Time::RealtimeSinceStartup() - sent > timeout) {
            abort.Cancel();
            co_return std::nullopt;
        }
        // The request has its own cancellation source, so the caller's cancellation must be passed
        // on before the throw leaves this loop.
        if (token.IsCancellationRequested()) abort.Cancel();
        token.ThrowIfCancellationRequested();
        auto frame = YieldFrames(1);
        co_await frame;
    }
    net::HttpResponseMessage answer;
    try {
        // Result rethrows the request's failure. Cancellation passes unchanged so that callers can
        // tell it from a network error, which gets the common message prefix.
        answer = request.Result();
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        throw net::HttpRequestException(std::string(kFailedRequestMessage) + error.what());
    }
    if (!answer.IsSuccessStatusCode())
        throw net::HttpRequestException(
            std::string(kFailedRequestMessage) + "HTTP/1.1 " + std::to_string(answer.StatusCode),
            answer.StatusCode);
    co_return answer.Body;
}

Task<TimeUtils::ResponseModel> TimeUtils::GetJsonObjectAsync(std::string url, float timeout,
                                                             CancellationToken token) {
    auto get = GetStringAsync(std::move(url), timeout, token);
    std::optional<std::string> text = co_await get;
    if (!text) throw std::runtime_error("The server-time request timed out: no answer to decode.");
    const auto json = ser::ParseJsonText<nlohmann::json>(*text);
    if (!json.is_object() || !json.contains("timestamp"))
        throw std::runtime_error("The server-time answer has no \"timestamp\".");
    // Whole seconds since 1970: 1700000000 becomes 2023-11-14 22:13:20 UTC.
    const auto seconds = ser::JsonNumber<std::int64_t>(json["timestamp"], "timestamp");
    co_return ResponseModel{app::DateTimeUtils::Epoch().AddSeconds(static_cast<double>(seconds))};
}

// A caller that joins a running request shares its outcome; its own timeout and token have no
// effect.
Task<TimeUtils::ResponseModel> TimeUtils::RequestDataAsync(float timeout, CancellationToken token) {
    State& state = Statics();
    if (state.requestDataTask && !state.requestDataTask->IsCompleted()) return *state.requestDataTask;
    state.requestDataTask = RequestDataInternalAsync(timeout, token);
    return *state.requestDataTask;
}

Task<DateTime> TimeUtils::GetServerTimeAsync(float timeout, CancellationToken token) {
    auto request = RequestDataAsync(timeout, token);
    ResponseModel answer = co_await request;
    co_return answer.Timestamp;
}

Task<std::optional<DateTime>> TimeUtils::TryGetServerTimeAsync(float timeout, CancellationToken token) {
    std::exception_ptr fault;
    try {
        auto request = RequestDataAsync(timeout, token);
        ResponseModel answer = co_await request;
        co_return answer.Timestamp;
    } catch (...) {
        fault = std::current_exception();
    }
    const std::string message = MessageOf(fault);
    // An unresolved host while the internet is unreachable is expected and stays out of the log.
    // Other failures, cancellation included, are logged as errors.
    const bool unresolved = message.find("Cannot resolve destination host") != std::string::npos;
    if (!(unresolved && !app::NetworkUtils::IsInternetReachable()))
        Debug::LogError(Debug::DescribeException(fault));
    co_return std::nullopt;
}

void TimeUtils::GetServerTime(float timeout, std::function<void(DateTime)> callback) {
    if (!callback) return;
    // Timeout and callback are parameters, not captures: the coroutine keeps its parameters, while
    // the lambda object dies at the end of this statement. If the request fails, the callback is
    // not called.
    [](float timeout, std::function<void(DateTime)> callback) -> Task<void> {
        auto request = GetServerTimeAsync(timeout, app::AppCancellationTokenSource::GlobalToken());
        callback(co_await request);
    }(timeout, std::move(callback));
}

void TimeUtils::TryGetServerTime(float timeout, std::function<void(std::optional<DateTime>)> callback) {
    if (!callback) return;
    [](float timeout, std::function<void(std::optional<DateTime>)> callback) -> Task<void> {
        // Failure reaches the callback as an empty value.
        auto request = TryGetServerTimeAsync(timeout, app::AppCancellationTokenSource::GlobalToken());
        callback(co_await request);
    }(timeout, std::move(callback));
}

void TimeUtils::Reset() {
    Statics() = State{};
}

namespace SocialUtilities {

namespace {
constexpr std::string_view kPrefix = "T:_";
constexpr std::size_t kShortLength = 10;
}  // namespace

std::string TrimSocialID(const std::string& id) {
    return id.starts_with(kPrefix) ? id.substr(kPrefix.size()) : id;
}

// The prefix goes first, so it does not count towards the ten characters: "T:_0123456789AB" gives
// "0123456789". A shorter id comes back whole.
std::string TrimShortSocialID(const std::string& id) {
    return TrimSocialID(id).substr(0, kShortLength);
}

}  // namespace SocialUtilities

}  // namespace wf::online
