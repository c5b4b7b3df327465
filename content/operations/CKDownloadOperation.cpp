/*
 * Wraps each download attempt in analytics events. The start hook measures the remaining size and
 * notes the clock; the completion hook reuses both, reads the outcome that the base run has
 * already settled, and picks the event name from it. Both hooks fill the same payload model, whose
 * JSON text goes to the kit through SendEvent, which a subclass can replace to catch the events.
 */
#include "content/operations/CKDownloadOperation.h"

#include <unistd.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"

namespace wf::content {

std::string CKDownloadEventDataModel::ConnectionType() {
    switch (Application::InternetReachability()) {
        case NetworkReachability::NotReachable:
            return "off";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "mobile_network";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "wifi";
    }
    // Reached when the engine reports a value outside the three handled above.
    return "undefined";
}

std::int64_t CKDownloadEventDataModel::SystemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when it can't tell, and a product of such values would be nonsense, so 0
    // stands for unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since long may be 32 bits: 1,048,576 pages of 4,096 bytes would
    // overflow it but come out here as 4,096.
    return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

std::string CKDownloadEventDataModel::ToJson() const {
    // ordered_json keeps insertion order, where the default json type would sort the names, so the
    // order of these statements is the order in the text.
    nlohmann::ordered_json payload;
    payload["target"] = Target ? nlohmann::ordered_json(*Target) : nlohmann::ordered_json(nullptr);
    payload["download_size"] = DownloadSize;
    if (ErrorMessage) payload["error_reason"] = *ErrorMessage;
    payload["connection_type"] = ConnectionType();
    payload["ram"] = SystemMemorySize();
    // A float written through its shortest text, as a float (not its widened double) reads.
    if (Duration) payload["duration"] = std::stod(fmt::format("{}", *Duration));
    return payload.dump();
}

CKDownloadOperation::CKDownloadOperation(ContentKey key, std::optional<std::string> tag,
                                         std::shared_ptr<IOperationProgress> progress)
    : DownloadOperation(std::move(key), std::move(tag), std::move(progress)) {}
CKDownloadOperation::CKDownloadOperation(const std::string& key, std::optional<std::string> tag,
                                         std::shared_ptr<IOperationProgress> progress)
    : DownloadOperation(key, std::move(tag), std::move(progress)) {}
CKDownloadOperation::CKDownloadOperation(std::vector<std::string> keys, std::optional<std::string> tag,
                                         MergeMode mergeMode, std::shared_ptr<IOperationProgress> progress)
    : DownloadOperation(std::move(keys), std::move(tag), mergeMode, std::move(progress)) {}
CKDownloadOperation::CKDownloadOperation(const AssetReference& reference, std::optional<std::string> tag,
                                         std::shared_ptr<IOperationProgress> progress)
    : DownloadOperation(reference, std::move(tag), std::move(progress)) {}

Task<void> CKDownloadOperation::OnStartAsync(CancellationToken cancellationToken) {
    _size = co_await GetDownloadSizeAsync(cancellationToken);
    // Read after the size query, so the reported duration leaves that wait out. If the query
    // throws, no started event is sent.
    _timestamp = static_cast<float>(Time::RealtimeSinceStartup());
    CKDownloadEventDataModel payload;
    payload.Target = Tag();
    payload.DownloadSize = _size;
    SendEvent(_eventName + "_started", payload.ToJson());
}

Task<void> CKDownloadOperation::OnCompleteAsync(CancellationToken) {
    CKDownloadEventDataModel payload;
    payload.Target = Tag();
    payload.DownloadSize = _size;
    payload.Duration = static_cast<float>(Time::RealtimeSinceStartup()) - _timestamp;
    if (Status() == OperationStatus::Succeeded) {
        SendEvent(_eventName + "_completed", payload.ToJson());
    } else {
        // A failure may carry no exception; the payload then simply has no reason member.
        if (auto error = Exception()) payload.ErrorMessage = Debug::DescribeException(error);
        SendEvent(_eventName + "_failed", payload.ToJson());
    }
    return CompletedTask();
}

void CKDownloadOperation::SendEvent(const std::string& name, const std::string& payload) {
    platform::CorvKit::TrackEvent(name, {{"eventParam", payload}});
}

}  // namespace wf::content
