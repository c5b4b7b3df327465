#pragma once
// The support and feedback service's deployment settings. The application token is a credential, so it
// is kept in the built-in resource "SupportService" with the endpoint and the switch of the staff calls,
// not in the program, and is never written to the log:
//   {"endpoint": "https://.../", "appToken": "...", "feedbackAdminEnabled": false}
// Read once; a missing resource or member is logged as an error and reads "" (false for the switch).
// The repository ships the endpoint and token empty (the deployment supplies its own), so the support
// service stays off unless they are set.

#include <string>

namespace wf::settings {

class SupportServiceSettings {
public:
    static constexpr const char* ResourceName = "SupportService";

    static const std::string& Endpoint();
    static const std::string& AppToken();
    // The feedback lookup and pruning are authorised by nothing but the shared application token, so
    // any installed copy could read or prune every player's feedback: they are reachable only where this
    // is switched on (support staff builds), off by default.
    static bool FeedbackAdminEnabled();

    // Tests: read the resource again on next use.
    static void ResetForTests();
};

}  // namespace wf::settings
