/*
 * Connects the game to the support service: it fills the configuration from the settings and turns
 * a support request opened in the CorvKit page into a feedback upload. The two void methods start
 * a task on the application's global token and hand it to the exception logger, while the Async
 * ones can be awaited.
 */
#include "services/support/SupportServiceHelper.h"

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/TaskExtensions.h"
#include "platform/corvkit/CorvKit.h"
#include "services/support/SupportService.h"
#include "settings/GameSettings.h"
#include "settings/SupportServiceSettings.h"
#include "storage/save/GameSaveDataSetup.h"

namespace wf::services {

void SupportServiceHelper::Configure(SupportServiceConfig& config) {
    // AppVersion is not set here, and SupportService::Run refuses an empty one, so it must be in
    // the configuration already or be set afterwards.
    config.Endpoint = settings::SupportServiceSettings::Endpoint();
    config.AppId = AppId;
    config.AppToken = settings::SupportServiceSettings::AppToken();
    config.FeedbackAdminEnabled = settings::SupportServiceSettings::FeedbackAdminEnabled();
}

void SupportServiceHelper::OpenSupportPage() {
    app::ApplyTaskExceptionLogger(OpenSupportPageAsync(app::AppCancellationTokenSource::GlobalToken()));
}

Task<void> SupportServiceHelper::OpenSupportPageAsync(CancellationToken token) {
    auto page = platform::CorvKit::OpenSupportPageAsync("");
    std::string id = co_await page;
    // The page call does not take the token, so a cancellation while the page was open is noticed
    // here, before an upload starts.
    token.ThrowIfCancellationRequested();
    if (!id.empty()) {
        auto send = SendFeedbackAsync(id, token);
        co_await send;
    }
}

void SupportServiceHelper::SendFeedback(const std::string& id) {
    app::ApplyTaskExceptionLogger(SendFeedbackAsync(id, app::AppCancellationTokenSource::GlobalToken()));
}

Task<void> SupportServiceHelper::SendFeedbackAsync(const std::string& id, CancellationToken token) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !settings->IsSupportServiceEnabled() || id.empty()) co_return;
    // Throws when the service is not ready, which fails this task; errors of the upload itself are
    // logged by TrySendAsync and do not.
    std::unique_ptr<SendFeedbackRequest> request = SupportService::Instance().CreateSendFeedbackRequest();
    request->SetId(id).SetIdfa(platform::CorvKit::AdvertisingId()).SetShowUploadIcon(true);
    if (std::optional<std::string> path = GetGameSavePath()) request->SetGameSavePath(*path);
    auto send = request->TrySendAsync(token);
    co_await send;
}

std::optional<std::string> SupportServiceHelper::GetGameSavePath() {
    return storage::GameSaveDataSetup::StoredFilePath();
}

}  // namespace wf::services
