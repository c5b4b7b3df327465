#pragma once
// The records of the support and feedback service: its configuration, the platform facts it sends and
// the answers it gives.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wf::services {

enum class SupportPlatform { Undefined = 0, Standalone = 1, GooglePlay = 2, Apple = 3, Amazon = 4 };
enum class OSFamily { Undefined = 0, Windows = 1, Linux = 2, Mac = 3, Android = 4, Ios = 5 };
// The member names; they travel as such.
const char* ToString(SupportPlatform platform);
const char* ToString(OSFamily family);

// The indicator a request may show while it uploads.
class IUploadIconView {
public:
    virtual ~IUploadIconView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

struct SupportServiceConfig {
    // A disabled configuration leaves the service not ready.
    bool Enabled = true;
    // Base address of the support service, ending in "/".
    std::string Endpoint;
    std::string AppId;
    std::string AppVersion;
    // Sent in the "app-token" header of every request.
    std::string AppToken;
    std::shared_ptr<IUploadIconView> UploadIcon;
    // How long a request may take.
    std::chrono::milliseconds Timeout = std::chrono::minutes(20);
    // Whether the feedback lookup and pruning may be called (support staff builds only).
    bool FeedbackAdminEnabled = false;
};

struct SendFeedbackResponse {
    std::string Id;
    std::int64_t Timestamp = 0;
};

struct ApplicationModel {
    std::string Id;
    std::string Version;
    // Under the member named after the engine with "Version" ("<EngineName>Version").
    std::string EngineVersion;
};

struct DeviceModel {
    std::string Platform;
    std::string Model;
    std::string OSFamily;
    std::string OS;
};

struct UserIdentifiersModel {
    std::string Idfa;
    std::string NakamaUserId;
};

struct GetFeedbackResponse {
    std::string Id;
    std::int64_t Timestamp = 0;
    ApplicationModel app;
    DeviceModel device;
    UserIdentifiersModel uids;
    std::string Message;
    std::string GameSaveFileUri;
};

}  // namespace wf::services
