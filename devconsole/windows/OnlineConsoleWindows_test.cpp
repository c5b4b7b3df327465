/*
 * Checks the online console windows without any service running: the static text helpers directly,
 * the windows through their open, close and button calls. The fixture gives the window tests the
 * built-in resources and freshly reset singletons, while the cloud save tests hand their window
 * the fixture's own service instead of a shared one. Since that service never ran, the expected
 * results are disabled buttons and failure messages, not real syncs. The windows are locals of
 * each test body, so they are gone before TearDown resets what they may refer to.
 */
#include "devconsole/windows/OnlineConsoleWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host/AppHost.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/offers/OffersService.h"
#include "online/cloudsave/CloudSaveService.h"

namespace wf::devconsole {
namespace {

class OnlineConsoleWindowsTest : public wf::testing::EngineTest {
protected:
    // The engine fixture comes up first and the resource root is set before any window is built.
    // The resets keep state from an earlier test out of this one.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        app::AppHost::ResetForTests();
        mailoffers::MailService::ResetForTests();
        mailoffers::OffersService::ResetForTests();
    }
    // Undoes SetUp, with the base class last because the resets still run inside the engine
    // fixture.
    void TearDown() override {
        mailoffers::MailService::ResetForTests();
        mailoffers::OffersService::ResetForTests();
        app::AppHost::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // A service that never ran: its operations fail with "Service is not ready.".
    online::CloudSaveService service;
};

TEST(NakamaClientConsoleWindowText, AUserIdLongerThan19CharactersIsCutWithDots) {
    struct Case {
        std::string id;
        std::string shown;
    };
    // The limit is on the id, not on the shown text: 19 characters stay whole, while 20 lose one
    // and gain three dots, giving 22. The last id is cut just after its third dash, which is
    // character 19.
    for (const Case& c : {Case{"", ""}, Case{"1234567890123456789", "1234567890123456789"},
                          Case{"12345678901234567890", "1234567890123456789..."},
                          Case{"2d8f6c1e-4b0a-4f52-9c3e-7a1b5d9e0f44", "2d8f6c1e-4b0a-4f52-..."}})
        EXPECT_EQ(NakamaClientConsoleWindow::ShownUserId(c.id), c.shown) << c.id;
}

TEST(CloudSavesConsoleWindowText, EverySyncResultHasItsText) {
    using online::SyncGameSaveResult;
    struct Case {
        SyncGameSaveResult result;
        const char* text;
    };
    for (const Case& c :
         {Case{SyncGameSaveResult::Failed, "Failed."}, Case{SyncGameSaveResult::NoData, "No cloud saves."},
          Case{SyncGameSaveResult::InvalidData, "Cloud save doesn't fit to the game."},
          Case{SyncGameSaveResult::KeepLocalSave, "Local save is newer."},
          Case{SyncGameSaveResult::ApplyLocalSave, "Kept local save."},
          Case{SyncGameSaveResult::ApplyCloudSave, "Applied cloud save."}})
        EXPECT_EQ(CloudSavesConsoleWindow::SyncResultText(c.result), c.text);
    // A value outside the enum must still give readable text, so the fallback prints its number.
    EXPECT_EQ(CloudSavesConsoleWindow::SyncResultText(static_cast<SyncGameSaveResult>(9)),
              "Sync result = '9'");
}

// Without a game-server client the window keeps its placeholders and its buttons do nothing.
TEST_F(OnlineConsoleWindowsTest, WithoutAClientTheNakamaWindowShowsNothingNew) {
    NakamaClientConsoleWindow window;
    EXPECT_EQ(window.Caption(), "Nakama Client");
    window.OnConsoleOpening();
    EXPECT_EQ(window.ConnectionText().Text(), "N/A");
    EXPECT_EQ(window.UserIdText().Text(), "N/A");
    window.OnConsoleClosed();
}

// A service that is not connected offers none of its buttons; opening shows its state, subscribes once
// however often the console opens, and closing unsubscribes.
TEST_F(OnlineConsoleWindowsTest, TheCloudSaveWindowShowsTheServiceAndSubscribesOncePerOpening) {
    // Declared before the window, whose callback refers to it. It must stay 0, as opening and
    // closing the console is not a request to close this window.
    int closed = 0;
    CloudSavesConsoleWindow window([&] { ++closed; }, &service);
    EXPECT_EQ(window.Caption(), "Cloud Save");
    for (int opening = 0; opening < 3; ++opening) window.OnConsoleOpening();
    EXPECT_TRUE(window.Subscribed());
    EXPECT_TRUE(window.ServiceToggle().Value());
    EXPECT_EQ(window.ConnectedText().Text(), "False");
    EXPECT_EQ(window.CanSyncText().Text(), "False");
    EXPECT_EQ(window.CanUploadText().Text(), "False");
    // Streaming the button's text names the one that failed, since all three share this line.
    for (ConsoleButton* button : {&window.SyncButton(), &window.UploadButton(), &window.DeleteButton()})
        EXPECT_FALSE(button->Interactable()) << button->Text();
    window.OnConsoleClosed();
    EXPECT_FALSE(window.Subscribed());
    EXPECT_EQ(closed, 0);
}

// A failed upload or delete tells its failure, as a failed sync does, and the window can be used again.
TEST_F(OnlineConsoleWindowsTest, AFailedUploadOrDeleteShowsItsFailure) {
    CloudSavesConsoleWindow window(nullptr, &service);
    struct Case {
        const char* name;
        std::function<Task<void>()> run;
        const char* message;
    };
    // The rows share one window and run in order, so each also shows that the failure before it
    // left the window usable.
    for (const Case& c :
         {Case{"upload", [&] { return window.UploadAsync(); }, "Upload failed.\nService is not ready."},
          Case{"delete", [&] { return window.DeleteAsync(); }, "Delete failed.\nService is not ready."},
          Case{"sync", [&] { return window.SyncAsync(); }, "Service is not ready."}}) {
        SCOPED_TRACE(c.name);
        Task<void> run = c.run();
        // The failure has to end up in the message and not in the task, which finishes without
        // waiting. ASSERT stops here because the message means nothing before the task is done.
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_EQ(window.LastMessage(), c.message);
        EXPECT_TRUE(window.Interactable());
    }
}

// A disabled service leaves its window unusable; neither service runs in a test.
TEST_F(OnlineConsoleWindowsTest, TheOffersAndMailWindowsCannotBeUsedWhileTheirServiceIsOff) {
    OffersConsoleWindow offers;
    MailConsoleWindow mail;
    EXPECT_EQ(offers.Caption(), "Remote Offers");
    EXPECT_EQ(mail.Caption(), "Mail");
    offers.OnConsoleOpening();
    mail.OnConsoleOpening();
    EXPECT_FALSE(offers.Interactable());
    EXPECT_FALSE(mail.Interactable());
    EXPECT_FALSE(offers.LockedView());
}

}  // namespace
}  // namespace wf::devconsole
