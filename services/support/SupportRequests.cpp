/*
 * Builds and sends the support service's HTTP requests and turns its JSON answers into response
 * structs. A feedback upload gathers values through chained setters; SendAsync then writes them as
 * multipart parts, copies the save beside the original, posts the body, and cleans up before it
 * reports success or failure. A lookup escapes its id into a query string and parses the stored
 * feedback. Both go through the client owned by SupportService, so that service must be ready
 * before a request is sent. The parsers tolerate missing members but refuse an answer that is not
 * an object.
 */
#include "services/support/SupportRequests.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/core/Logging.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/net/HttpClient.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/SystemInfo.h"
#include "services/support/SupportService.h"

namespace wf::services {
namespace {

// The member whose name matches without regard to case, or null.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    // Anything but an object, such as a JSON null, has no members here, so callers fall back to
    // their defaults. The pointer returned points into object and lives no longer than it.
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        // The sizes must agree first: this form of std::equal reads as many characters from name
        // as key has. The lambda takes unsigned char because std::tolower is undefined for
        // negative values.
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return &it.value();
    }
    return nullptr;
}

std::string Text(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* value = Member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::int64_t Integer(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json* value = Member(object, name);
    // An integer beyond a long's range is refused (TypeError), not wrapped.
    return value && value->is_number_integer() ? ser::JsonNumber<std::int64_t>(*value, name) : 0;
}

// Valid JSON is not enough: [] or 5 parses but throws here, so the parsers can look up members
// without checking again.
nlohmann::json Parse(const std::string& text) {
    nlohmann::json document = ser::ParseJsonText<nlohmann::json>(text);
    if (!document.is_object()) throw std::runtime_error("The support service's answer is not a JSON object.");
    return document;
}

// Names both the multipart part and the answer's member: an engine called WrenEngine gives
// WrenEngineVersion, sent as App.WrenEngineVersion.
std::string EngineVersionPart() {
    return SystemInfo::EngineName() + "Version";
}

}  // namespace

SendFeedbackResponse ParseSendFeedbackResponse(const std::string& text) {
    nlohmann::json document = Parse(text);
    return {Text(document, "Id"), Integer(document, "Timestamp")};
}

GetFeedbackResponse ParseGetFeedbackResponse(const std::string& text) {
    nlohmann::json document = Parse(text);
    GetFeedbackResponse response;
    response.Id = Text(document, "Id");
    response.Timestamp = Integer(document, "Timestamp");
    if (const nlohmann::json* app = Member(document, "app")) {
        // The braces fill the struct by position, so the order here must follow the order of its
        // fields. A group that is present but not an object yields empty strings.
        response.app = {Text(*app, "Id"), Text(*app, "Version"), Text(*app, EngineVersionPart())};
    }
    if (const nlohmann::json* device = Member(document, "device")) {
        response.device = {Text(*device, "Platform"), Text(*device, "Model"), Text(*device, "OSFamily"),
                           Text(*device, "OS")};
    }
    if (const nlohmann::json* uids = Member(document, "uids")) {
        response.uids = {Text(*uids, "Idfa"), Text(*uids, "NakamaUserId")};
    }
    response.Message = Text(document, "Message");
    response.GameSaveFileUri = Text(document, "GameSaveFileUri");
    return response;
}

std::string EscapeQueryComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a multi-byte character becomes several escapes. The space (0x20) and
    // ampersand (0x26) in "a b&c" give "a%20b%26c". c is unsigned so that c >> 4 stays within 0 to
    // 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// ---- SendFeedbackRequest ----

SendFeedbackRequest::SendFeedbackRequest(SupportService& service) : _service(service) {}

SendFeedbackRequest::~SendFeedbackRequest() {
    Dispose();
}

SendFeedbackRequest& SendFeedbackRequest::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}
SendFeedbackRequest& SendFeedbackRequest::SetIdfa(std::string idfa) {
    _idfa = std::move(idfa);
    return *this;
}
SendFeedbackRequest& SendFeedbackRequest::SetNakamaUserId(std::string id) {
    _nakamaUserId = std::move(id);
    return *this;
}
SendFeedbackRequest& SendFeedbackRequest::SetMessage(std::string message) {
    _message = std::move(message);
    return *this;
}
// Leaves a stream that was set earlier in place, and SendAsync then prefers that stream to the
// path.
SendFeedbackRequest& SendFeedbackRequest::SetGameSavePath(std::string path) {
    _gameSavePath = std::move(path);
    return *this;
}
SendFeedbackRequest& SendFeedbackRequest::SetGameSaveStream(std::shared_ptr<std::istream> stream,
                                                            bool autoclose) {
    _gameSavePath.clear();
    _gameSaveStream = std::move(stream);
    _gameSaveStreamAutoclose = autoclose;
    return *this;
}
SendFeedbackRequest& SendFeedbackRequest::SetShowUploadIcon(bool show) {
    _showUploadIcon = show;
    return *this;
}

void SendFeedbackRequest::Dispose() {
    if (_gameSaveStream && _gameSaveStreamAutoclose) {
        // The file is closed explicitly because another owner may still hold the pointer, and some
        // platforms refuse to delete an open file. Other stream types are merely released.
        if (auto* file = dynamic_cast<std::ifstream*>(_gameSaveStream.get())) file->close();
        _gameSaveStream.reset();
    }
    if (!_gameSaveCopyPath.empty()) {
        Files::Delete(_gameSaveCopyPath);
        _gameSaveCopyPath.clear();
    }
}

Task<SendFeedbackResponse> SendFeedbackRequest::SendAsync(CancellationToken token) {
    _service.ThrowIfNotReady();
    auto body = std::make_shared<net::MultipartFormDataContent>(kBoundary, "multipart/form-data");
    if (!_id.empty()) body->AddText("Id", _id);
    if (!_message.empty()) body->AddText("Message", _message);
    body->AddText("App.Id", _service.AppId());
    body->AddText("App.Version", _service.AppVersion());
    body->AddText("App." + EngineVersionPart(), SystemInfo::EngineVersion());
    body->AddText("Device.Platform", ToString(_service.Platform()));
    body->AddText("Device.Model", SystemInfo::DeviceModel());
    body->AddText("Device.OSFamily", ToString(_service.OSFamilyValue()));
    body->AddText("Device.OS", SystemInfo::OperatingSystem());
    if (!_idfa.empty()) body->AddText("uids.Idfa", _idfa);
    if (!_nakamaUserId.empty()) body->AddText("uids.NakamaUserId", _nakamaUserId);

    // A stream that is already set wins over a path. When the copy fails the error is logged and
    // the feedback goes out without the save.
    if (!_gameSaveStream && !_gameSavePath.empty()) {
        // The upload reads a copy, so that a save written meanwhile cannot tear the file it sends.
        std::filesystem::path original(_gameSavePath);
        std::filesystem::path copy =
            original.parent_path() /
            (std::string(kCopyPrefix) + Guid::NewGuid().ToString("D") + "." + original.filename().string());
        std::error_code error;
        std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing, error);
        if (!error) {
            // Recorded before the copy is opened, so Dispose deletes it even if opening fails.
            _gameSaveCopyPath = copy.string();
            auto stream = std::make_shared<std::ifstream>(copy, std::ios::binary);
            if (stream->is_open()) {
                _gameSaveStream = stream;
                _gameSaveStreamAutoclose = true;
            } else {
                Debug::LogError(Format(kCopyFailedMessage, _gameSavePath, "the copy cannot be opened"));
            }
        } else {
            Debug::LogError(Format(kCopyFailedMessage, _gameSavePath, error.message()));
        }
    }
    if (_gameSaveStream) body->AddStream(kGameSaveFilePart, kGameSaveFileName, _gameSaveStream);

    std::shared_ptr<IUploadIconView> icon = _showUploadIcon ? _service.UploadIcon() : nullptr;
    if (icon) icon->Show();
    // The error is held back so that hiding the icon, closing the stream and deleting the copy
    // happen on both outcomes.
    std::exception_ptr failure;
    SendFeedbackResponse result;
    try {
        auto post = _service.Client().PostAsync(SupportService::kFeedbackAddress, body, token);
        net::HttpResponseMessage response = co_await post;
        response.EnsureSuccessStatusCode();
        result = ParseSendFeedbackResponse(response.Body);
    } catch (...) {
        failure = std::current_exception();
    }
    if (icon) icon->Hide();
    // The body shares the stream, so it is let go first; Dispose then closes the file and removes
    // the copy before the caller sees a result.
    body.reset();
    Dispose();
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

// Catches whatever SendAsync fails with, including a service that is not ready, so the awaiting
// caller gets an empty optional instead of an exception.
Task<std::optional<SendFeedbackResponse>> SendFeedbackRequest::TrySendAsync(CancellationToken token) {
    std::exception_ptr failure;
    std::optional<SendFeedbackResponse> result;
    try {
        auto send = SendAsync(token);
        result = co_await send;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Debug::LogError(std::string(kSendFailedMessage) + app::ExceptionText(failure));
    co_return result;
}

// ---- GetFeedbackRequest ----

GetFeedbackRequest::GetFeedbackRequest(SupportService& service, std::string id)
    : _service(service), _id(std::move(id)) {}

Task<GetFeedbackResponse> GetFeedbackRequest::SendAsync(CancellationToken token) {
    auto get = _service.Client().GetAsync(
        "feedback?id=" + EscapeQueryComponent(_id) + "&appId=" + EscapeQueryComponent(_service.AppId()),
        token);
    net::HttpResponseMessage response = co_await get;
    response.EnsureSuccessStatusCode();
    co_return ParseGetFeedbackResponse(response.Body);
}

}  // namespace wf::services
