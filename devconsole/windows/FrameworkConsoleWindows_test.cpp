/*
 * Tests the graphics and support windows against the engine's test fixture. The graphics tests
 * compare the lists with known settings, then pick items and read the engine's values back. The
 * support tests cover both ends of a send: one uses the default sender with no ready service, the
 * other a sender whose answer the test holds back while it steps through frames. The windows work
 * on global engine and service state, so the fixture resets it around each test.
 */
#include "devconsole/windows/FrameworkConsoleWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/support/SupportService.h"

namespace wf::devconsole {
namespace {

// State is reset before and after each test, so neither an earlier test nor this one can leak
// settings into another. The base fixture is set up first and torn down last, because the resets
// in between run inside its environment.
class FrameworkConsoleWindowsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        app::AppHost::ResetForTests();
        services::SupportService::ResetForTests();
        QualitySettings::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        services::SupportService::ResetForTests();
        QualitySettings::Reset();
        Screen::Reset();
        app::AppHost::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
};

template <class D>
std::vector<std::string> Texts(const D& dropdown) {
    std::vector<std::string> texts;
    for (int i = 0; i < dropdown.Items().Count(); ++i) texts.push_back(dropdown.Items()[i]->Text());
    return texts;
}

// Opens the list and picks by position, the way a tester would, so the window's value handler runs
// too. A failed assertion leaves only this helper, not the test that called it.
template <class D>
void Pick(D& dropdown, int index) {
    Dropdown* control = dropdown.View().Dropdown();
    ASSERT_NE(control, nullptr);
    control->Show();
    control->Pick(index);
}

// The items and the current values; a pick writes the engine's setting at once.
TEST_F(FrameworkConsoleWindowsTest, TheGraphicsWindowListsTheSettingsAndAppliesAPick) {
    // Set before the window is built, because the constructor reads the value once; 4 must then
    // show as "SMAA 4x".
    QualitySettings::SetAntiAliasing(4);
    GraphicsConsoleWindow window;
    EXPECT_EQ(window.Caption(), "Graphics");
    EXPECT_EQ(Texts(window.AntiAliasingDropdown()),
              (std::vector<std::string>{"Disabled", "SMAA 2x", "SMAA 4x", "SMAA 8x"}));
    EXPECT_EQ(window.AntiAliasingDropdown().Caption(), "SMAA 4x");
    EXPECT_EQ(Texts(window.ShadowsDropdown()),
              (std::vector<std::string>{"Disabled", "Hard Shadows Only", "Hard and Soft Shadows"}));
    EXPECT_EQ(Texts(window.VSyncDropdown()),
              (std::vector<std::string>{"Disabled", "Every VBlank", "Every 2nd VBlank"}));
    // Height first, then width.
    EXPECT_EQ(Texts(window.ResolutionsDropdown()), (std::vector<std::string>{"1920x1080 60Hz"}));
    EXPECT_EQ(window.ResolutionsDropdown().SelectedItemIndex(), 0);
    EXPECT_EQ(Texts(window.TargetFrameRateDropdown()), (std::vector<std::string>{"Unlimited", "60Hz"}));
    EXPECT_EQ(window.TargetFrameRateDropdown().Value(), 60);

    struct Case {
        int index;
        int samples;
    };
    // Each pick differs from the value before it, 4 to 8 to 0 to 2, so a handler that did nothing
    // would fail every case.
    for (const Case& c : {Case{3, 8}, Case{0, 0}, Case{1, 2}}) {
        Pick(window.AntiAliasingDropdown(), c.index);
        EXPECT_EQ(QualitySettings::AntiAliasing(), c.samples) << c.index;
    }
    Pick(window.ShadowsDropdown(), 1);
    EXPECT_EQ(QualitySettings::GetShadowQuality(), ShadowQuality::HardOnly);
    Pick(window.VSyncDropdown(), 2);
    EXPECT_EQ(QualitySettings::VSyncCount(), 2);
    Pick(window.TargetFrameRateDropdown(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
}

// The function is static and needs no engine state, so a plain test is enough. The braces give
// width, height and rate in that order.
TEST(GraphicsConsoleWindowText, AResolutionReadsHeightByWidthAndItsRate) {
    EXPECT_EQ(GraphicsConsoleWindow::ResolutionText({1080, 1920, 60}), "1920x1080 60Hz");
    EXPECT_EQ(GraphicsConsoleWindow::ResolutionText({2560, 1440, 144}), "1440x2560 144Hz");
}

// Before the support service is ready the window cannot be used; a send that fails tells why, keeps the
// message and lets the tester go back to it.
TEST_F(FrameworkConsoleWindowsTest, AFailedFeedbackShowsWhyAndKeepsTheMessage) {
    int configured = 0;
    SupportConsoleWindow window([&](services::SendFeedbackRequest&) { ++configured; });
    EXPECT_EQ(window.Caption(), "Support");
    EXPECT_FALSE(window.ResponseShown());
    window.OnConsoleOpening();
    EXPECT_FALSE(window.Interactable());

    window.MessageField().SetValue(std::string("The chest did not open"));
    // The default sender fails before it has anything to wait for, so the task is already complete
    // here and no frames are needed.
    Task<void> send = window.SendAsync();
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_TRUE(window.ResponseShown());
    EXPECT_EQ(window.StatusText().Text(), "Failed!\nService is not ready.");
    EXPECT_EQ(configured, 0) << "no request was made to configure";
    EXPECT_TRUE(window.CloseButton().Interactable());
    EXPECT_FALSE(window.CopyButton().Interactable());
    EXPECT_EQ(window.MessageField().Value(), std::optional<std::string>("The chest did not open"));
}

// While the feedback is sent the status turns every 0.2 s of real time, also with the game stood still;
// the answer's id is shown and copied, and the message emptied.
TEST_F(FrameworkConsoleWindowsTest, TheStatusTurnsWhileSendingThenShowsTheFeedbackId) {
    // The status is animated by a routine on the host's object; without a running host the text
    // would stay at the first character.
    auto host = app::AppHost::CreateDefault()->Build();
    Task<void> run = host->RunAsync({});
    Frames(2);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // Declared before the window, as the sender lambda holds references to both variables.
    TaskCompletionSource<std::string> answer;
    std::optional<std::string> sent;
    SupportConsoleWindow window(nullptr, [&](std::optional<std::string> message, const auto&) {
        sent = std::move(message);
        return answer.Task();
    });
    window.MessageField().SetValue(std::string("Stuck in the cave"));
    Time::SetTimeScale(0);
    Task<void> send = window.SendAsync();
    EXPECT_EQ(sent, std::optional<std::string>("Stuck in the cave"));
    // The first text is taken before any frame has run; four steps later the index has wrapped
    // from 3 to 0, so the slash appears twice.
    std::vector<std::string> shown{window.StatusText().Text()};
    for (int step = 0; step < 4; ++step) {
        Frames(12);  // 0.2 s at 60 frames a second
        shown.push_back(window.StatusText().Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Sending\n/", "Sending\n-", "Sending\n\\", "Sending\n|",
                                               "Sending\n/"}));
    EXPECT_FALSE(window.CloseButton().Interactable());

    answer.SetResult("fb-42");
    Frames(1);
    ASSERT_TRUE(send.IsCompletedSuccessfully());
    EXPECT_EQ(window.StatusText().Text(), "Done!\nFeedback Id: fb-42");
    // Half a second of frames covers two steps of 0.2 s, enough for a routine still running to
    // overwrite the result.
    Frames(30);
    EXPECT_EQ(window.StatusText().Text(), "Done!\nFeedback Id: fb-42") << "the turning stopped";
    EXPECT_EQ(window.MessageField().Value(), std::optional<std::string>(""));
    ASSERT_TRUE(window.CopyButton().Interactable());
    widgettest::Click(window.CopyButton());
    EXPECT_EQ(ConsoleUtils::Clipboard(), "fb-42");
    widgettest::Click(window.CloseButton());
    EXPECT_FALSE(window.ResponseShown());
    // The time scale is global, so it is put back before the test ends.
    Time::SetTimeScale(1);
    host.reset();
}

}  // namespace
}  // namespace wf::devconsole
