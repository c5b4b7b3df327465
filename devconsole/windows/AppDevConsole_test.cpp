/*
 * Runs the developer console inside a built app host and checks what its widgets do to the game's
 * clock and to the registered save. The fixture builds the host, registers a save provider and
 * then initialises a console, in that order, before each test body. Tests reach a control through
 * the console's accessors or by searching a page for a caption or button text, click it, and read
 * the result back from the save, the console or the time scale. Save, host, resource root and time
 * scale are shared state, so teardown puts them back for the next test.
 */
#include "devconsole/windows/AppDevConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/core/BuildInfo.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/save/NimboGameSaveData.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::devconsole {
namespace {

using settings::ResourceType;
using widgettest::Click;

// Each test gets its own host, save and console. A failed ASSERT in SetUp skips the test body but
// still runs TearDown, so the resets there must cope with members that were never filled.
class AppDevConsoleTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        app::AppHost::ResetForTests();
        _host = app::AppHost::CreateDefault()->Build();
        _run = _host->RunAsync({});
        // The host's run needs frames to progress; two are given before its completion is
        // asserted.
        Frames(2);
        ASSERT_TRUE(_run.IsCompletedSuccessfully());
        storage::testing::RegisterGameSaveProvider();
        save = storage::RegisteredSave();
        ASSERT_NE(save, nullptr);
        console = std::make_shared<AppDevConsole>();
        DevConsoleConfig config;
        console->Init(config);
        ASSERT_NE(console->GeneralPage(), nullptr);
    }
    void TearDown() override {
        // Released in the reverse of the order in which SetUp made them: the console first, then
        // the save, then the host.
        console.reset();
        save.reset();
        _host.reset();
        app::AppHost::ResetForTests();
        Resources::Reset();
        // Some tests leave the console open, which holds the time scale at 0; without this line
        // the stopped clock would carry over into the next test.
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }

    // The window of the page "General" with that caption; null when there is none.
    ConsoleWindow* GeneralWindow(const std::string& caption) const {
        for (IConsoleWidget* widget : console->GeneralPage()->Widgets())
            if (auto* window = dynamic_cast<ConsoleWindow*>(widget); window && window->Caption() == caption)
                return window;
        return nullptr;
    }

    // The buttons with that text in the container and everything it holds, top to bottom.
    static void FindButtons(IConsoleContainerWidget& container, const std::string& text,
                            std::vector<ConsoleButton*>& found) {
        // Depth first, so the results follow the order of the widgets and callers may pick a
        // button by index. A property layout is searched through its Row(), which is why it is
        // tried before the general container cast. A button with another text falls through to the
        // later branches.
        for (IConsoleWidget* widget : container.Widgets()) {
            if (auto* button = dynamic_cast<ConsoleButton*>(widget); button && button->Text() == text)
                found.push_back(button);
            else if (auto* row = dynamic_cast<ConsolePropertyLayout*>(widget))
                FindButtons(row->Row(), text, found);
            else if (auto* inner = dynamic_cast<IConsoleContainerWidget*>(widget))
                FindButtons(*inner, text, found);
        }
    }
    static std::vector<ConsoleButton*> Buttons(IConsoleContainerWidget& container, const std::string& text) {
        std::vector<ConsoleButton*> found;
        FindButtons(container, text, found);
        return found;
    }

    std::shared_ptr<app::IAppHost> _host;
    Task<void> _run;
    LogCapture log;  // the default three-finger opener warns that there is no touch screen
    std::shared_ptr<storage::GameSaveData> save;
    std::shared_ptr<AppDevConsole> console;
};

// The captions of a page's windows, in order.
std::vector<std::string> Captions(IConsoleContainerWidget& page) {
    std::vector<std::string> captions;
    // Custom windows are cast separately so that their captions keep their place in the list;
    // widgets of neither kind are skipped.
    for (IConsoleWidget* widget : page.Widgets()) {
        if (auto* window = dynamic_cast<ConsoleWindow*>(widget))
            captions.push_back(window->Caption());
        else if (auto* custom = dynamic_cast<CustomConsoleWindow*>(widget))
            captions.push_back(custom->Caption());
    }
    return captions;
}

TEST_F(AppDevConsoleTest, ThePagesHoldTheirWindowsInOrderAndTheProjectNamesTheBuild) {
    EXPECT_EQ(Captions(*console->GeneralPage()),
              (std::vector<std::string>{"General", "SPI", "Resources", "Time Magic", "Gameplay",
                                        "Raid Calculator", "HomeDesign", "Haptic"}));
    EXPECT_EQ(Captions(*console->ServicesPage()),
              (std::vector<std::string>{"Saves", "Addressables", "Nakama Client", "Cloud Save",
                                        "Remote Offers", "Mail", "Support", "Graphics", "Crash"}));
    EXPECT_EQ(Captions(*console->InfoPage()), (std::vector<std::string>{"System Info"}));
    SystemInfoSection* project = console->InfoWindow()->GetSection("Project");
    ASSERT_NE(project, nullptr);
    // Each record once: a name the section had already is replaced where it stood.
    for (const std::string name : {"CorvKit version", "Version", "Commit id"})
        EXPECT_EQ(std::count_if(project->Records().begin(), project->Records().end(),
                                [&](const auto& record) { return record->Name() == name; }),
                  1)
            << name;
    const auto commit = std::find_if(project->Records().begin(), project->Records().end(),
                                     [](const auto& record) { return record->Name() == "Commit id"; });
    // Stops the test before the end iterator could be dereferenced below.
    ASSERT_NE(commit, project->Records().end());
    EXPECT_EQ((*commit)->Value(), app::BuildInfo::CommitId());
}

TEST_F(AppDevConsoleTest, OpeningStopsTheGameAndClosingGivesBackTheScaleItHad) {
    // A scale other than the usual 1 tells giving back the earlier value apart from simply setting
    // 1. Both 0 and 0.5 are exact as floats, so plain equality is enough.
    Time::SetTimeScale(0.5f);
    console->Open();
    EXPECT_EQ(Time::TimeScale(), 0);
    console->Close();
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(AppDevConsoleTest, TheUiToggleHidesTheOverlayAndTheOpeningReadsTheSoundSwitches) {
    Click(*console->UiToggle());
    EXPECT_FALSE(console->IsOverlayVisible());
    Click(*console->UiToggle());
    EXPECT_TRUE(console->IsOverlayVisible());

    // The save stores muting while the toggles show whether sound is on, so the values are
    // inverted: muted music reads as false, unmuted effects as true. Giving the two opposite
    // values also exposes a mix-up between them. They are set before Open() because opening is
    // what refreshes the toggles.
    storage::testing::Base(*save).SetMuteMusic(true);
    storage::testing::Base(*save).SetMuteSfx(false);
    console->Open();
    EXPECT_FALSE(console->MusicToggle()->Value());
    EXPECT_TRUE(console->SfxToggle()->Value());
    // The toggle goes from off to on, which must clear the mute flag in the save.
    Click(*console->MusicToggle());
    EXPECT_FALSE(storage::testing::Base(*save).MuteMusic());
}

TEST_F(AppDevConsoleTest, RemovingMoneyGoesBelowZeroAndResourcesChangeThePlayersStorage) {
    const int money = static_cast<int>(storage::Currency::Money);
    // Less than one click removes, so the balance has to cross zero: 30000 - 100000 = -70000. A
    // clamp at zero would fail the check below.
    storage::testing::Base(*save).SetCurrency(money, 30000, "test");
    ConsoleWindow* resources = GeneralWindow("Resources");
    ASSERT_NE(resources, nullptr);
    std::vector<std::string> placements;
    // Connected after the starting amount is set, so the "test" placement is not recorded and the
    // single click should leave exactly one entry.
    auto connection = storage::testing::Base(*save).CurrencyChanged.Connect(
        [&](int, std::int32_t, std::int32_t, const std::string& placement) {
            placements.push_back(placement);
        });
    console->Open();  // the buttons answer only while they show
    const std::vector<ConsoleButton*> removes = Buttons(*resources, "Remove");
    const std::vector<ConsoleButton*> adds = Buttons(*resources, "Add");
    // The counts are asserted before indexing: 0 is the first currency row, here money, and 4 is
    // the resource row. A new row with these buttons shifts the indexes used below.
    ASSERT_EQ(removes.size(), 5u);  // four currencies and the resource row
    ASSERT_EQ(adds.size(), 5u);
    Click(*removes[0]);
    EXPECT_EQ(storage::testing::Base(*save).GetCurrency(money), -70000);
    EXPECT_EQ(placements, (std::vector<std::string>{"dev_console"}));

    // The resource row: its dropdown starts at the first type by name; "Add" puts 10 in the player's
    // storage, "Remove" takes it out again.
    const std::string storageId(storage::ResourceStorageContainer::Placement);
    const ResourceType first = AppDevConsole::SortedResourceTypes().front();
    // Read beforehand so that the checks compare differences and do not depend on what the storage
    // starts with.
    const int before = storage::testing::Storage(*save).GetResource(storageId, first);
    Click(*adds[4]);
    EXPECT_EQ(storage::testing::Storage(*save).GetResource(storageId, first), before + 10);
    Click(*removes[4]);
    EXPECT_EQ(storage::testing::Storage(*save).GetResource(storageId, first), before);
}

TEST_F(AppDevConsoleTest, TheResourceListIsSortedByNameIgnoringCaseWithoutNoneAndMoney) {
    const std::vector<ResourceType> types = AppDevConsole::SortedResourceTypes();
    // An empty list would pass the loops below without checking anything.
    ASSERT_FALSE(types.empty());
    for (ResourceType excluded : {ResourceType::None, ResourceType::Money})
        EXPECT_EQ(std::find(types.begin(), types.end(), excluded), types.end());
    // Lowercasing matters because plain byte order puts capitals first: "Banana" would come before
    // "apple" ('B' is 66, 'a' is 97). The cast to unsigned char is needed because std::tolower is
    // undefined for negative values other than EOF.
    const auto lower = [](ResourceType type) {
        std::string name(ser::EnumNames<ResourceType>().NameOf(type).value_or(""));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    // Comparing each name with its predecessor is enough to prove the whole order; equal names are
    // allowed, and a failure prints the index.
    for (std::size_t i = 1; i < types.size(); ++i) EXPECT_LE(lower(types[i - 1]), lower(types[i])) << i;
}

}  // namespace
}  // namespace wf::devconsole
