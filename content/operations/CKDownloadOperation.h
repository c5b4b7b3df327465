#pragma once
// The download operation of the publisher kit: a DownloadOperation that reports every attempt to the kit
// as "<EventName>_started" and then "<EventName>_completed" or "<EventName>_failed", each with one JSON
// payload (CKDownloadEventDataModel). The size still to download is measured at each attempt's start.

#include <cstdint>
#include <optional>
#include <string>

#include "content/operations/DownloadOperation.h"

namespace wf::content {

// The payload of the download events, written in this member order.
struct CKDownloadEventDataModel {
    std::optional<std::string> Target;        // "target": the operation's tag, null when none
    std::int64_t DownloadSize = 0;            // "download_size"
    std::optional<std::string> ErrorMessage;  // "error_reason": left out when none
    std::optional<float> Duration;            // "duration" (seconds): left out when unset

    // "connection_type", computed when written: "off", "mobile_network", "wifi" or "undefined".
    static std::string ConnectionType();
    // "ram", computed when written: the device's system memory in megabytes.
    static std::int64_t SystemMemorySize();

    // The JSON text (no indentation).
    std::string ToJson() const;
};

class CKDownloadOperation : public DownloadOperation {
public:
    static constexpr const char* kDefaultEventName = "download_assets";

    CKDownloadOperation(ContentKey key, std::optional<std::string> tag,
                        std::shared_ptr<IOperationProgress> progress);
    CKDownloadOperation(const std::string& key, std::optional<std::string> tag,
                        std::shared_ptr<IOperationProgress> progress);
    CKDownloadOperation(std::vector<std::string> keys, std::optional<std::string> tag, MergeMode mergeMode,
                        std::shared_ptr<IOperationProgress> progress);
    CKDownloadOperation(const AssetReference& reference, std::optional<std::string> tag,
                        std::shared_ptr<IOperationProgress> progress);

    const std::string& EventName() const { return _eventName; }
    void SetEventName(std::string name) { _eventName = std::move(name); }

protected:
    Task<void> OnStartAsync(CancellationToken cancellationToken) override;
    Task<void> OnCompleteAsync(CancellationToken cancellationToken) override;

    // Hands one event to the kit (its text parameter "eventParam" holds the payload).
    virtual void SendEvent(const std::string& name, const std::string& payload);

private:
    std::int64_t _size = 0;
    float _timestamp = 0;
    std::string _eventName = kDefaultEventName;
};

}  // namespace wf::content
