/*
 * Holds the one service instance and guards access to its HTTP client. Run checks the
 * configuration, keeps what uploads need, builds the client and only then marks the service ready;
 * the request factories, Client() and pruning throw until that has happened. Lookup and pruning
 * also need the staff switch from the configuration. Requests keep a reference to the service and
 * reach the client through it.
 */
#include "services/support/SupportService.h"

#include "app/core/Exceptions.h"

namespace wf::services {
namespace {

std::unique_ptr<SupportService>& Slot() {
    static std::unique_ptr<SupportService> instance;
    return instance;
}

}  // namespace

const char* ToString(SupportPlatform platform) {
    switch (platform) {
        case SupportPlatform::Undefined:
            return "Undefined";
        case SupportPlatform::Standalone:
            return "Standalone";
        case SupportPlatform::GooglePlay:
            return "GooglePlay";
        case SupportPlatform::Apple:
            return "Apple";
        case SupportPlatform::Amazon:
            return "Amazon";
    }
    // Reached only by a value outside the enumerators.
    return "Undefined";
}

const char* ToString(OSFamily family) {
    switch (family) {
        case OSFamily::Undefined:
            return "Undefined";
        case OSFamily::Windows:
            return "Windows";
        case OSFamily::Linux:
            return "Linux";
        case OSFamily::Mac:
            return "Mac";
        case OSFamily::Android:
            return "Android";
        case OSFamily::Ios:
            return "Ios";
    }
    return "Undefined";
}

SupportService& SupportService::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new SupportService());
    return *slot;
}

// Destroys the instance and its client. Requests made earlier hold a reference to it, so they must
// not send after this.
void SupportService::ResetForTests() {
    Slot().reset();
}

void SupportService::Run(const SupportServiceConfig& config) {
    if (_isReady || !config.Enabled) return;
    // These checks come before the first assignment, so a refused configuration leaves the service
    // as it was and a later Run can try again.
    if (config.Endpoint.empty()) throw app::ArgumentNullException("Endpoint");
    if (config.AppId.empty()) throw app::ArgumentNullException("AppId");
    if (config.AppVersion.empty()) throw app::ArgumentNullException("AppVersion");
    if (config.AppToken.empty()) throw app::ArgumentNullException("AppToken");
    _appId = config.AppId;
    _appVersion = config.AppVersion;
    _uploadIcon = config.UploadIcon;
    _platform = GetPlatform();
    _osFamily = GetOSFamily();
    _feedbackAdminEnabled = config.FeedbackAdminEnabled;
    _client = std::make_unique<net::HttpClient>(config.Endpoint);
    _client->SetTimeout(config.Timeout);
    // A default header travels with uploads, lookups and pruning alike, so the requests themselves
    // do not handle the token.
    _client->AddDefaultRequestHeader(kAppTokenHeader, config.AppToken);
    _isReady = true;
}

void SupportService::ThrowIfNotReady() const {
    if (!_isReady) throw app::InvalidOperationException(kNotReadyMessage);
}

void SupportService::ThrowIfAdminDisabled() const {
    if (!_feedbackAdminEnabled) throw app::InvalidOperationException(kAdminDisabledMessage);
}

net::HttpClient& SupportService::Client() {
    ThrowIfNotReady();
    return *_client;
}

std::unique_ptr<SendFeedbackRequest> SupportService::CreateSendFeedbackRequest() {
    ThrowIfNotReady();
    auto request = std::make_unique<SendFeedbackRequest>(*this);
    request->SetShowUploadIcon(true);
    return request;
}

std::unique_ptr<GetFeedbackRequest> SupportService::CreateGetFeedbackRequest(const std::string& id) {
    ThrowIfNotReady();
    ThrowIfAdminDisabled();
    if (id.empty()) throw app::ArgumentNullException("id");
    return std::make_unique<GetFeedbackRequest>(*this, id);
}

namespace {
Task<void> PruneAsync(net::HttpClient& client, CancellationToken token) {
    auto post = client.PostAsync(SupportService::kPruneAddress, nullptr, token);
    net::HttpResponseMessage response = co_await post;
    response.EnsureSuccessStatusCode();
}
}  // namespace

Task<void> SupportService::PruneFeedbacksAsync(CancellationToken token) {
    // This method is not a coroutine, so a refused call throws at once to the caller; a status
    // that is not a success ends up in the task PruneAsync returns.
    ThrowIfNotReady();
    ThrowIfAdminDisabled();
    return PruneAsync(*_client, token);
}

}  // namespace wf::services
