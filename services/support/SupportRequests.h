#pragma once
// The requests of the support service. A SendFeedbackRequest builds one feedback upload: the text parts,
// and a save file sent from a temporary copy beside it ("support-service.<guid>.<file name>") that is
// deleted again whatever the outcome. A GetFeedbackRequest reads one stored feedback back.

#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "services/support/SupportTypes.h"

namespace wf::services {

class SupportService;

class SendFeedbackRequest {
public:
    static constexpr const char* kBoundary = "NyVR810";
    static constexpr const char* kGameSaveFilePart = "GameSaveFile";
    static constexpr const char* kGameSaveFileName = "gamesave.json";
    static constexpr const char* kCopyPrefix = "support-service.";
    static constexpr const char* kCopyFailedMessage = "Failed to make copy of {0}.\n{1}";
    static constexpr const char* kSendFailedMessage = "Failed to send feedback due to exception\n";
    // The upload streams the save in pieces of this size.
    static constexpr std::size_t kStreamBufferSize = 10'000;

    explicit SendFeedbackRequest(SupportService& service);
    ~SendFeedbackRequest();
    SendFeedbackRequest(const SendFeedbackRequest&) = delete;
    SendFeedbackRequest& operator=(const SendFeedbackRequest&) = delete;

    SendFeedbackRequest& SetId(std::string id);
    SendFeedbackRequest& SetIdfa(std::string idfa);
    SendFeedbackRequest& SetNakamaUserId(std::string id);
    SendFeedbackRequest& SetMessage(std::string message);
    SendFeedbackRequest& SetGameSavePath(std::string path);
    // Drops any path. The stream is closed after sending when autoclose is set.
    SendFeedbackRequest& SetGameSaveStream(std::shared_ptr<std::istream> stream, bool autoclose);
    SendFeedbackRequest& SetShowUploadIcon(bool show);

    // Errors (connection, time-out, a status that is not a success, an unreadable answer) fail the task.
    Task<SendFeedbackResponse> SendAsync(CancellationToken token);
    // As SendAsync, but an error is logged and the result is none.
    Task<std::optional<SendFeedbackResponse>> TrySendAsync(CancellationToken token);

    // Closes the stream when marked so and deletes the temporary copy.
    void Dispose();

private:
    SupportService& _service;
    std::string _id;
    std::string _idfa;
    std::string _nakamaUserId;
    std::string _message;
    std::string _gameSavePath;
    std::string _gameSaveCopyPath;
    std::shared_ptr<std::istream> _gameSaveStream;
    bool _gameSaveStreamAutoclose = false;
    bool _showUploadIcon = true;
};

class GetFeedbackRequest {
public:
    GetFeedbackRequest(SupportService& service, std::string id);
    // GET "feedback?id=<id>&appId=<app id>", both escaped as query components.
    Task<GetFeedbackResponse> SendAsync(CancellationToken token);

private:
    SupportService& _service;
    std::string _id;
};

// Answer parsers (member names matched without regard to case); ParseError-like std::runtime_error on
// text that is not a JSON object.
SendFeedbackResponse ParseSendFeedbackResponse(const std::string& text);
GetFeedbackResponse ParseGetFeedbackResponse(const std::string& text);
// The text escaped as a URL query component.
std::string EscapeQueryComponent(const std::string& text);

}  // namespace wf::services
