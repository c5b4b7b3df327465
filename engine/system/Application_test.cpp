/*
 * Exercises Application through its public calls, on the real process-wide state. The fixture
 * resets that state around each test, which also drops the event handlers, so handlers that
 * capture a test's locals are not left for the next one. Log output is checked through a
 * LogCapture set up before the call in question, and files go into a TempDir.
 */
#include "engine/system/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Reset before as well as after: the state is shared by the whole process, so a test outside
    // this fixture may have left values behind.
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, DefaultsDescribeAHeadlessLinuxPlayer) {
    EXPECT_TRUE(Application::PersistentDataPath().empty());
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::RefreshRate(), 60.0);
    EXPECT_EQ(Application::ScreenWidth(), 1080);
    EXPECT_EQ(Application::ScreenHeight(), 1920);
    // No safe area is set, so this rectangle comes from the default screen size.
    EXPECT_EQ(Application::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, PlatformDecidesMobileAndEditor) {
    struct Case {
        RuntimePlatform platform;
        bool mobile;
        bool editor;
    };
    // The two flags are independent, so a desktop player is expected to be false in both.
    const Case cases[] = {
        {RuntimePlatform::Android, true, false},       {RuntimePlatform::IPhonePlayer, true, false},
        {RuntimePlatform::LinuxPlayer, false, false},  {RuntimePlatform::EditorLinux, false, true},
        {RuntimePlatform::WindowsEditor, false, true},
    };
    for (const auto& c : cases) {
        Application::SetPlatform(c.platform);
        // The number printed on failure is the enum value, which tells the row.
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile) << static_cast<int>(c.platform);
        EXPECT_EQ(Application::IsEditor(), c.editor) << static_cast<int>(c.platform);
    }
}

TEST_F(ApplicationTest, SafeAreaFollowsTheScreenUntilSet) {
    Application::SetScreenSize(720, 1280);
    EXPECT_EQ(Application::SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    Application::SetSafeArea({0, 48, 720, 1180});
    // The height changes while an area is set: that area must stay as it is, and the new 1300
    // shows up once it is cleared.
    Application::SetScreenHeight(1300);
    EXPECT_EQ(Application::SafeArea(), (ScreenRect{0, 48, 720, 1180}));
    Application::ClearSafeArea();
    EXPECT_EQ(Application::SafeArea(), (ScreenRect{0, 0, 720, 1300}));
}

TEST_F(ApplicationTest, PauseAndFocusEventsAreRaisedOnChanges) {
    std::vector<std::string> seen;
    Application::OnPause().Subscribe([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    Application::OnFocus().Subscribe([&](bool focused) { seen.push_back(focused ? "focus" : "blur"); });

    // The start state is focused and not paused, so both of these calls are changes.
    Application::SimulateFocus(false);
    Application::SimulatePause(true);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    Application::SimulatePause(true);  // already paused
    Application::SimulatePause(false);
    Application::SimulateFocus(true);
    // Five calls give four events, the repeated pause being the one left out.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, QuitRaisesOnceAndRecordsTheFirstExitCode) {
    std::vector<std::string> seen;
    // Subscribed ahead of the OnQuitting handler, so the order seen comes from Quit and not from
    // the order of subscription.
    Application::AfterQuitting().Subscribe([&] { seen.push_back("after"); });
    Application::OnQuitting().Subscribe([&] {
        seen.push_back("quitting");
        // Also shows that the lock is free while handlers run, as QuitRequested() takes the same
        // mutex.
        EXPECT_TRUE(Application::QuitRequested()) << "recorded before the handlers run";
    });
    Application::Quit(3);
    // Ignored whole: no second round of events, and the exit code stays 3.
    Application::Quit(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"quitting", "after"}));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
}

TEST_F(ApplicationTest, HandlerExceptionsAreLoggedAndTheRequestStands) {
    LogCapture log;
    // The two handlers throw different types, so the logged text tells which raise each came from.
    Application::OnQuitting().Subscribe([] { throw std::runtime_error("handler failed"); });
    Application::OnPause().Subscribe([](bool) { throw std::logic_error("pause failed"); });
    Application::Quit(1);
    Application::SimulatePause(true);
    // Both states were recorded before the handlers ran, so the exceptions do not undo them.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_EQ(log.Messages(LogType::Exception),
              (std::vector<std::string>{"runtime_error: handler failed", "logic_error: pause failed"}));
}

TEST_F(ApplicationTest, ResetRestoresDefaultsAndRemovesHandlers) {
    int raised = 0;
    Application::OnPause().Subscribe([&](bool) { ++raised; });
    // No focus change is simulated before the reset, so the count below is three: pause, quitting
    // and after quitting.
    Application::OnFocus().Subscribe([&](bool) { ++raised; });
    Application::OnQuitting().Subscribe([&] { ++raised; });
    Application::AfterQuitting().Subscribe([&] { ++raised; });
    Application::SetVersion("2.3.4");
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(30);
    Application::SetSystemLanguage("German");
    Application::SimulatePause(true);
    Application::Quit(2);
    ASSERT_EQ(raised, 3);

    Application::Reset();
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
    // With the state back at its defaults, each of these calls is a change or a first quit, so a
    // handler that survived the reset would raise the count.
    Application::SimulatePause(true);
    Application::SimulateFocus(false);
    Application::Quit(0);
    EXPECT_EQ(raised, 3);
}

TEST_F(ApplicationTest, SettingTheDataPathCreatesTheFolder) {
    testing::TempDir dir;
    // Two levels deep, so the parent has to be created as well.
    auto path = dir / "nested" / "data";
    EXPECT_TRUE(Application::SetPersistentDataPath(path));
    EXPECT_EQ(Application::PersistentDataPath(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));

    // A regular file stands where a folder is needed, so creating the path below it fails.
    testing::WriteFile(dir / "a-file", "x");
    LogCapture log;
    EXPECT_FALSE(Application::SetPersistentDataPath(dir / "a-file" / "data"));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(ApplicationTest, DeviceIdentifierIsStablePerDataFolder) {
    testing::TempDir dir;
    Application::SetPersistentDataPath(dir / "one");
    auto id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // Answered from memory, as the folder is unchanged.
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(testing::ReadFile(dir / "one" / "device-id"), id + "\n");

    // A new process (Reset) on the same data reads the same identifier back.
    Application::Reset();
    // Reset cleared the remembered identifier, so the match below depends on reading the file and
    // trimming its newline.
    Application::SetPersistentDataPath(dir / "one");
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    Application::SetPersistentDataPath(dir / "two");
    auto other = Application::DeviceUniqueIdentifier();
    EXPECT_NE(other, id);
    // One identifier is remembered at a time, so going back to the first folder reads its file
    // again.
    Application::SetPersistentDataPath(dir / "one");
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // A damaged file is replaced by a fresh identifier.
    testing::WriteFile(dir / "two" / "device-id", "not an identifier");
    Application::Reset();
    Application::SetPersistentDataPath(dir / "two");
    LogCapture log;
    // The old identifier is gone from the disk, so a new one is made and written over the damaged
    // text.
    auto fresh = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, other);
    EXPECT_EQ(testing::ReadFile(dir / "two" / "device-id"), fresh + "\n");
    // The warning quotes the file's path, which ends in this name.
    EXPECT_TRUE(log.Contains("device-id"));
}

}  // namespace
}  // namespace wf
