/*
 * Exercises a console's view through the console itself and through its dashboard's scroll. Each
 * test builds a console with Make, whose Init is where the pages get registered and the grid gets
 * its cell size, then opens, moves or drags it and reads back positions and the selected page. The
 * content moves left as the page index grows, so page n rests at x = -1000 * n. The resource root
 * is shared state: SetUp points it at the built-in data and TearDown resets it. Tests that build
 * several consoles destroy each view before the next pass.
 */
#include "devconsole/shell/view/ConsoleView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devconsole/shell/DevConsole.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::devconsole {
namespace {

// A page that exists only to be counted and moved to. It has no rect of its own, reports itself
// visible and interactable, and ignores the setters. Widgets are kept as plain pointers, so
// whoever adds one keeps ownership.
class Page : public IConsolePage {
public:
    explicit Page(std::string title) : _title(std::move(title)) {}
    std::string Title() const override { return _title; }
    const std::vector<IConsoleWidget*>& Widgets() const override { return _widgets; }
    void AddWidget(IConsoleWidget* widget) override { _widgets.push_back(widget); }
    wf::RectTransform* RectTransform() const override { return nullptr; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    bool Interactable() const override { return true; }
    void SetInteractable(bool) override {}

private:
    std::string _title;
    std::vector<IConsoleWidget*> _widgets;
};

// A console whose pages are 1000 units wide, from the built-in view template.
class PagesConsole : public DevConsole {
public:
    // The pages are made here, before Init, because OnInitialize only hands over the ones that
    // already exist.
    explicit PagesConsole(int count) {
        for (int i = 0; i < count; ++i) pages.push_back(std::make_unique<Page>("p" + std::to_string(i)));
    }
    void OnInitialize(IDevConsoleDesigner& designer) override {
        for (auto& page : pages) designer.AddPage(page.get());
        // Runs after the pages are added. The fixed 1000 by 500 cell with no gap is what every
        // expected position in these tests is computed from.
        View()->Dashboard()->Scroll()->SetGrid({1000, 500}, {0, 0});
    }
    // Held by unique_ptr, so the raw pointers given to AddPage stay valid wherever the vector
    // keeps its elements.
    std::vector<std::unique_ptr<Page>> pages;
};

// Gives each test the built-in resources and short ways to the dashboard and its content position.
class ConsoleViewTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        // Also undoes a root that a test has set for itself, and comes before the engine's own
        // teardown.
        Resources::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<PagesConsole> Make(int pages) {
        auto console = std::make_shared<PagesConsole>(pages);
        DevConsoleConfig config;
        console->Init(config);
        return console;
    }
    static ConsoleDashboard& Dashboard(DevConsole& console) { return *console.View()->Dashboard(); }
    static Vector2 Content(DevConsole& console) { return Dashboard(console).Scroll()->ContentPosition(); }

    // Built with the fixture, so it is already there when a test's Make runs and can be asked
    // afterwards what Init logged.
    LogCapture _log;  // the three-finger opener warns
};

TEST_F(ConsoleViewTest, TheViewComesFromItsTemplateWithTheDashboardClosed) {
    auto console = Make(1);
    EXPECT_FALSE(_log.Contains("is missing")) << "the view template is among the built-in resources";
    ConsoleDashboard& dashboard = Dashboard(*console);
    EXPECT_FALSE(dashboard.IsOpen());
    EXPECT_FALSE(dashboard.GetGameObject().ActiveSelf());
    EXPECT_EQ(dashboard.ToolbarWidgets().size(), 1u) << "the overlay button's toggle";
}

TEST_F(ConsoleViewTest, AMissingOrBrokenTemplateIsLoggedAndTheConsoleStillWorks) {
    // The cast is needed: a bare nullptr and a string literal have different types, and the braced
    // list could not be deduced.
    for (const char* text : {static_cast<const char*>(nullptr), "{\"root\": [broken"}) {
        SCOPED_TRACE(text ? "broken" : "missing");
        wf::testing::TempDir resources;
        std::filesystem::create_directories(resources / "Cygnet.DevConsole");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Make reads it. In the missing case the folder exists but stays empty.
        if (text) std::ofstream(resources / "Cygnet.DevConsole" / "ConsoleView.json") << text;
        Resources::SetRoot(resources.Path());
        // A capture for each pass, so that an error from the missing case cannot satisfy the check
        // in the broken one.
        LogCapture log;
        auto console = Make(2);
        bool named = false;
        for (const std::string& error : log.Messages(LogType::Error))
            named = named || error.find("\"Cygnet.DevConsole/ConsoleView\"") != std::string::npos;
        EXPECT_TRUE(named) << "the error names the template";
        EXPECT_TRUE(log.Contains("The console's asset \"Cygnet.DevConsole/InternalResources\" is missing."));
        // Even without a usable template the console has a view. This is an ASSERT because the
        // steps below dereference it.
        ASSERT_NE(console->View(), nullptr);
        console->Open();
        EXPECT_TRUE(console->IsOpen());
        EXPECT_EQ(Dashboard(*console).Pages().size(), 2u);
        console->Close();
        EXPECT_FALSE(console->IsOpen());
        Object::DestroyImmediate(&console->View()->GetGameObject());
    }
}

TEST_F(ConsoleViewTest, EitherCloseButtonClosesTheConsole) {
    for (const char* name : {"ConsoleCloseButton", "ConsoleCloseButtonBottom"}) {
        SCOPED_TRACE(name);
        auto console = Make(1);
        console->Open();
        GameObject* object = PointerInjection::FindLive(name);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<Button>(), nullptr);
        // Invokes the click event directly, so the test covers what the button is wired to and not
        // pointer handling.
        object->GetComponent<Button>()->onClick.Invoke();
        EXPECT_FALSE(console->IsOpen());
        // Both passes look buttons up by name. Removing this view keeps the next FindLive from
        // returning a button of the closed console.
        Object::DestroyImmediate(&console->View()->GetGameObject());
    }
}

TEST_F(ConsoleViewTest, TheArrowsShowOnlyWithMoreThanOnePage) {
    for (int pages : {1, 2, 3}) {
        SCOPED_TRACE(pages);
        auto console = Make(pages);
        console->Open();
        EXPECT_EQ(Dashboard(*console).ArrowsShown(), pages > 1);
        // A hidden arrow cannot be tapped.
        EXPECT_EQ(PointerInjection::FindLive("ConsoleLeftArrow") != nullptr, pages > 1);
        EXPECT_EQ(PointerInjection::FindLive("ConsoleRightArrow") != nullptr, pages > 1);
        Object::DestroyImmediate(&console->View()->GetGameObject());
    }
}

TEST_F(ConsoleViewTest, AMoveBeforeTheFirstOpeningLandsThereWithoutAGlide) {
    auto console = Make(3);
    console->MoveToPage(2);
    EXPECT_EQ(Dashboard(*console).SelectedPageIndex(), 2);
    console->Open();
    EXPECT_FALSE(Dashboard(*console).Scroll()->IsGliding());
    // Page 2 of 1000-unit pages: -2 * 1000 = -2000, reached as soon as Open returns, with no frame
    // run.
    EXPECT_EQ(Content(*console), (Vector2{-2000, 0}));
    console->MoveToPage(console->pages[0].get());  // open: a glide
    EXPECT_TRUE(Dashboard(*console).Scroll()->IsGliding());
    // A nullptr converts to the page pointer and not to an index, so this picks the page overload.
    // Nothing is asserted after it; the call only has to return.
    console->MoveToPage(nullptr);  // not on the dashboard: ignored
}

TEST_F(ConsoleViewTest, TheRightArrowOnTheLastPageOvershootsFiftyUnitsAtThreeTimesTheSpeed) {
    auto console = Make(2);
    console->MoveToPage(1);
    console->Open();
    ConsoleDashboard& dashboard = Dashboard(*console);
    dashboard.PressRightArrow();
    // Three times the normal speed of 2, which the left arrow below goes back to.
    EXPECT_FLOAT_EQ(dashboard.Scroll()->GlideSpeed(), 6);
    Frames(30);
    // The last page rests at -1000 and the overshoot adds -50. The selection stays at 1 because
    // 1050 / 1000 still rounds to 1.
    EXPECT_EQ(Content(*console), (Vector2{-1050, 0}));
    EXPECT_EQ(dashboard.SelectedPageIndex(), 1) << "pages wider than 100 units keep the last one selected";
    dashboard.PressLeftArrow();
    EXPECT_FLOAT_EQ(dashboard.Scroll()->GlideSpeed(), 2);
}

TEST_F(ConsoleViewTest, TheGlideEasesOutAndLastsHalfASecondAtSpeedTwo) {
    auto console = Make(3);
    console->Open();
    ConsoleDashboardScroll& scroll = *Dashboard(*console).Scroll();
    // The second argument asks for a glide; with false the content is at its place when the call
    // returns.
    scroll.SnapToCell({1, 0}, true);
    Frames(15, 1.0f / 60);  // a quarter of a second: progress 0.5
    // Progress is time times speed, 0.25 * 2 = 0.5, and the ease is 1 - 2^(-10 * progress). That
    // gives 1 - 1/32 = 0.96875, so about -968.75.
    EXPECT_NEAR(scroll.ContentPosition().x, -1000 * (1 - std::pow(2.0f, -5.0f)), 0.5f);
    EXPECT_TRUE(scroll.IsGliding());
    Frames(15, 1.0f / 60);
    EXPECT_FALSE(scroll.IsGliding());
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-1000, 0}));
    EXPECT_EQ(Dashboard(*console).SelectedPageIndex(), 1);
}

TEST_F(ConsoleViewTest, CellIndicesRoundHalvesToEvenAndClampIntoTheGrid) {
    auto console = Make(4);
    ConsoleDashboardScroll& scroll = *Dashboard(*console).Scroll();
    EXPECT_EQ(scroll.GridDimensions(), (ConsoleDashboardScroll::Cell{4, 1}));
    struct Case {
        float x;
        int column;
    };
    // The column is -x / 1000 rounded, with a half going to the even neighbour: 0.5 gives 0, 1.5
    // gives 2 and 2.5 also gives 2, while 1.499 gives 1 and 2.6 gives 3.
    for (const Case& c : {Case{-500, 0}, Case{-1500, 2}, Case{-2500, 2}, Case{-1499, 1}, Case{-2600, 3}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(scroll.GetCellIndex({c.x, 0}).column, c.column);
    }
    // A cell outside the grid returns the clamped cell but moves the content 50 units past it: +50
    // before the first page, and -3000 - 50 = -3050 after the last of four.
    EXPECT_EQ(scroll.SnapToCell({-1, 0}, false), (ConsoleDashboardScroll::Cell{0, 0}));
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{50, 0}));
    EXPECT_EQ(scroll.SnapToCell({9, 0}, false), (ConsoleDashboardScroll::Cell{3, 0}));
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-3050, 0}));
    // A cell size of zero leaves no grid to index, and both calls answer with cell (-1, -1).
    scroll.SetGrid({0, 0}, {0, 0});
    EXPECT_EQ(scroll.GetCellIndex({-1000, 0}), (ConsoleDashboardScroll::Cell{-1, -1}));
    EXPECT_EQ(scroll.SnapToCell({1, 0}, false), (ConsoleDashboardScroll::Cell{-1, -1}));
}

TEST_F(ConsoleViewTest, ThePagesRootReportsItsNewSizeAndTheGridFollows) {
    auto console = Make(4);
    ConsoleDashboardScroll& scroll = *Dashboard(*console).Scroll();
    ASSERT_EQ(scroll.GridDimensions(), (ConsoleDashboardScroll::Cell{4, 1}));
    // Something other than the dashboard resizes the pages root (a layout): two and a half pages wide.
    Transform* found = console->View()->GetTransform().Find("Dashboard/PagesViewport/Pages");
    ASSERT_NE(found, nullptr);
    GameObject* pages = &found->GetGameObject();
    auto* content = pages->GetComponent<ConsoleDashboardScrollContent>();
    ASSERT_NE(content, nullptr) << "the template's pages root reports to the scroll";
    EXPECT_EQ(content->Scroll(), &scroll);
    console->Open();  // a hidden dashboard hears of no size change
    pages->GetComponent<RectTransform>()->SetSizeDelta({2500, 1000});
    // 2500 / 1000 is two and a half pages and counts as 2 columns; 1000 / 500 gives 2 rows.
    EXPECT_EQ(scroll.GridDimensions(), (ConsoleDashboardScroll::Cell{2, 2}));
    EXPECT_EQ(scroll.ContentSize(), (Vector2{2500, 1000}));
}

TEST_F(ConsoleViewTest, AReleasedDragLandsOnTheNearestPageAfterFiveTimesTheLastStep) {
    auto console = Make(3);
    console->Open();
    ConsoleDashboardScroll& scroll = *Dashboard(*console).Scroll();
    scroll.SetViewportSize({1000, 500});
    scroll.BeginDrag({500, 0});
    scroll.Drag({300, 0});
    scroll.Drag({200, 0});     // content at -300, last step -100
    // -800 / 1000 rounds to column 1, so the content comes to rest at -1000.
    scroll.EndDrag({100, 0});  // -300 + (-100 * 5) = -800: page 1
    Frames(40);
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-1000, 0}));
    scroll.BeginDrag({0, 0});
    scroll.Drag({-3000, 0});
    scroll.EndDrag({-4000, 0});  // far past the last page: clamped to it
    Frames(40);
    // A drag past the end stops exactly on the last page, without the 50 units that an
    // out-of-range SnapToCell adds.
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{-2000, 0}));
}

}  // namespace
}  // namespace wf::devconsole
