#include "devconsole/windows/SavesConsoleWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/EmbeddedSavesRepository.h"
#include "app/save/NimboGameSaveData.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::devconsole {
namespace {

using widgettest::Click;

// The user's pick in the opened list.
void Pick(StringDropdown& dropdown, int index) {
    Dropdown* control = dropdown.View().Dropdown();
    ASSERT_NE(control, nullptr);
    control->Show();
    control->Pick(index);
}

class SavesConsoleWindowTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The save file the window writes goes to a folder of the test's own, never the working directory
        // where other tests would read it.
        Application::SetPersistentDataPath(_data.Path());
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the templates and the test saves
        app::EmbeddedSavesRepository::ResetForTests();
        storage::testing::RegisterGameSaveProvider();
        save = storage::RegisteredSave();
        ASSERT_NE(save, nullptr);
        money = storage::testing::Base(*save).ChangeCurrency(0, 7, "test");
        window = std::make_shared<SavesConsoleWindow>();
    }
    void TearDown() override {
        window.reset();
        save.reset();
        app::EmbeddedSavesRepository::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }

    // The save file as the next start reads it.
    std::shared_ptr<storage::GameSaveData> Stored() const { return storage::testing::LoadStoredGameSave(); }

    wf::testing::TempDir _data;
    std::shared_ptr<storage::GameSaveData> save;
    int money = 0;
    std::shared_ptr<SavesConsoleWindow> window;
};

// The sample world's collection "Main" is picked at once with its saves by file name, the first selected:
// "Load" acts on any save, the first of the collection too.
TEST_F(SavesConsoleWindowTest, EverySaveOfTheDefaultCollectionCanBeLoadedTheFirstToo) {
    EXPECT_EQ(window->Caption(), "Saves");
    EXPECT_EQ(window->CategoriesDropdown().Value(), "Main");
    ASSERT_EQ(window->SavesDropdown().Items().Count(), 3);
    EXPECT_EQ(window->SavesDropdown().Items()[0]->Text(), "FreshStart");
    EXPECT_EQ(window->SavesDropdown().Items()[0]->Value, "Saves/Main/FreshStart");
    EXPECT_EQ(window->SavesDropdown().SelectedItemIndex(), 0);
    EXPECT_TRUE(window->LoadButton().Interactable());

    struct Case {
        int index;
        const char* question;
    };
    for (const Case& c : {Case{0, "Load save 'FreshStart'?"}, Case{1, "Load save 'Wealthy'?"},
                          Case{2, "Load save 'Veteran'?"}, Case{0, "Load save 'FreshStart'?"}}) {
        SCOPED_TRACE(c.index);
        Pick(window->SavesDropdown(), c.index);
        EXPECT_EQ(window->SavesDropdown().SelectedItemIndex(), c.index);
        EXPECT_TRUE(window->LoadButton().Interactable());
        Click(window->LoadButton());
        ASSERT_TRUE(window->ConfirmationShown());
        EXPECT_EQ(window->ConfirmationText().Text(), c.question);
        Click(window->NoButton());
        EXPECT_FALSE(window->ConfirmationShown());
    }
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(storage::testing::Base(*save).GetCurrency(0), money) << "a load answered No changes nothing";

    // A collection the index lacks leaves nothing to load.
    window->SelectCollection("NoSuchCollection");
    EXPECT_EQ(window->SavesDropdown().Items().Count(), 0);
    EXPECT_FALSE(window->LoadButton().Interactable());
}

// "Delete current save" asks first; No leaves the save, its registration and the application as they were.
TEST_F(SavesConsoleWindowTest, DeletingAsksAndNoChangesNothing) {
    Click(window->DeleteButton());
    ASSERT_TRUE(window->ConfirmationShown());
    EXPECT_EQ(window->ConfirmationText().Text(), "Delete current game save?");
    Click(window->NoButton());
    EXPECT_FALSE(window->ConfirmationShown());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_NE(app::NimboGameSaveData::DataProvider(), nullptr);
    EXPECT_FALSE(storage::StorageService::Instance().Keys().empty());
}

// Yes after "Load": the file holds the test save with the cloud flags cleared and marked changed by hand,
// the old save's provider can no longer write over it, and the application quits.
TEST_F(SavesConsoleWindowTest, LoadingReplacesTheFileClearsTheCloudFlagsAndQuits) {
    storage::testing::Core(*save).SetIsCloudSaveActivated(true);
    storage::testing::Core(*save).SetIsCloudSaveFirstSyncRequired(true);
    app::NimboGameSaveData::Save();
    Pick(window->SavesDropdown(), 1);
    Click(window->LoadButton());
    Click(window->YesButton());

    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(storage::StorageService::Instance().Keys().empty()) << "the quit's autosave writes nothing";
    const auto stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(storage::testing::Base(*stored).GetCurrency(0), 50000);
    EXPECT_EQ(storage::testing::Base(*stored).GetCurrency(2), 1200);
    EXPECT_FALSE(storage::testing::Core(*stored).IsCloudSaveActivated());
    EXPECT_FALSE(storage::testing::Core(*stored).IsCloudSaveFirstSyncRequired());
    EXPECT_TRUE(storage::testing::Core(*stored).IsCloudSaveChangedManually());
}

// A test save that is gone or does not read is logged, and the save, its file and the application stay.
TEST_F(SavesConsoleWindowTest, AMissingOrUnreadableTestSaveChangesNothing) {
    app::NimboGameSaveData::Save();
    for (const char* path : {"Saves/Main/NoSuchSave", "Saves/_EmbeddedSavesRepository"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        window->LoadSave(path);
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front().rfind("[Dev Console]: ", 0), 0u) << errors.front();
        EXPECT_FALSE(Application::QuitRequested());
        EXPECT_NE(app::NimboGameSaveData::DataProvider(), nullptr);
        EXPECT_EQ(storage::testing::Base(*Stored()).GetCurrency(0), money);
    }
}

// "Copy current save" puts the save on the clipboard as JSON.
TEST_F(SavesConsoleWindowTest, CopyingPutsTheSaveOnTheClipboardAsJson) {
    ConsoleUtils::SetClipboard("");
    window->CopySaveToClipboard();
    EXPECT_NE(ConsoleUtils::Clipboard().find("\"_currencies\":[" + std::to_string(money)), std::string::npos)
        << ConsoleUtils::Clipboard();
}

}  // namespace
}  // namespace wf::devconsole
