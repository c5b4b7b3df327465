/*
 * Builds the console's system information window without a real platform behind it and reads back
 * its sections, report text, widgets and clipboard output. A test that needs a window passes the
 * constructor a lambda in place of the platform's advertising identifier request: it either
 * refuses by returning false or keeps the callback so that the test can answer later. Extra
 * sections and records are added before OnConsoleInitialize, and the widgets are read after it.
 * The clipboard is reached through static calls and outlives a single window, so the fixture
 * empties it before a test starts.
 */
#include "devconsole/windows/SystemInfoWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

using widgettest::Click;

class SystemInfoWindowTest : public wf::testing::EngineTest {
protected:
    // The base fixture comes first and the resource root second, so the templates can be found by
    // the time a test body builds its window. Emptying the clipboard keeps text copied by an
    // earlier test from satisfying a later expectation.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        ConsoleUtils::SetClipboard({});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the resource root goes while the engine fixture is
        // still up.
        Resources::Reset();
        EngineTest::TearDown();
    }

    std::vector<std::string> SectionNames(const SystemInfoWindow& window) const {
        std::vector<std::string> names;
        for (const auto& section : window.Sections()) names.push_back(section->Name());
        return names;
    }

    // The buttons of the window's rows, in order.
    static std::vector<ConsoleButton*> Buttons(const SystemInfoWindow& window) {
        std::vector<ConsoleButton*> buttons;
        // Looks only at buttons that sit directly in a horizontal row of the window; a button
        // placed straight in the window or nested deeper is not found. The order of rows, then of
        // parts within a row, is kept because the report test picks buttons by index.
        for (IConsoleWidget* widget : window.Widgets())
            if (auto* row = dynamic_cast<ConsoleHorizontalLayout*>(widget))
                for (IConsoleWidget* part : row->Widgets())
                    if (auto* button = dynamic_cast<ConsoleButton*>(part)) buttons.push_back(button);
        return buttons;
    }

    // A designer the window never uses.
    struct NoDesigner : IDevConsoleDesigner {
        IConsoleDashboardDesigner* Dashboard() const override { return nullptr; }
        IConsoleOverlayDesigner* Overlay() const override { return nullptr; }
        void AddPage(IConsolePage*) override {}
        void AddInitializeAction(ConsoleInitializeAction) override {}
    } _designer;
};

// The line ends are dropped and a final newline adds no extra entry, so "a\n\nb\n" gives "a", ""
// and "b". A blank line thus shows up as an empty string, which the report test uses as its
// separator.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(SystemInfoWindowTest, TheSectionsComeInOrderWithAddedOnesBeforeMiscWhichIsAlwaysLast) {
    SystemInfoWindow window([](const auto&) { return false; });
    EXPECT_EQ(window.Caption(), "System Info");
    EXPECT_EQ(window.Spacing(), 10);
    EXPECT_EQ(SectionNames(window), (std::vector<std::string>{"Project", "Device", "CPU", "GPU", "Misc"}));
    window.AddSection("Game").AddRecord("Level", "Level");
    // Compares addresses, not names: asking for a section that exists must hand back that same
    // object instead of adding a second one.
    EXPECT_EQ(&window.GetOrAddSection("Game"), window.GetSection("Game"));
    EXPECT_EQ(window.IndexOfSection("game"), -1) << "section names are exact";
    // Game was added after the built-in sections were already there, Misc among them. The
    // expectation that Game stands before Misc is made after this call, not directly after
    // AddSection.
    window.OnConsoleInitialize(_designer);
    EXPECT_EQ(SectionNames(window),
              (std::vector<std::string>{"Project", "Device", "CPU", "GPU", "Game", "Misc"}));
    EXPECT_EQ(window.MiscSection().Name(), "Misc");
}

TEST_F(SystemInfoWindowTest, AddOrReplaceMatchesRecordNamesIgnoringCaseAndKeepsThePlace) {
    SystemInfoWindow window([](const auto&) { return false; });
    SystemInfoSection& project = *window.GetSection("Project");
    ASSERT_EQ(project.IndexOfRecord("Version"), 0);
    // The first call differs from "Version" only in case, so it overwrites record 0 with both the
    // new name and the new value. The second matches nothing and is appended, so the three records
    // the section started with become four and the new one has index 3.
    project.AddOrReplaceRecord("version", "2.5.0").AddOrReplaceRecord("Commit id", "abc");
    ASSERT_EQ(project.Records().size(), 4u);
    EXPECT_EQ(project.Records()[0]->Name(), "version");
    EXPECT_EQ(project.Records()[0]->Value(), "2.5.0");
    EXPECT_EQ(project.Records()[3]->Name(), "Commit id");
    EXPECT_TRUE(project.RemoveRecord("COMMIT ID"));
    // The record went with the call above, so the same name in another case now finds nothing and
    // the result is false.
    EXPECT_FALSE(project.RemoveRecord("Commit id"));
}

TEST_F(SystemInfoWindowTest, TheReportUnderlinesEachNameAndLeavesOneBlankLineBetweenSections) {
    SystemInfoWindow window([](const auto&) { return false; });
    window.AddSection("Game").AddRecord("Empty", "").AddRecord("Level", "Level");
    window.OnConsoleInitialize(_designer);
    const std::vector<std::string> lines = Lines(window.CreateReport());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A section name is the first line or a line that follows a blank one; other lines are
        // passed over. The record "Empty: " is no separator, since its line still holds the name
        // and the colon.
        if (i > 0 && !lines[i - 1].empty()) continue;
        ASSERT_LT(i + 1, lines.size());
        ASSERT_FALSE(lines[i].empty()) << "one blank line only, at line " << i;
        names.push_back(lines[i]);
        // The underline is as long as the name: "Game" has four letters and gets "====".
        EXPECT_EQ(lines[i + 1], std::string(lines[i].size(), '=')) << lines[i];
    }
    EXPECT_EQ(names, SectionNames(window));
    const std::string game = "Game\n====\nEmpty: \nLevel: Level\n";
    // The text of Game already ends in a newline, so the single newline put before Misc makes
    // exactly one blank line, as do the two in front of Game.
    EXPECT_NE(window.CreateReport().find("\n\n" + game + "\nMisc\n====\nIDFA: Not supported\n"),
              std::string::npos)
        << window.CreateReport();

    // Each section's Copy takes that section; Copy All the whole report.
    const std::vector<ConsoleButton*> buttons = Buttons(window);
    ASSERT_EQ(buttons.size(), 6u + 1u + 1u) << "six sections, the IDFA's Copy and Copy All";
    EXPECT_EQ(buttons.back()->Text(), "Copy All");
    EXPECT_EQ(buttons.back()->PreferredWidth(), 150);
    // Index 4 is the fifth section's button: Project, Device, CPU and GPU take 0 to 3, then comes
    // Game. The IDFA's own Copy belongs to Misc and so cannot shift this index.
    Click(*buttons[4]);
    EXPECT_EQ(ConsoleUtils::Clipboard(), game);
    Click(*buttons.back());
    EXPECT_EQ(ConsoleUtils::Clipboard(), window.CreateReport());
}

TEST_F(SystemInfoWindowTest, TheShaderLevelIsAModelNumberWithOneDecimal) {
    // The level is ten times the model number: 45 splits into 4 and 5 and reads "4.5". The cases
    // 50 and 0 make sure that a zero decimal is still written.
    const std::pair<int, const char*> cases[] = {{45, "4.5"}, {50, "5.0"}, {35, "3.5"}, {0, "0.0"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(SystemInfoWindow::ShaderLevelText(level), text) << level;
}

TEST_F(SystemInfoWindowTest, TheAdvertisingIdentifierShowsWhatThePlatformAnswers) {
    // Without the request: "Not supported" and Copy stays off.
    SystemInfoWindow unsupported([](const auto&) { return false; });
    unsupported.OnConsoleInitialize(_designer);
    // The identifier is expected as the first record of Misc. A record of another type turns into
    // null here, and the assertion below ends the test before it is used.
    auto* idfa =
        dynamic_cast<AdvertisingIdentifierRecord*>(unsupported.MiscSection().Records().front().get());
    ASSERT_NE(idfa, nullptr);
    EXPECT_EQ(idfa->Name(), "IDFA");
    EXPECT_EQ(idfa->Value(), "Not supported");
    EXPECT_EQ(idfa->ValueView()->Text(), "Not supported");
    EXPECT_FALSE(idfa->CopyButton()->Interactable());

    // A late answer fills the value and enables Copy; an empty one reads as a failure.
    struct Case {
        std::string answer;
        std::string shown;
        bool copyable;
    };
    for (const Case& c :
         {Case{"6D92078A-8246-4BA4-AE5B-76104861E7DC", "6D92078A-8246-4BA4-AE5B-76104861E7DC", true},
          Case{"", "Failed to request", false}}) {
        // Declared before the window, so it is destroyed after it, and the lambda's reference to
        // it stays valid for as long as the window lives. The callback is copied into it because
        // the parameter is only a reference.
        Application::AdvertisingIdentifierCallback pending;
        SystemInfoWindow window([&](const Application::AdvertisingIdentifierCallback& callback) {
            pending = callback;
            return true;
        });
        window.OnConsoleInitialize(_designer);
        auto* record =
            dynamic_cast<AdvertisingIdentifierRecord*>(window.MiscSection().Records().front().get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->ValueView()->Text(), "Requesting...");
        ASSERT_TRUE(pending);
        pending(c.answer, true, "");
        EXPECT_EQ(record->Value(), c.shown);
        EXPECT_EQ(record->ValueView()->Text(), c.shown);
        EXPECT_EQ(record->CopyButton()->Interactable(), c.copyable);
        if (c.copyable) {
            Click(*record->CopyButton());
            EXPECT_EQ(ConsoleUtils::Clipboard(), c.answer);
        }
    }
}

TEST_F(SystemInfoWindowTest, RecordsWithoutAValueAreLeftOutOfTheView) {
    SystemInfoWindow window([](const auto&) { return false; });
    window.GetSection("Project")->AddRecord("Empty", "");
    window.OnConsoleInitialize(_designer);
    int rows = 0;
    for (IConsoleWidget* widget : window.Widgets()) {
        auto* row = dynamic_cast<ConsoleHorizontalLayout*>(widget);
        // A plain record's row has exactly two widgets, the name and the value. Rows of another
        // size are skipped, which is how the IDFA's row with its Copy button stays out of the
        // count.
        if (!row || row->Widgets().size() != 2) continue;
        auto* name = dynamic_cast<ConsoleText*>(row->Widgets()[0]);
        ASSERT_NE(name, nullptr);
        EXPECT_NE(name->Text(), "Empty:");
        EXPECT_EQ(name->PreferredWidth(), 250);
        EXPECT_EQ(name->TextAlignment(), TextAnchor::MiddleRight);
        ++rows;
    }
    std::size_t records = 0;
    for (const auto& section : window.Sections()) records += section->Records().size();
    // The sum takes in the added empty record and the IDFA, hence the two taken off. The cast
    // comes before the subtraction so that both sides are compared as signed numbers.
    EXPECT_EQ(rows, static_cast<int>(records) - 2)
        << "all but the empty one and the IDFA, which has its button";
}

}  // namespace
}  // namespace wf::devconsole
