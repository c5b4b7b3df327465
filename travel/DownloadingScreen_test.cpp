// The downloading screen's progress sink: the percent it shows, the view it switches to on each status
// (with the offline reason's key, another failure's own message, or "Undefined error."), a status that
// keeps the view restarting nothing, and reports after disposal changing nothing on screen; the screen
// itself over a content service whose downloads the test finishes: closing by itself once the content has
// come, closed early answering no and deaf to a late completion, refusing a screen without a key.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/ServiceFluentDescriptor.h"
#include "content/service/AddressableService.h"
#include "content/service/CommonAddressableService.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "travel/TravelScreens.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {
namespace {

using Wrapper = DownloadingScreen::OperationProgressWrapper;
using content::OperationStatus;

// The values sit just below whole percents: 0.257 is 25.7 and gives 25%, and 0.999 must stay at
// 99%, so that 100% is not shown before the content is complete.
TEST(DownloadingProgressTest, ThePercentIsTheProgressRoundedDown) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0, "0%"}, Case{0.257f, "25%"}, Case{0.999f, "99%"}, Case{1, "100%"}})
        EXPECT_EQ(Wrapper::PercentText(c.progress), c.text) << c.progress;
}

// Drives the progress sink alone, over bare components and without a screen or a download, so each
// report's effect can be read straight after the call.
class DownloadingSinkTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto group = [](const char* name) { return GameObject::Create(name)->AddComponent<CanvasGroup>(); };
        _downloading = group("Downloading");
        _error = group("Error");
        _bar = GameObject::Create("Bar")->AddComponent<Image>();
        _percent = GameObject::Create("Percent")->AddComponent<Text>();
        // The error object carries a Text beside its LocalizedTextModule, and the tests read the
        // message back through the module.
        auto* errorObject = GameObject::Create("ErrorText");
        errorObject->AddComponent<Text>();
        _errorText = errorObject->AddComponent<services::LocalizedTextModule>();
        _sink = std::make_unique<Wrapper>(_downloading, _error, _bar, _percent, _errorText);
        // Puts the views into the downloading state, mode 0, without a fade, so a tween seen later
        // was started by the test itself.
        _sink->SwitchTo(0, false);
    }
    void TearDown() override {
        // Reachability is a global of the engine and one test sets it to offline, so it is put
        // back for whichever test runs next.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The sink holds pointers to the components, so it goes before the engine that owns them
        // is torn down.
        _sink.reset();
        EngineTest::TearDown();
    }
    // The exception is handed over before the status because the Failed status is what brings the
    // error view up, and the message must be there by then.
    void Fail(std::exception_ptr exception) {
        _sink->SetException(std::move(exception));
        _sink->SetStatus(OperationStatus::Failed);
    }

    CanvasGroup* _downloading = nullptr;
    CanvasGroup* _error = nullptr;
    Image* _bar = nullptr;
    Text* _percent = nullptr;
    services::LocalizedTextModule* _errorText = nullptr;
    std::unique_ptr<Wrapper> _sink;
};

TEST_F(DownloadingSinkTest, ProgressFillsTheBarAndTheStatusSwitchesTheViews) {
    _sink->SetProgress(0.257f);
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.257f);
    EXPECT_EQ(_percent->GetText(), "25%");
    EXPECT_EQ(_sink->Mode(), 0);
    EXPECT_FLOAT_EQ(_downloading->Alpha(), 1);
    // Running belongs to mode 0, which is already shown, so this status must not start the fade
    // again.
    _sink->SetStatus(OperationStatus::Running);
    EXPECT_FALSE(Tweening::IsTweening(_downloading)) << "the same view restarts no fade";

    // Set to online explicitly, since the failure's own message is shown only when the device is
    // not offline.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Fail(std::make_exception_ptr(std::runtime_error("Remote bundle is broken")));
    EXPECT_EQ(_sink->Mode(), 1);
    EXPECT_TRUE(_error->GetGameObject().ActiveSelf());
    EXPECT_FALSE(_downloading->GetGameObject().ActiveSelf());
    EXPECT_EQ(_errorText->GetText(), "Remote bundle is broken");
    EXPECT_TRUE(Tweening::IsTweening(_error)) << "the error view fades in";
    // The view is already mode 1 here, so this checks that a second failure replaces the text even
    // though no view is switched. A null exception has no message and falls back to the fixed one.
    Fail(nullptr);
    EXPECT_EQ(_errorText->GetText(), "Undefined error.");

    // Being offline outweighs the exception: \"whatever\" must not appear, and the text comes from
    // a localization key instead.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Fail(std::make_exception_ptr(std::runtime_error("whatever")));
    EXPECT_EQ(_errorText->Key(), "no_internet_connection");
    EXPECT_EQ(_errorText->GetText(), "Internet connection required.") << "the text while localization is off";

    _sink->SetStatus(OperationStatus::Running);
    EXPECT_EQ(_sink->Mode(), 0) << "the next attempt shows the progress again";
    EXPECT_TRUE(_downloading->GetGameObject().ActiveSelf());
}

TEST_F(DownloadingSinkTest, ReportsAfterDisposalChangeNothingOnScreen) {
    _sink->SetProgress(0.5f);
    _sink->Dispose();
    _sink->SetProgress(0.9f);
    Fail(nullptr);
    EXPECT_EQ(_percent->GetText(), "50%");
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.5f);
    EXPECT_FALSE(_error->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(_sink->Progress(), 0.9f) << "the values are still kept";
}

// A content service whose downloads wait until the test ends them.
class HeldDownloads final : public content::CommonAddressableService_Runtime {
public:
    using CommonAddressableService::DownloadAsync;
    // Notes what the screen asked for and returns a task that stays open until the test completes
    // pending. Each call replaces pending, so only the latest download can be finished.
    Task<void> DownloadAsync(const std::string& key, content::DownloadOptions options) override {
        keys.push_back(key);
        progress = options.progress;
        token = options.cancellationToken;
        pending = TaskCompletionSource<void>();
        return pending->Task();
    }
    std::vector<std::string> keys;
    content::ProgressPtr progress;
    // Empty until a download has been asked for, which is why the tests assert it before reading
    // it.
    std::optional<CancellationToken> token;
    std::optional<TaskCompletionSource<void>> pending;
};

// Runs the real screen with the held service bound in the host's container, so the test decides
// when, and whether, a download ends.
class DownloadingScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
        // The content service is reached through a static Instance(), so it is reset on both sides
        // of a test to keep one test's service out of the next.
        content::AddressableService::ResetForTests();
        app::CreateService(host->ServiceContainer(), service)
            .ExclusivelyBindTo<content::IAddressableService>()
            .AsSingleton();
    }
    void TearDown() override {
        content::AddressableService::ResetForTests();
        ScreenFixture::TearDown();
    }
    // Runs frames until the screen is found and takes input, as Show returns before that. The
    // result is null when no screen turned up, so callers assert it first.
    DownloadingScreen* Open(const std::string& key) {
        DownloadingScreen::Show(
            DownloadingScreen::Parameters{key, std::nullopt},
            [this](DownloadingScreen::Result result) { answers.push_back(result.IsDownloaded); });
        DownloadingScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<DownloadingScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    static bool Gone() {
        return RunUntil([] { return !ui::UIScreenLayout::FindScreen<DownloadingScreen>(); });
    }

    std::shared_ptr<HeldDownloads> service = std::make_shared<HeldDownloads>();
    // Gets one entry for each answer, so comparing the whole list checks the value and also that
    // the screen answered exactly once.
    std::vector<bool> answers;
};

TEST_F(DownloadingScreenTest, TheArrivedContentClosesTheScreenWithYes) {
    DownloadingScreen* screen = Open("Level2");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(service->keys, std::vector<std::string>{"Level2"});
    ASSERT_TRUE(service->progress);
    EXPECT_EQ(service->progress.get(), screen->ProgressSink()) << "the screen's bar is the download's sink";
    service->progress->SetProgress(0.5f);
    EXPECT_EQ(screen->ProgressText(), "50%");
    // Nobody calls Close here: finishing the task alone has to close the screen and produce the
    // yes.
    service->pending->SetResult();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(DownloadingScreenTest, ClosedDuringTheDownloadItAnswersNoAndALateCompletionChangesNothing) {
    DownloadingScreen* screen = Open("Level2");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(service->token);
    screen->Close();
    EXPECT_TRUE(service->token->IsCancellationRequested()) << "closing stops the download";
    ASSERT_TRUE(Gone());
    // The download completes only after the screen has gone, and the five frames give a late
    // continuation time to run. A second answer would make the list longer than its single no.
    service->pending->SetResult();
    Frames(5);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(DownloadingScreenTest, AScreenWithoutAKeyIsRefusedNamingTheKey) {
    // The capture starts before Show so that an error logged during opening is not missed.
    LogCapture log;
    DownloadingScreen::Show(DownloadingScreen::Parameters{}, [this](DownloadingScreen::Result result) {
        answers.push_back(result.IsDownloaded);
    });
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Value cannot be null. (Parameter 'Key')"); }));
    EXPECT_TRUE(service->keys.empty()) << "nothing is downloaded";
    // The refused screen may or may not still be up at this point, so it is closed only if found.
    // Either way the caller must receive a single no.
    if (DownloadingScreen* screen = ui::UIScreenLayout::FindScreen<DownloadingScreen>()) screen->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace wf::session::travel
