/*
 * Checks the content service's console window with no service, with a service that lacks
 * development controls and with one that has them. RunHost fills the host's container first, and
 * the window picks up what is there when OnConsoleOpening is called. The real development service
 * shows the effect of a click, while RecordingDebug shows which calls were made and in what order.
 * The last test goes through the whole game console to check where the window lands and that
 * opening the console refreshes it.
 */
#include "devconsole/windows/AddressableConsoleWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "content/service/AddressableService.h"
#include "content/service/CommonAddressableService.h"
#include "content/service/CommonAddressableService_Dev.h"
#include "devconsole/shell/log/LogConsolePage.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "devconsole/windows/AppDevConsole.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

using widgettest::Click;

// Development controls that write down what the window asked of them.
class RecordingDebug final : public content::IAddressableServiceDebug {
public:
    bool AllowInternetAccess() const override { return allow; }
    void SetAllowInternetAccess(bool value) override {
        allow = value;
        // Each call becomes one text in a shared list, so the order across all three operations
        // can be compared in a single assertion.
        calls.push_back(value ? "allow on" : "allow off");
    }
    bool ForceFailDownloading() const override { return fail; }
    void SetForceFailDownloading(bool value) override {
        fail = value;
        calls.push_back(value ? "fail on" : "fail off");
    }
    void CancelDownloading() override { calls.push_back("cancel"); }

    // Tests may set these fields directly, which records no call, unlike the setters above.
    bool allow = true;
    bool fail = false;
    std::vector<std::string> calls;
};

class AddressableConsoleWindowTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        // Cleared before the test as well as after it, because the host and the service are
        // reached through static access and one left over would be found by the window.
        app::AppHost::ResetForTests();
        content::AddressableService::ResetForTests();
    }
    void TearDown() override {
        // The fixture's own reference to the host goes first, then the static access is reset, and
        // the engine is torn down last.
        _host.reset();
        content::AddressableService::ResetForTests();
        app::AppHost::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // A running host whose container the registration filled.
    void RunHost(std::function<void(app::IServiceContainer&)> registration) {
        // The registration does not run on this line but as a configure action of the
        // CommonServices layer, which is why the action keeps its own copy of it.
        auto builder = app::AppHost::CreateDefault();
        app::AddConfigureAction(
            *builder, app::AppHostLayer::CommonServices,
            [registration](app::IAppHost& host) {
                // Passing nullptr gives an empty function, and calling that would throw. The check
                // turns it into a running host that has no content service.
                if (registration) registration(host.ServiceContainer());
            },
            "Test.RegistersContent");
        _host = builder->Build();
        Task<void> run = _host->RunAsync({});
        // The run is started without being awaited, so frames are pumped until it is done. Tests
        // look for services right after this helper returns.
        Frames(2);
        ASSERT_TRUE(run.IsCompletedSuccessfully());
    }

    // Held as a member so that the host lives through the whole test and not just through RunHost.
    std::shared_ptr<app::IAppHost> _host;
};

// The window's rows: a title with a flexible space and a toggle, twice, then the button.
TEST_F(AddressableConsoleWindowTest, TheWindowHasItsTwoToggleRowsAndTheButton) {
    // No host is running here: building the window needs the templates but no service.
    AddressableConsoleWindow window;
    EXPECT_EQ(window.Caption(), "Addressables");
    ASSERT_EQ(window.Widgets().size(), 3u);
    const char* titles[] = {"Allow Internet Access", "Force Fail Downloading"};
    ConsoleToggle* toggles[] = {&window.AllowInternetAccessToggle(), &window.ForceFailDownloadingToggle()};
    for (int i = 0; i < 2; ++i) {
        auto* row = dynamic_cast<ConsolePropertyLayout*>(window.Widgets()[static_cast<std::size_t>(i)]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Title().View().Text(), titles[i]);
        ASSERT_EQ(row->Widgets().size(), 2u);
        // The row's list starts with the flexible space because the title is kept apart from it
        // and reached through Title().
        EXPECT_NE(dynamic_cast<ConsoleFlexibleSpace*>(row->Widgets()[0]), nullptr);
        EXPECT_EQ(row->Widgets()[1], toggles[i]);
    }
    EXPECT_EQ(window.Widgets()[2], &window.CancelDownloadingButton());
    EXPECT_EQ(window.CancelDownloadingButton().Text(), "Cancel All Downloading Tasks");
}

// Opened without development controls, the window shows the internet toggle on and the failure toggle
// off, and none of its controls can be used.
void ExpectUnusableDefaults(bool windowInteractable) {
    AddressableConsoleWindow window;
    // Both toggles are first set to the opposite of the expected defaults, so the values read
    // below must have been written by the opening.
    window.AllowInternetAccessToggle().SetValue(false);
    window.ForceFailDownloadingToggle().SetValue(true);
    window.OnConsoleOpening();

    // This is the one point where the two callers differ: true with a service that lacks the
    // controls, false with no service at all.
    EXPECT_EQ(window.Interactable(), windowInteractable);
    EXPECT_TRUE(window.AllowInternetAccessToggle().Value());
    EXPECT_FALSE(window.ForceFailDownloadingToggle().Value());
    // The controls' own flags are off in both cases, so an interactable window still offers
    // nothing to click.
    for (IConsoleInteractableWidget* control : std::initializer_list<IConsoleInteractableWidget*>{
             &window.AllowInternetAccessToggle(), &window.ForceFailDownloadingToggle(),
             &window.CancelDownloadingButton()}) {
        EXPECT_FALSE(control->Interactable());
    }
    EXPECT_FALSE(window.AllowInternetAccessToggle().InteractableInHierarhy());
    EXPECT_FALSE(window.CancelDownloadingButton().InteractableInHierarchy());
    Click(window.AllowInternetAccessToggle());
    EXPECT_TRUE(window.AllowInternetAccessToggle().Value()) << "a control that cannot be used ignores clicks";
}

TEST_F(AddressableConsoleWindowTest, AReleaseBuildsServiceHasNoControlsToUse) {
    // The service is bound to its main interface only, so the lookup of the development controls
    // comes back empty.
    RunHost([](app::IServiceContainer& container) {
        app::CreateService<content::CommonAddressableService>(
            container, std::make_shared<content::CommonAddressableService_Runtime>())
            .ExclusivelyBindTo<content::IAddressableService>()
            .AsSingleton();
    });
    ExpectUnusableDefaults(true);
}

TEST_F(AddressableConsoleWindowTest, WithoutAContentServiceTheWholeWindowCannotBeUsed) {
    RunHost(nullptr);
    ExpectUnusableDefaults(false);
}

TEST_F(AddressableConsoleWindowTest, TheTogglesDriveTheDevelopmentServiceAndFollowItAtEachOpening) {
    // The test keeps the very object it registers, so the effect of a click can be read on the
    // service itself.
    auto service = std::make_shared<content::CommonAddressableService_Dev>();
    RunHost([service](app::IServiceContainer& container) {
        // One object is bound to both interfaces, which gives the window a service and its
        // development controls together.
        app::CreateService<content::CommonAddressableService_Dev>(container, service)
            .ExclusivelyBindTo<content::IAddressableService>()
            .ExclusivelyBindTo<content::IAddressableServiceDebug>()
            .AsSingleton();
    });
    AddressableConsoleWindow window;
    window.OnConsoleOpening();
    ASSERT_TRUE(window.AllowInternetAccessToggle().InteractableInHierarhy());
    EXPECT_TRUE(window.AllowInternetAccessToggle().Value());
    EXPECT_TRUE(service->IsInternetReachable());

    Click(window.AllowInternetAccessToggle());
    EXPECT_FALSE(service->AllowInternetAccess());
    EXPECT_FALSE(service->IsInternetReachable()) << "at once";
    // An opening that wrote the defaults would show the toggle on again. It stays off because the
    // value is read back from the service.
    window.OnConsoleOpening();
    EXPECT_FALSE(window.AllowInternetAccessToggle().Value()) << "still off when the console opens again";

    Click(window.ForceFailDownloadingToggle());
    EXPECT_TRUE(service->ForceFailDownloading());
    // Another tool switches the service back; the next opening shows it without running the handlers.
    service->SetAllowInternetAccess(true);
    service->SetForceFailDownloading(false);
    window.OnConsoleOpening();
    EXPECT_TRUE(window.AllowInternetAccessToggle().Value());
    EXPECT_FALSE(window.ForceFailDownloadingToggle().Value());
    // A refresh that ran the handlers could have written to the service. Its switch must still
    // hold what the other tool set.
    EXPECT_TRUE(service->AllowInternetAccess());
}

TEST_F(AddressableConsoleWindowTest, TheCancelButtonAsksTheControlsAndSettingAToggleRunsNoHandler) {
    auto debug = std::make_shared<RecordingDebug>();
    // Starts unlike the default, so the opening has to turn the toggle on. The list compared
    // further down holds no "fail on", which shows that this ran no handler.
    debug->fail = true;
    RunHost([debug](app::IServiceContainer& container) {
        app::CreateService<content::CommonAddressableService>(
            container, std::make_shared<content::CommonAddressableService_Runtime>())
            .ExclusivelyBindTo<content::IAddressableService>()
            .AsSingleton();
        // The development controls are a separate object from the service here: the window takes
        // whatever is bound to that interface, whether or not the service implements it.
        app::CreateService<RecordingDebug>(container, debug)
            .ExclusivelyBindTo<content::IAddressableServiceDebug>()
            .AsSingleton();
    });
    AddressableConsoleWindow window;
    window.OnConsoleOpening();
    EXPECT_TRUE(window.ForceFailDownloadingToggle().Value());
    Click(window.CancelDownloadingButton());
    Click(window.ForceFailDownloadingToggle());
    Click(window.AllowInternetAccessToggle());
    // Both toggles were on, so each click switches one off. The order is that of the clicks, not
    // that of the controls in the window.
    EXPECT_EQ(debug->calls, (std::vector<std::string>{"cancel", "fail off", "allow off"}));

    // The window made non-interactable stops every control in it.
    window.SetInteractable(false);
    Click(window.CancelDownloadingButton());
    Click(window.AllowInternetAccessToggle());
    EXPECT_EQ(debug->calls.size(), 3u);
}

TEST_F(AddressableConsoleWindowTest, TheGameConsolePutsTheWindowOnItsServicesPageAndTheSystemInfoOnTheNext) {
    RunHost(nullptr);
    LogCapture log;  // the default three-finger opener warns that there is no touch screen
    auto console = std::make_shared<AppDevConsole>();
    DevConsoleConfig config;
    console->Init(config);
    // Two of the pages have an empty title, so the pages are told apart by position: log, general,
    // services and system information.
    const std::vector<IConsolePage*> pages = console->Pages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], console->LogPage());
    EXPECT_EQ(pages[0]->Title(), "Log");
    EXPECT_EQ(pages[1]->Title(), "General");
    EXPECT_EQ(pages[2]->Title(), "");
    ASSERT_NE(console->ContentWindow(), nullptr);
    // Eight windows of their own classes and the crash window, which is added last.
    ASSERT_EQ(pages[2]->Widgets().size(), 9u);
    EXPECT_EQ(pages[2]->Widgets()[1], console->ContentWindow()) << "after the saves";
    auto* crash = dynamic_cast<ConsoleWindow*>(pages[2]->Widgets().back());
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->Caption(), "Crash");
    EXPECT_EQ(pages[3]->Title(), "");
    ASSERT_NE(console->InfoWindow(), nullptr);
    EXPECT_EQ(pages[3]->Widgets(), (std::vector<IConsoleWidget*>{console->InfoWindow()}));
    EXPECT_TRUE(console->InfoWindow()->ViewBuilt()) << "built by the console's initialise broadcast";
    // The windows' views sit under their pages.
    EXPECT_EQ(console->ContentWindow()->RectTransform()->GetGameObject().Parent(),
              &static_cast<ConsolePage*>(pages[2])->Content()->GetGameObject());

    // Opening the console shows "General" and refreshes the window: without a content service it cannot
    // be used.
    console->ContentWindow()->AllowInternetAccessToggle().SetValue(false);
    // The toggle was put off by hand just before, so finding it on afterwards shows that opening
    // the console reached the window's own refresh.
    console->Open();
    EXPECT_EQ(console->View()->Dashboard()->SelectedPageIndex(), 1);
    EXPECT_TRUE(console->ContentWindow()->AllowInternetAccessToggle().Value());
    EXPECT_FALSE(console->ContentWindow()->Interactable());
}

}  // namespace
}  // namespace wf::devconsole
