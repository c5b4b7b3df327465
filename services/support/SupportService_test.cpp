/*
 * Tests the support service against a real HTTP server on the loopback address. SupportTestServer
 * records what arrives and answers with success or a chosen failure; the fixture resets the
 * process-wide singletons around each test, points the data folder at a temporary directory and
 * ticks the engine until a task completes. The tests cover the parts and their order, uploads
 * without values or save, failed uploads, refused configurations, the staff calls, and the whole
 * path from the app host through the support page to the upload.
 */
#include "services/support/SupportService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/core/Exceptions.h"
#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/content/ContentTestServer.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/support/SupportModule.h"
#include "services/support/SupportServiceHelper.h"
#include "settings/GameSettings.h"
#include "settings/SupportServiceSettings.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::services {
namespace {

// Also searched for in the captured log, so it must be a text that would not turn up there by
// chance.
constexpr const char* kToken = "Tok3nOfThirtyTwoLettersAndDigits";

// One part of a multipart body as the server received it.
struct Part {
    std::string name;
    std::string fileName;
    std::string value;
};

// The support service on 127.0.0.1: it keeps what it was sent and answers as told.
class SupportTestServer {
public:
    // Success sends the JSON, ServerError a status 500, Slow holds the answer past the client's
    // time-out, Cut breaks the connection mid-body, and NotJson sends HTML with a success status.
    enum class Answer { Success, ServerError, Slow, Cut, NotJson };

    SupportTestServer() {
        _server.Post("/api/Feedback", [this](const httplib::Request& request, httplib::Response& response,
                                             const httplib::ContentReader& reader) {
            // The parts in the order they arrive, as the multipart reader hands them over.
            std::vector<Part> parts;
            bool read = reader(
                [&](const httplib::MultipartFormData& file) {
                    // Called at the head of a part; the content callback below then delivers its
                    // bytes, possibly in several chunks, which is why it appends to the last
                    // entry.
                    parts.push_back({file.name, file.filename, ""});
                    return true;
                },
                [&](const char* data, size_t length) {
                    if (parts.empty()) return false;
                    parts.back().value.append(data, length);
                    return true;
                });
            // The answer is copied under the lock and Reply is called after it is released,
            // because the Slow answer locks _mutex itself and a std::mutex cannot be locked twice
            // by one thread.
            Answer answer;
            {
                std::lock_guard lock(_mutex);
                ++_uploads;
                _token = request.get_header_value("app-token");
                _contentType = request.get_header_value("Content-Type");
                _parts = read ? parts : std::vector<Part>{};
                answer = _answer;
            }
            // The odd casing of the names proves that the parser ignores case.
            Reply(answer, R"({"id": "fb-7", "TIMESTAMP": 1700000000})", response);
        });
        _server.Get("/api/feedback", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                // The server hands back decoded values, so an id with & in it arrives whole only
                // if the client escaped it.
                _query = request.get_param_value("id") + "|" + request.get_param_value("appId");
                _token = request.get_header_value("app-token");
            }
            // Mixed casing again, and the device's Model, OSFamily and OS are left out, which the
            // parser accepts as empty strings.
            Reply(Answer::Success, R"({"Id": "a b", "Timestamp": 5, "App": {"Id": "com.wren.fall",
                "version": "1.2", "WrenEngineVersion": "1.0.0"}, "device": {"Platform": "GooglePlay"},
                "uids": {"Idfa": "ad"}, "message": "hi", "GameSaveFileUri": "https://files/1"})",
                  response);
        });
        _server.Post("/api/prune", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            ++_prunes;
            _token = request.get_header_value("app-token");
            response.status = 204;
        });
        // The system picks a free port, so parallel runs do not collide, and binding before the
        // thread starts means _port is known at once.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A request sent before the server listens would fail; the five seconds keep a server that
        // does not start from holding this loop forever.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    ~SupportTestServer() {
        {
            // Handlers held by the Slow answer are let go first; otherwise shutting down could
            // wait for their 10 s limit. The thread is joined last, before the members it uses are
            // destroyed.
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }

    // The closing slash lets the client append its relative addresses: "Feedback" becomes
    // /api/Feedback.
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api/"; }
    // The setter and the getters below lock because the handlers run on the server's own threads.
    void SetAnswer(Answer answer) {
        std::lock_guard lock(_mutex);
        _answer = answer;
    }
    int Uploads() {
        std::lock_guard lock(_mutex);
        return _uploads;
    }
    int Prunes() {
        std::lock_guard lock(_mutex);
        return _prunes;
    }
    std::string Token() {
        std::lock_guard lock(_mutex);
        return _token;
    }
    std::string ContentType() {
        std::lock_guard lock(_mutex);
        return _contentType;
    }
    std::string Query() {
        std::lock_guard lock(_mutex);
        return _query;
    }
    // The parts of the last upload, in the order sent; empty when the body could not be read as
    // multipart form data.
    std::vector<Part> Parts() {
        std::lock_guard lock(_mutex);
        return _parts;
    }

private:
    void Reply(Answer answer, const std::string& json, httplib::Response& response) {
        switch (answer) {
            case Answer::Success:
                response.set_content(json, "application/json");
                return;
            case Answer::ServerError:
                response.status = 500;
                response.set_content("broken", "text/plain");
                return;
            case Answer::NotJson:
                response.set_content("<html>", "text/html");
                return;
            case Answer::Slow: {
                // Held until the test ends; the client's short time-out gives up first.
                std::unique_lock lock(_mutex);
                // The predicate covers a release that came before the wait began and ignores
                // spurious wake-ups.
                _release.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
                response.set_content(json, "application/json");
                return;
            }
            case Answer::Cut: {
                // The provider runs after Reply has returned, when the json reference may no
                // longer be valid, so it owns a copy through the shared pointer.
                auto text = std::make_shared<std::string>(json);
                // The full length is announced, but only 5 bytes are written at offset 0; the next
                // call sees offset 5 and returns false, so the client receives less than it was
                // promised.
                response.set_content_provider(text->size(), "application/json",
                                              [text](size_t offset, size_t, httplib::DataSink& sink) {
                                                  if (offset > 0) return false;  // drop the connection
                                                  sink.write(text->data(), 5);
                                                  return true;
                                              });
                return;
            }
        }
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    Answer _answer = Answer::Success;
    int _uploads = 0;
    int _prunes = 0;
    std::string _token;
    std::string _contentType;
    std::vector<Part> _parts;
    std::string _query;
};

class SupportServiceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetAll();
        // The save and its temporary copy land under this path, where Copies() looks.
        Application::SetPersistentDataPath(_dir.Path());
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        ResetAll();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // SupportService::Run does nothing on a ready instance, so without the reset a test would keep
    // talking to the previous test's server and port.
    static void ResetAll() {
        SupportService::ResetForTests();
        settings::SupportServiceSettings::ResetForTests();
        platform::CorvKit::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        storage::StorageService::ResetForTests();
        app::AppHost::ResetForTests();
    }

    SupportServiceConfig Config(bool admin = false) {
        SupportServiceConfig config;
        config.Endpoint = _server.Endpoint();
        config.AppId = "com.wren.fall";
        config.AppVersion = "1.2";
        config.AppToken = kToken;
        // Short, so the Slow case ends quickly; the failure test expects this number in the log
        // text.
        config.Timeout = std::chrono::milliseconds(300);
        config.FeedbackAdminEnabled = admin;
        return config;
    }
    // The game's save as a file in the data folder.
    std::filesystem::path WriteSave(const std::string& content) {
        std::filesystem::path path = storage::testing::RegisterGameSaveProvider();
        wf::testing::WriteFile(path, content);
        return path;
    }
    // Files in the save's folder whose name is that of a temporary copy.
    std::vector<std::string> Copies() {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (name.rfind(SendFeedbackRequest::kCopyPrefix, 0) == 0) found.push_back(name);
        }
        return found;
    }
    template <class T>
    bool Wait(const Task<T>& task) {
        return wf::testing::TickUntil([&] { return task.IsCompleted(); });
    }

    wf::testing::TempDir _dir;
    SupportTestServer _server;
};

std::vector<std::string> Names(const std::vector<Part>& parts) {
    std::vector<std::string> names;
    for (const Part& part : parts) names.push_back(part.name);
    return names;
}

TEST_F(SupportServiceTest, AnUploadSendsThePartsInOrderWithTheTokenAndTheSavesCopy) {
    std::filesystem::path save = WriteSave(R"({"saved": "state"})");
    SupportService::Instance().Run(Config());
    auto request = SupportService::Instance().CreateSendFeedbackRequest();
    request->SetId("req-1").SetMessage("stuck").SetIdfa("ad-id").SetNakamaUserId("user-9");
    request->SetGameSavePath(save.string());
    auto send = request->SendAsync({});
    ASSERT_TRUE(Wait(send));
    ASSERT_TRUE(send.IsCompletedSuccessfully()) << wf::testing::ErrorMessage(send.Exception());
    EXPECT_EQ(send.Result().Id, "fb-7");
    EXPECT_EQ(send.Result().Timestamp, 1700000000);

    EXPECT_EQ(_server.Token(), kToken);
    EXPECT_EQ(_server.ContentType(), "multipart/form-data; boundary=NyVR810");
    std::vector<Part> parts = _server.Parts();
    EXPECT_EQ(Names(parts),
              (std::vector<std::string>{"Id", "Message", "App.Id", "App.Version", "App.WrenEngineVersion",
                                        "Device.Platform", "Device.Model", "Device.OSFamily", "Device.OS",
                                        "uids.Idfa", "uids.NakamaUserId", "GameSaveFile"}));
    // Fatal on purpose: the indexes up to 11 below would read past the end of a shorter list.
    ASSERT_EQ(parts.size(), 12u);
    EXPECT_EQ(parts[0].value, "req-1");
    EXPECT_EQ(parts[2].value, "com.wren.fall");
    EXPECT_EQ(parts[5].value, "GooglePlay");
    EXPECT_EQ(parts[7].value, "Android");
    EXPECT_EQ(parts[11].fileName, "gamesave.json");
    EXPECT_EQ(parts[11].value, R"({"saved": "state"})");
    EXPECT_TRUE(Copies().empty());
    // Only the copy may be deleted; the original save has to survive.
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(SupportServiceTest, EmptyValuesAndAMissingSaveLeaveTheirPartsOut) {
    SupportService::Instance().Run(Config());
    auto request = SupportService::Instance().CreateSendFeedbackRequest();
    // The path names no file, so copy_file reports an error, which is logged, and the upload goes
    // on with its seven fixed parts.
    request->SetGameSavePath((_dir.Path() / "missing.json").string());
    LogCapture log;
    auto send = request->SendAsync({});
    ASSERT_TRUE(Wait(send));
    ASSERT_TRUE(send.IsCompletedSuccessfully()) << wf::testing::ErrorMessage(send.Exception());
    EXPECT_TRUE(log.Contains("Failed to make copy of"));
    EXPECT_EQ(Names(_server.Parts()),
              (std::vector<std::string>{"App.Id", "App.Version", "App.WrenEngineVersion", "Device.Platform",
                                        "Device.Model", "Device.OSFamily", "Device.OS"}));
}

TEST_F(SupportServiceTest, EveryFailedUploadIsLoggedAndLeavesNoCopyBehind) {
    // Five times kStreamBufferSize, so the save does not fit in one piece.
    std::filesystem::path save = WriteSave(std::string(50'000, 'x'));
    SupportService::Instance().Run(Config());
    struct Case {
        SupportTestServer::Answer answer;
        const char* logged;
    };
    // Each row pairs a failure with text its log entry must hold. NotJson comes with a success
    // status, so there the parser is what fails, and the row checks just the common prefix.
    const Case cases[] = {
        {SupportTestServer::Answer::ServerError, "Response status code does not indicate success: 500."},
        {SupportTestServer::Answer::Slow, "no whole answer within 300 ms"},
        {SupportTestServer::Answer::Cut, "failed"},
        {SupportTestServer::Answer::NotJson, "Failed to send feedback due to exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        _server.SetAnswer(c.answer);
        auto request = SupportService::Instance().CreateSendFeedbackRequest();
        request->SetId("req").SetGameSavePath(save.string());
        LogCapture log;
        auto send = request->TrySendAsync({});
        ASSERT_TRUE(Wait(send));
        // TrySendAsync itself succeeds; the failure shows in the missing value and the log.
        ASSERT_TRUE(send.IsCompletedSuccessfully()) << wf::testing::ErrorMessage(send.Exception());
        EXPECT_FALSE(send.Result().has_value());
        EXPECT_TRUE(log.Contains("Failed to send feedback due to exception\n"));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(log.Contains(kToken));
        // The request is still alive here, so the copy was removed by SendAsync and not by the
        // destructor.
        EXPECT_TRUE(Copies().empty());
    }
    // The whole save went in each upload that reached the server.
    EXPECT_EQ(_server.Parts().back().value.size(), 50'000u);
}

TEST_F(SupportServiceTest, RunChecksItsConfigurationAndADisabledOneLeavesTheServiceNotReady) {
    // Each row empties one field and leaves the rest valid, so the exception has just one field to
    // name.
    const std::pair<void (*)(SupportServiceConfig&), const char*> missing[] = {
        {[](SupportServiceConfig& c) { c.Endpoint.clear(); }, "Endpoint"},
        {[](SupportServiceConfig& c) { c.AppId.clear(); }, "AppId"},
        {[](SupportServiceConfig& c) { c.AppVersion.clear(); }, "AppVersion"},
        {[](SupportServiceConfig& c) { c.AppToken.clear(); }, "AppToken"},
    };
    for (auto& [clear, name] : missing) {
        SupportServiceConfig config = Config();
        clear(config);
        try {
            SupportService::Instance().Run(config);
            ADD_FAILURE() << name;
        } catch (const app::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
        // The same instance takes all four rows, so a refused Run must leave it not ready for the
        // next.
        EXPECT_FALSE(SupportService::Instance().IsReady());
    }
    SupportServiceConfig disabled = Config();
    // Disabled is not an error: Run returns without throwing, although the other fields are valid.
    disabled.Enabled = false;
    SupportService::Instance().Run(disabled);
    EXPECT_FALSE(SupportService::Instance().IsReady());
    try {
        SupportService::Instance().CreateSendFeedbackRequest();
        ADD_FAILURE();
    } catch (const app::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Service is not ready.");
    }
}

TEST_F(SupportServiceTest, LookupAndPruningAreReachableOnlyWhereTheSettingsEnableThem) {
    SupportService::Instance().Run(Config(false));
    EXPECT_THROW(SupportService::Instance().CreateGetFeedbackRequest("a b"), app::InvalidOperationException);
    // The throw comes from the call and not from a task, so nothing has to be awaited, and the
    // count shows that no post went out.
    EXPECT_THROW((void)SupportService::Instance().PruneFeedbacksAsync({}), app::InvalidOperationException);
    EXPECT_EQ(_server.Prunes(), 0);
    EXPECT_FALSE(settings::SupportServiceSettings::FeedbackAdminEnabled()) << "off in the shipped settings";

    // A ready service ignores a second Run, so the staff switch can change only on a fresh
    // instance.
    SupportService::ResetForTests();
    SupportService::Instance().Run(Config(true));
    EXPECT_THROW(SupportService::Instance().CreateGetFeedbackRequest(""), app::ArgumentNullException);
    // Space and ampersand go out as a%20b%26c, and the server's decoded query below must give the
    // id back unchanged.
    auto get = SupportService::Instance().CreateGetFeedbackRequest("a b&c")->SendAsync({});
    ASSERT_TRUE(Wait(get));
    ASSERT_TRUE(get.IsCompletedSuccessfully());
    EXPECT_EQ(_server.Query(), "a b&c|com.wren.fall");
    const GetFeedbackResponse& feedback = get.Result();
    EXPECT_EQ(feedback.Id, "a b");
    EXPECT_EQ(feedback.app.Version, "1.2");
    EXPECT_EQ(feedback.app.EngineVersion, "1.0.0");
    EXPECT_EQ(feedback.device.Platform, "GooglePlay");
    EXPECT_EQ(feedback.uids.Idfa, "ad");
    EXPECT_EQ(feedback.Message, "hi");
    EXPECT_EQ(feedback.GameSaveFileUri, "https://files/1");
    auto prune = SupportService::Instance().PruneFeedbacksAsync({});
    ASSERT_TRUE(Wait(prune));
    EXPECT_TRUE(prune.IsCompletedSuccessfully());
    EXPECT_EQ(_server.Prunes(), 1);
    EXPECT_EQ(_server.Token(), kToken);
}

TEST_F(SupportServiceTest, TheSupportPageUploadsOnlyWithTheFlagOnAndARequestOpened) {
    // Registers the save provider too, so the helper finds a file to attach.
    WriteSave("{}");
    auto builder = app::AppHost::CreateDefault();
    // This overload takes no configuration, so the callback starts from a default one. It runs
    // within the host's run action and captures this, so the fixture must outlive the run.
    SupportModuleExtensions::AddSupportService(*builder, [this](SupportServiceConfig& config) {
        SupportServiceHelper::Configure(config);
        // The repository ships no deployment token or endpoint; the settings' (empty) values are what
        // the helper hands over, and the test supplies its own.
        EXPECT_EQ(config.AppToken, settings::SupportServiceSettings::AppToken());
        EXPECT_EQ(config.Endpoint, settings::SupportServiceSettings::Endpoint());
        EXPECT_EQ(config.AppId, "com.wren.fall");
        config.AppToken = kToken;
        config.Endpoint = _server.Endpoint();
        // Configure leaves the version alone, and Run would throw on an empty one.
        config.AppVersion = "1.2";
    });
    auto host = builder->Build();
    auto run = host->RunAsync({});
    Frames(2);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    ASSERT_TRUE(SupportService::Instance().IsReady());

    auto* settings = settings::GameSettings::Instance();
    ASSERT_TRUE(settings);
    struct Case {
        bool supportEnabled;
        const char* requestId;
        int uploads;
    };
    // With the switch off an opened request uploads nothing, with it on an empty id uploads
    // nothing, and both together give one upload.
    const Case cases[] = {{false, "req-1", 0}, {true, "", 0}, {true, "req-2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestId);
        // The switch is flipped through the remote configuration, with
        // {"_isSupportServiceEnabled": true} or false.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, std::string(R"({"_isSupportServiceEnabled": )") +
                                                                 (c.supportEnabled ? "true" : "false") + "}");
        platform::CorvKit::Simulation().supportRequestId = c.requestId;
        platform::CorvKit::Simulation().advertisingId = "ad-1";
        // The server's counter runs on across the rows, so the difference is compared.
        int before = _server.Uploads();
        auto open = SupportServiceHelper::OpenSupportPageAsync({});
        ASSERT_TRUE(Wait(open));
        EXPECT_TRUE(open.IsCompletedSuccessfully());
        EXPECT_EQ(_server.Uploads() - before, c.uploads);
    }
    std::vector<Part> parts = _server.Parts();
    ASSERT_FALSE(parts.empty());
    // The first two rows sent nothing, so the last upload is that of the third; its final part
    // shows the save was attached.
    EXPECT_EQ(parts.front().value, "req-2");
    EXPECT_EQ(parts.back().name, "GameSaveFile");
    EXPECT_EQ(_server.Token(), kToken);
}

}  // namespace
}  // namespace wf::services
