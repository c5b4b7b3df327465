#pragma once
// The HTTP client of the maker's support service: feedback uploads (multipart, with a copy of the save),
// and for support staff the feedback lookup and pruning. One instance for the process; it becomes ready
// once, in the support module's run action.

#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"
#include "services/support/SupportRequests.h"
#include "services/support/SupportTypes.h"

namespace wf::services {

class SupportService final {
public:
    static constexpr const char* kNotReadyMessage = "Service is not ready.";
    static constexpr const char* kAdminDisabledMessage =
        "Feedback lookup and pruning are not enabled in this build.";
    static constexpr const char* kAppTokenHeader = "app-token";
    static constexpr const char* kFeedbackAddress = "Feedback";
    static constexpr const char* kPruneAddress = "prune";

    static SupportService& Instance();

    // Nothing when already ready or the configuration is disabled. An empty Endpoint, AppId, AppVersion
    // or AppToken (checked in that order) throws ArgumentNullException naming it.
    void Run(const SupportServiceConfig& config);

    bool IsReady() const { return _isReady; }
    const std::string& AppId() const { return _appId; }
    const std::string& AppVersion() const { return _appVersion; }
    SupportPlatform Platform() const { return _platform; }
    OSFamily OSFamilyValue() const { return _osFamily; }
    const std::shared_ptr<IUploadIconView>& UploadIcon() const { return _uploadIcon; }
    static SupportPlatform GetPlatform() { return SupportPlatform::GooglePlay; }
    static OSFamily GetOSFamily() { return OSFamily::Android; }

    // A new upload with the indicator on. InvalidOperationException "Service is not ready." before Run.
    std::unique_ptr<SendFeedbackRequest> CreateSendFeedbackRequest();
    // A new lookup (ArgumentNullException "id" for an empty id). Refused unless the configuration enables
    // the staff calls.
    std::unique_ptr<GetFeedbackRequest> CreateGetFeedbackRequest(const std::string& id);
    // POST "prune"; refused unless the configuration enables the staff calls.
    Task<void> PruneFeedbacksAsync(CancellationToken token);

    net::HttpClient& Client();
    void ThrowIfNotReady() const;

    // Tests: back to the state of a fresh process.
    static void ResetForTests();

private:
    SupportService() = default;
    void ThrowIfAdminDisabled() const;

    bool _isReady = false;
    bool _feedbackAdminEnabled = false;
    std::string _appId;
    std::string _appVersion;
    SupportPlatform _platform = SupportPlatform::Undefined;
    OSFamily _osFamily = OSFamily::Undefined;
    std::shared_ptr<IUploadIconView> _uploadIcon;
    std::unique_ptr<net::HttpClient> _client;
};

}  // namespace wf::services
