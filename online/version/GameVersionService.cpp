/*
 * Fetches the game's version metadata and shows or hides a lock screen depending on whether this
 * build is too old for it. The constructor loads the metadata an earlier run saved, and Run starts
 * a request cycle that repeats until a request succeeds. A readable answer is evaluated, then
 * saved and kept for the next start. When saved metadata exists, start-up waits a limited time for
 * the cycle and then evaluates whatever is held by then. The module at the end ties this to the
 * host: its configure step creates the service, and its run step starts it.
 */
#include "online/version/GameVersionService.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/core/BuildInfo.h"
#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "app/host/TaskExtensions.h"
#include "engine/net/HttpClient.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"

namespace wf::online {

namespace {

// The step in which waits check again for a finished task; a result can go unnoticed for about
// this long.
constexpr int kPollMilliseconds = 100;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Describe(const std::exception_ptr& fault) {
    return Debug::DescribeException(fault);
}

// A member by its name in any letter case; null when absent or null.
const nlohmann::json* Member(const nlohmann::json& object, const std::string& name) {
    const std::string wanted = Lower(name);
    // A null member is passed over rather than ending the search: {"MinVersion": null,
    // "minversion": "1.2"} yields "1.2".
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Lower(it.key()) == wanted && !it.value().is_null()) return &it.value();
    return nullptr;
}

// Absent or null gives no value, but a member of the wrong type or an unreadable version throws,
// so one bad version rejects the whole document.
std::optional<app::VersionNumber> VersionMember(const nlohmann::json& object, const std::string& name) {
    const nlohmann::json* value = Member(object, name);
    if (!value) return std::nullopt;
    if (!value->is_string()) throw ser::ParseError("\"" + name + "\" is not a version text.");
    auto version = app::VersionNumber::TryParse(value->get<std::string>());
    if (!version) throw ser::ParseError("\"" + name + "\" is not a version: " + value->get<std::string>());
    return version;
}

std::optional<std::string> TextMember(const nlohmann::json& object, const std::string& name) {
    const nlohmann::json* value = Member(object, name);
    if (!value) return std::nullopt;
    if (!value->is_string()) throw ser::ParseError("\"" + name + "\" is not a text.");
    return value->get<std::string>();
}

}  // namespace

GameVersionService::GameVersionService(std::shared_ptr<INakamaClient> client,
                                       std::shared_ptr<IGameVersionLockView> view,
                                       std::optional<app::VersionNumber> appVersion,
                                       std::string publisherBaseUrl)
    : _client(std::move(client)),
      _view(std::move(view)),
      _appVersion(appVersion),
      _publisherBaseUrl(std::move(publisherBaseUrl)) {
    // Loaded before Run, because RunInBackgroundAsync decides by it whether there is anything to
    // fall back on.
    _metadata = TryLoadMetadata();
}

// The service must be owned by a shared_ptr, since the subscription and the coroutines take weak
// or shared references to it. When disabled, nothing is requested or subscribed, yet the service
// still counts as ready.
void GameVersionService::Run(bool enabled, CancellationToken token) {
    _enabled = enabled;
    if (enabled) {
        Task<void> startup = RunInBackgroundAsync(std::move(token));
        app::ApplyTaskExceptionLogger(startup);
        _startup = startup;
        if (_view) {
            // A weak reference, so the view's subscription does not keep the service alive; a
            // mission completed after the service is gone does nothing.
            std::weak_ptr<GameVersionService> weak = weak_from_this();
            _view->SubscribeMissionCompleted([weak] {
                if (auto self = weak.lock()) self->OnMissionComplete();
            });
        }
    }
    _ready = true;
}

// Each member is optional: an empty object parses to metadata without ActualVersion, which never
// locks. Text that is not an object throws.
GameVersionService::Metadata GameVersionService::ParseMetadata(const std::string& json) {
    const auto document = ser::ParseJsonText<nlohmann::json>(json);
    if (!document.is_object()) throw ser::ParseError("The game metadata is not an object.");
    Metadata metadata;
    metadata.ActualVersion = VersionMember(document, "ActualVersion");
    metadata.MinVersion = VersionMember(document, "MinVersion");
    metadata.MissionId = TextMember(document, "MissionId");
    metadata.Platforms = TextMember(document, "Platforms");
    return metadata;
}

std::optional<GameVersionService::Metadata> GameVersionService::TryLoadMetadata() const {
    const std::string text = Preferences::GetString(GameMetaDataKey, "");
    if (text.empty()) return std::nullopt;
    try {
        return ParseMetadata(text);
    } catch (...) {
        // Saved text that cannot be parsed is logged and treated as none, so it cannot make the
        // constructor fail.
        Debug::LogError(std::string(kParseFailedMessage) + " " + Describe(std::current_exception()));
        return std::nullopt;
    }
}

void GameVersionService::SaveMetadata(const std::optional<std::string>& json) {
    if (!json || json->empty())
        Preferences::DeleteKey(GameMetaDataKey);
    else
        Preferences::SetString(GameMetaDataKey, *json);
}

Task<void> GameVersionService::RunInBackgroundAsync(CancellationToken token) {
    // Keeps the service alive while the coroutine is suspended, even if its owner lets go.
    auto self = shared_from_this();
    // Read before the cycle starts, because the cycle itself sets _metadata when an answer
    // arrives.
    const bool hadSaved = _metadata.has_value();
    Task<void> cycle = RequestGameMetaDataCycleAsync(token);
    // With nothing saved there is nothing to evaluate early; the cycle handles its own answer.
    if (!hadSaved) co_return;
    // Adds up the requested delays, not measured time, so the real wait can be somewhat longer
    // than the limit.
    for (int waited = 0; !cycle.IsCompleted() && waited < kStartupWaitMilliseconds;
         waited += kPollMilliseconds) {
        auto wait = Delay(kPollMilliseconds, token);
        co_await wait;
    }
    // Uses the new metadata if the cycle has stored it by now, else the saved one. If the cycle
    // has already applied the same lock state, this second evaluation leaves the view alone.
    ProcessGameMetaData(_metadata);
}

Task<void> GameVersionService::RequestGameMetaDataCycleAsync(CancellationToken token) {
    auto self = shared_from_this();
    int delay = kFirstRetryMilliseconds;
    std::optional<std::string> text;
    while (true) {
        auto reachable = app::NetworkUtils::WaitForInternetReachableAsync(token);
        co_await reachable;
        // C++ does not allow co_await inside a catch handler, so the fault is kept here and the
        // pause before the retry happens after the try block.
        std::exception_ptr fault;
        try {
            auto request = RequestGameMetaDataJsonAsync(token);
            text = co_await request;
        } catch (const OperationCanceledException&) {
            // Cancellation ends the cycle; taken as an ordinary fault it would be logged and lead
            // to another attempt.
            throw;
        } catch (...) {
            fault = std::current_exception();
        }
        if (!fault) break;
        Debug::LogError(Describe(fault));
        auto wait = Delay(delay, token);
        co_await wait;
        // The pause doubles after each failure until it reaches the longest one: with a first
        // pause of d, the next are 2d and 4d.
        delay = std::min(delay * 2, kLongestRetryMilliseconds);
    }
    // A successful but empty answer ends the cycle and leaves the lock, the saved text and the
    // held metadata as they were.
    if (!text || text->empty()) {
        Debug::LogWarning(kNoMetadataWarning);
        co_return;
    }
    try {
        // Parsing comes first, so an unreadable answer throws before the lock, the saved text or
        // _metadata changes. The error is logged and the request is not repeated.
        Metadata metadata = ParseMetadata(*text);
        ProcessGameMetaData(metadata);
        SaveMetadata(*text);
        _metadata = metadata;
    } catch (...) {
        Debug::LogError(Describe(std::current_exception()));
    }
}

Task<std::optional<std::string>> GameVersionService::RequestGameMetaDataJsonAsync(CancellationToken token) {
    auto self = shared_from_this();
    // The client's address takes precedence over the base URL. With neither, the exception counts
    // as a failed request, so the cycle tries again after its pause.
    if (!_client && _publisherBaseUrl.empty()) throw std::runtime_error("Service not ready.");
    const std::string url = _client ? _client->GetUrl(kMetaDataPath) : _publisherBaseUrl + kMetaDataPath;
    net::HttpClient http("");
    Task<net::HttpResponseMessage> request = http.GetAsync(url, token);
    while (!request.IsCompleted()) {
        auto wait = Delay(kPollMilliseconds, token);
        co_await wait;
    }
    const net::HttpResponseMessage answer = request.Result();
    // Only a successful answer is the game's metadata: an error page is not, and must neither lift the
    // lock nor replace the last good metadata.
    answer.EnsureSuccessStatusCode();
    // Only the exact body "null" means no metadata here; with surrounding spaces it would go on to
    // ParseMetadata and be rejected as not an object.
    if (answer.Body == "null") co_return std::nullopt;
    co_return answer.Body;
}

bool GameVersionService::ShouldEnableVersionLock(const std::optional<Metadata>& metadata) const {
    if (!metadata || !metadata->ActualVersion || !_appVersion) return false;
    // A result of 1 means the app is older: app 1.2.0 against ActualVersion 1.3.0 gives 1 and the
    // checks go on, while an equal or newer app is not locked.
    if (CompareVersions(*_appVersion, *metadata->ActualVersion) != 1) return false;
    // When MinVersion is given, the app must be older than that too: app 1.2.0 with ActualVersion
    // 1.4.0 and MinVersion 1.2.0 stays unlocked.
    if (metadata->MinVersion && CompareVersions(*_appVersion, *metadata->MinVersion) != 1) return false;
    if (!IsPlatformMatched(metadata->Platforms)) return false;
    if (!metadata->MissionId || metadata->MissionId->empty()) return true;
    // Without a view the mission counts as not completed, so metadata that names a mission does
    // not lock.
    return _view && _view->IsMissionCompleted(*metadata->MissionId);
}

// The sign is the reverse of the usual comparison: 1 when a is older than b, -1 when it is newer.
// The first differing part decides, so 1.9.9 against 2.0.0 gives 1; the revision is not compared.
int GameVersionService::CompareVersions(const app::VersionNumber& a, const app::VersionNumber& b) {
    for (auto [x, y] :
         {std::pair{a.Major, b.Major}, std::pair{a.Minor, b.Minor}, std::pair{a.Build, b.Build}}) {
        if (x < y) return 1;
        if (x > y) return -1;
    }
    return 0;
}

bool GameVersionService::IsPlatformMatched(const std::optional<std::string>& platforms) {
    if (!platforms || platforms->empty()) return true;
    bool anyPiece = false;
    std::string piece;
    // Tests and clears the piece gathered so far. An empty piece is no match and is not counted,
    // so repeated separators such as ", " do no harm.
    auto matches = [&] {
        if (piece.empty()) return false;
        anyPiece = true;
        // Only the piece is lowered, so kPlatform must itself be lower case; the whole name has to
        // match, not a part of it.
        const bool match = Lower(piece) == kPlatform;
        piece.clear();
        return match;
    };
    for (char c : *platforms) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            if (matches()) return true;
        } else {
            piece += c;
        }
    }
    // The last name has no separator after it, so it is tested here.
    if (matches()) return true;
    // A list of separators alone names no platform and matches like an empty one; a list with
    // names but no match does not.
    return !anyPiece;
}

void GameVersionService::ProcessGameMetaData(const std::optional<Metadata>& metadata) {
    const bool lock = ShouldEnableVersionLock(metadata);
    // The view is called only when the state changes, so repeated evaluations do not show or hide
    // the screen again.
    if (lock == _enableVersionLock) return;
    _enableVersionLock = lock;
    if (!_view) return;
    // A lock implies that metadata and its ActualVersion are present, as ShouldEnableVersionLock
    // requires both, so they are dereferenced without a check.
    if (lock)
        _view->ShowVersionLockScreen(metadata->ActualVersion->ToString());
    else
        _view->HideVersionLockScreen();
}

GameVersionServiceModule::GameVersionServiceModule(ConfigAction action,
                                                   std::shared_ptr<IGameVersionLockView> view,
                                                   std::string publisherBaseUrl)
    : _action(std::move(action)), _view(std::move(view)), _publisherBaseUrl(std::move(publisherBaseUrl)) {}

void GameVersionServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The module must be owned by a shared_ptr, or this is null and the actions below would call
    // through it. Their copies of the pointer keep the module alive until they are released.
    std::shared_ptr<GameVersionServiceModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::SyncHostCallable([self](app::IAppHost& host) { self->Configure(host); }),
                            kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::SyncHostCallable([self](app::IAppHost& host) { self->Run(host); }),
                      kRunActionName);
}

void GameVersionServiceModule::Configure(app::IAppHost& host) {
    // Starts from the defaults, so the action needs to set only what differs.
    _config = GameVersionServiceConfig{};
    if (_action) _action(_config);
    if (!_config.Enabled) return;
    // The client the host registered, if the run signs in at all.
    auto client = app::GetService<INakamaClient>(host.ServiceContainer());
    _service = std::make_shared<GameVersionService>(std::move(client), _view, app::BuildInfo::Version(),
                                                    _publisherBaseUrl);
}

// Relies on Configure having run; when the configuration is disabled there is no service and
// nothing starts.
void GameVersionServiceModule::Run(app::IAppHost&) {
    if (_service) _service->Run(_config.Enabled, app::AppCancellationTokenSource::GlobalToken());
}

namespace GameVersionServiceExtensions {
std::shared_ptr<GameVersionServiceModule> AddGameVersionService(app::IAppHostBuilder& builder,
                                                                GameVersionServiceModule::ConfigAction action,
                                                                std::shared_ptr<IGameVersionLockView> view,
                                                                std::string publisherBaseUrl) {
    // Created through make_shared because AttachToAppHostBuilder obtains its shared pointer from
    // weak_from_this.
    auto module = std::make_shared<GameVersionServiceModule>(std::move(action), std::move(view),
                                                             std::move(publisherBaseUrl));
    builder.AddModule(module);
    return module;
}
}  // namespace GameVersionServiceExtensions

}  // namespace wf::online
