#pragma once
// The game's side of the support service: its configuration from the deployment settings, the support
// page of the publisher kit, and the feedback upload with the save under the id of the support request
// the player opened there.

#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "services/support/SupportTypes.h"

namespace wf::services {

class SupportServiceHelper {
public:
    static constexpr const char* AppId = "com.wren.fall";

    // The endpoint, the application id and token, and whether the staff calls are reachable.
    static void Configure(SupportServiceConfig& config);
    // Starts OpenSupportPageAsync on the global token without waiting; a failure is logged.
    static void OpenSupportPage();
    // Shows the kit's support page; when the player opened a request there, uploads the feedback.
    static Task<void> OpenSupportPageAsync(CancellationToken token);
    // Starts SendFeedbackAsync on the global token without waiting; a failure is logged.
    static void SendFeedback(const std::string& id);
    // Nothing while the designer settings switch support off or the id is empty; otherwise uploads the
    // id, the advertising id and the save (when it is a file), logging a failure.
    static Task<void> SendFeedbackAsync(const std::string& id, CancellationToken token);
    // The save file's absolute path when the save provider is a file provider whose file exists.
    static std::optional<std::string> GetGameSavePath();
};

}  // namespace wf::services
