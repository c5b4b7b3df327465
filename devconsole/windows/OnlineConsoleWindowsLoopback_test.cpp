/*
 * Drives the cloud-save window over a running service connected to the loopback server, with the
 * sync and upload functions replaced by ones that finish at once. The fixture connects the service
 * before a window exists; the test then changes the service and calls UpdateView itself, so it
 * need not wait for frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devconsole/windows/OnlineConsoleWindows.h"
#include "engine/system/Resources.h"
#include "online/cloudsave/CloudSaveService.h"
#include "online/testing/CloudSaveTestSupport.h"

namespace wf::devconsole {
namespace {

using online::SyncGameSaveResult;

// The cloud-save window over a service signed in to the loopback game server.
class CloudSavesConnectedTest : public wf::testing::CloudSaveLoopbackTest {
protected:
    void SetUp() override {
        CloudSaveLoopbackTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        service = std::make_shared<online::CloudSaveService>();
        online::CloudSaveServiceConfig config;
        config.Loggers = {logger};
        config.PurgeAfterSave = false;
        // The fixed result makes the toast text predictable: ApplyCloudSave is shown as "Applied
        // cloud save."
        config.SyncGameSaveFunc = [](std::shared_ptr<online::ICloudSaveClient>,
                                     CancellationToken) -> Task<SyncGameSaveResult> {
            return FromResult(SyncGameSaveResult::ApplyCloudSave);
        };
        config.UploadGameSaveFunc = [](std::shared_ptr<online::ICloudSaveClient>,
                                       CancellationToken) -> Task<void> { return CompletedTask(); };
        game = StartPure();
        service->Run(game, config);
        // A fatal failure in SetUp makes the test framework skip the test body, so the button
        // checks do not run unconnected.
        ASSERT_TRUE(service->Connected());
    }
    void TearDown() override {
        Resources::Reset();
        CloudSaveLoopbackTest::TearDown();
    }

    std::shared_ptr<online::PureNakamaClient> game;
    // The window gets a bare pointer to this; as a fixture member it outlives the window, a local
    // of the test body.
    std::shared_ptr<online::CloudSaveService> service;
};

// One value for all three buttons, so that a single comparison checks them together.
struct Usable {
    bool sync, upload, del;
    friend bool operator==(const Usable&, const Usable&) = default;
};

Usable Shown(const CloudSavesConsoleWindow& window) {
    return {window.SyncButton().Interactable(), window.UploadButton().Interactable(),
            window.DeleteButton().Interactable()};
}

// Connected, the buttons follow what the service allows (an upload only after the first sync); switched
// off, none can be used although it stays connected. A sync closes the console and shows its result.
TEST_F(CloudSavesConnectedTest, TheButtonsFollowTheServiceAndNoneWhileItIsOff) {
    int closed = 0;
    CloudSavesConsoleWindow window([&] { ++closed; }, service.get());
    window.OnConsoleOpening();
    EXPECT_EQ(window.ConnectedText().Text(), "True");
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Shown(window), (Usable{true, false, true})) << "no upload before the first sync";

    // Toggle and service are both set, so the check does not depend on whether SetValue runs the
    // change handler. Later only the service is switched back on, which is enough because
    // UpdateView reads the service and not the toggle.
    window.ServiceToggle().SetValue(false);
    service->SetEnabled(false);
    window.UpdateView(false);
    EXPECT_TRUE(service->Connected());
    EXPECT_EQ(Shown(window), (Usable{false, false, false}));

    service->SetEnabled(true);
    window.UpdateView(false);
    Task<void> sync = window.SyncAsync();
    ASSERT_TRUE(wf::testing::Finish(sync));
    // The callback only counts and closes nothing, which is why the test calls OnConsoleClosed
    // itself at the end.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window.LastMessage(), "Applied cloud save.");
    window.UpdateView(false);
    EXPECT_EQ(Shown(window), (Usable{true, true, true}));
    window.OnConsoleClosed();
}

}  // namespace
}  // namespace wf::devconsole
