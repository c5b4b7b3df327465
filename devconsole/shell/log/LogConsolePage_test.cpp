/*
 * Drives the log page inside a running DevConsole and checks what it shows, counts and copies. The
 * fixture sets up a record cache and a console whose only addition is the log page, then clears
 * that page, so the tests start from zero counts and no lines. Records take one of two ways in:
 * straight through AddRecord, which acts at once, or through Debug::Log and a frame, which also
 * exercises the cache and the pump. Time moves only through Frames, so whatever the pump or a
 * routine does has to be checked after a call to it.
 */
#include "devconsole/shell/log/LogConsolePage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/NestedScrollRect.h"
#include "devconsole/shell/log/LogUtils.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// Hands the page out to the tests: AddLogPage returns a reference, and its address is kept as a
// plain pointer that does not own the page.
class LogConsole : public DevConsole {
public:
    void OnInitialize(IDevConsoleDesigner& designer) override {
        page = &LogConsolePageExtensions::AddLogPage(designer);
    }
    LogConsolePage* page = nullptr;
};

// Builds a record without touching Time, so a test that needs the time reads it back from the
// view.
LogRecord Record(LogType type, std::string message, std::string stack = {}) {
    LogRecord record;
    record.LogType = type;
    record.Message = std::move(message);
    record.StackTrace = std::move(stack);
    return record;
}

class LogConsolePageTest : public wf::testing::EngineTest {
protected:
    // The order matters: the resource root and the current cache must be in place before the
    // console's Init, because the page builds from templates and reads the current cache. The
    // reference taken here spans Init and is given back once the page exists.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        LogRecordsCache::ResetForTests();
        _cache = LogRecordsCache::Create();
        _cache->TrySetAsCurrent();
        _cache->IncReference();
        _console = std::make_shared<LogConsole>();
        DevConsoleConfig config;
        _console->Init(config);
        _cache->DecReference();  // as the module does: the page keeps capture running
        Frames(1);
        _page = _console->page;
        // Drops whatever was logged while the console started; otherwise exact counts such as "3"
        // or 257 would depend on start-up messages.
        _page->Clear();
    }
    // Undoes SetUp from the inside out: the console goes first, while the cache and the resources
    // its page uses are still there. From then on _page dangles.
    void TearDown() override {
        _console.reset();
        LogRecordsCache::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Reads the raw messages, not the lines, so expectations need no time or colour tags. A
    // filtered-out record keeps its view and is merely inactive, which is why RecordViews has to
    // be sifted here.
    std::vector<std::string> ShownMessages() const {
        std::vector<std::string> shown;
        for (LogRecordView* view : _page->RecordViews())
            if (view->GetGameObject().ActiveSelf()) shown.push_back(view->Record().Message);
        return shown;
    }

    LogCapture _quiet;
    std::shared_ptr<LogRecordsCache> _cache;
    std::shared_ptr<LogConsole> _console;
    LogConsolePage* _page = nullptr;
};

TEST_F(LogConsolePageTest, AFreshPageShowsErrorsOnlyAndCountsEveryKind) {
    EXPECT_EQ(_page->RecordsFilter(), 19);
    ASSERT_NE(_page->Overlay(), nullptr);
    // The page fills the first cell of the dashboard's row.
    const ConsoleDashboardScroll& scroll = *_console->View()->Dashboard()->Scroll();
    EXPECT_EQ(_page->RectTransform()->SizeDelta(), scroll.CellSize());
    EXPECT_EQ(_page->RectTransform()->AnchoredPosition(), (Vector2{0, 0}));
    struct Case {
        LogType type;
        const char* message;
        const char* icon;
    };
    // The order is relied on below: indices 0 to 2 are the error kinds, 3 is the warning and 4 the
    // information, and view i is compared with case i.
    const Case cases[] = {
        {LogType::Error, "e", "Error"},     {LogType::Assert, "a", "Error"},
        {LogType::Exception, "x", "Error"}, {LogType::Warning, "w", "Warning"},
        {LogType::Log, "i", "Info"},
    };
    for (const Case& c : cases) _page->AddRecord(Record(c.type, c.message));
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"e", "a", "x"}));
    const std::vector<LogRecordView*> views = _page->RecordViews();
    const InternalResourcesAsset& resources = InternalResources::Instance();
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::string expected = std::string("Icons/") + cases[i].icon;
        EXPECT_EQ(views[i]->Icon(), expected);
        const Color colour = i < 3    ? resources.ErrorIconColor
                             : i == 3 ? resources.WarningIconColor
                                      : resources.InfoIconColor;
        EXPECT_EQ(views[i]->IconColor(), colour);
    }
    // The loop compares the views with the resources alone and would pass if both held the same
    // wrong colour; this literal pins the value down.
    EXPECT_EQ(resources.ErrorIconColor, (Color{1, 0, 0, 1})) << "from the built-in asset";
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(views[1]->Text().rfind("<color=red>[", 0), 0u) << "an assert is red";
    EXPECT_EQ(_page->ErrorsButton()->BottomText(), "3");
    // The counts ignore the filter: the warning and the information are hidden at this point and
    // still read "1".
    EXPECT_EQ(_page->WarningsButton()->BottomText(), "1");
    EXPECT_EQ(_page->InfoButton()->BottomText(), "1");
    EXPECT_EQ(_page->Overlay()->ErrorsCounter()->CounterText(), "3");
    EXPECT_TRUE(_page->Overlay()->ErrorsCounter()->IndicatorShown());

    // A click flips the information bit on, so "i" joins in its place by age while "w" stays
    // hidden. The call after it goes the other way, from the page to the button, which must
    // follow.
    _page->InfoButton()->Click();
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"e", "a", "x", "i"}));
    _page->SetShowErrors(false);
    EXPECT_FALSE(_page->ErrorsButton()->Value());
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"i"}));
}

TEST_F(LogConsolePageTest, LinesCarryTimeMessageAndTheFirstFrameBelowTheLoggingCall) {
    // The first frame is the logging call itself and the next line is empty; both are passed over,
    // which leaves Game.Start() as the grey method.
    _page->AddRecord(Record(LogType::Warning, "careful", "Debug:LogWarning(Object)\n\nGame.Start()\nMain()"));
    _page->AddRecord(Record(LogType::Log, "ends with a feed\n", ""));
    const std::vector<LogRecordView*> views = _page->RecordViews();
    const std::string time = views[0]->Record().Time.ToString("T");
    EXPECT_EQ(views[0]->Text(),
              "<color=yellow>[" + time + "] careful\n</color><color=#999999>Game.Start()</color>");
    // The message's own line feed is not doubled, information gets no colour tag of its own, and
    // an empty stack still leaves the empty grey pair.
    EXPECT_EQ(views[1]->Text(), "[" + time + "] ends with a feed\n<color=#999999></color>");
}

TEST_F(LogConsolePageTest, ALongMessageShowsTruncatedAndCopiesWhole) {
    const std::string message(20000, 'm');
    _page->AddRecord(Record(LogType::Error, message));
    // The marker counts towards the limit: 14989 characters plus the 11 of "<truncated>" make
    // 15000. A message of exactly 15000 passes unchanged, as the next line checks.
    EXPECT_EQ(LogUtils::TruncateMessageIfRequired(message), std::string(14989, 'm') + "<truncated>");
    EXPECT_EQ(LogUtils::TruncateMessageIfRequired(std::string(15000, 'm')).size(), 15000u);
    LogRecordView& view = *_page->RecordViews().at(0);
    EXPECT_NE(view.Text().find(std::string(14989, 'm') + "<truncated>\n"), std::string::npos);
    PointerEventData click;
    view.OnPointerClick(click);
    LogRecordDetailsView& details = *_page->Details();
    EXPECT_TRUE(details.Shown());
    // The panel shows the shortened message, yet Copy below must yield all 20000 characters, so it
    // has to work from the record and not from the displayed text.
    EXPECT_EQ(details.MessageText().size(), 15000u);
    details.Copy();
    details.OnPointerClick(click);  // a click on the panel hides it
    EXPECT_FALSE(details.Shown());
    const std::string& copied = ConsoleUtils::Clipboard();
    EXPECT_EQ(copied.rfind("Type: Error\nTime: ", 0), 0u);
    EXPECT_NE(copied.find("\n\nMessage:\n" + message + "\n\nStack Trace:\n\n"), std::string::npos);
}

TEST_F(LogConsolePageTest, The257thRecordReusesTheFirstViewAndTheCountStaysTrue) {
    for (int i = 0; i < 256; ++i) _page->AddRecord(Record(LogType::Error, std::to_string(i)));
    // Taken while the page is exactly full, so that the next record has to recycle this view.
    LogRecordView* first = _page->RecordViews().front();
    _page->AddRecord(Record(LogType::Error, "256"));
    const std::vector<LogRecordView*> views = _page->RecordViews();
    EXPECT_EQ(views.size(), 256u);
    EXPECT_EQ(views.back(), first);
    EXPECT_EQ(first->Record().Message, "256");
    // Record "0" gave up its view, so "1" is now the oldest, and the reused view has moved to the
    // end of the list. The counts go on to 257 because they count records, not views.
    EXPECT_EQ(views.front()->Record().Message, "1");
    EXPECT_EQ(_page->ErrorsCount(), 257);
    EXPECT_EQ(_page->ErrorsButton()->BottomText(), "257");
}

TEST_F(LogConsolePageTest, ThePumpTakesAtMost256RecordsAFrame) {
    // 300 records wait for a single frame: the first takes 256 and the second the remaining 44.
    // InfoCount rises although information is filtered out by default.
    for (int i = 0; i < 300; ++i) Debug::Log("burst " + std::to_string(i));
    Frames(1);
    EXPECT_EQ(_page->InfoCount(), 256);
    Frames(1);
    EXPECT_EQ(_page->InfoCount(), 300);
}

TEST_F(LogConsolePageTest, DraggingTurnsAutoscrollOffAndTheBottomLeftTurnsItBackOn) {
    using Mode = LogConsolePage::AutoscrollMode;
    EXPECT_EQ(_page->Autoscroll(), Mode::Enabled);
    PointerEventData press;
    // The press alone turns autoscroll off, before anything has moved.
    _page->Scroll()->OnInitializePotentialDrag(press);
    EXPECT_EQ(_page->Autoscroll(), Mode::DisabledByScroll);
    EXPECT_FALSE(_page->AutoscrollButton()->Value());
    _page->OnScrollPositionChanged({0.5f, 0});
    EXPECT_EQ(_page->Autoscroll(), Mode::DisabledByScroll) << "not the left edge";
    // The corner has some tolerance: 0.1 from the left still counts as the edge, where 0.5 did
    // not.
    _page->OnScrollPositionChanged({0.1f, 0});
    EXPECT_EQ(_page->Autoscroll(), Mode::Enabled);
    EXPECT_TRUE(_page->AutoscrollButton()->Value());

    _page->AutoscrollButton()->Click();
    EXPECT_EQ(_page->Autoscroll(), Mode::DisabledByButton);
    // The press must not replace DisabledByButton with DisabledByScroll; if it did, the move to
    // the corner on the next line would switch autoscroll back on.
    _page->Scroll()->OnInitializePotentialDrag(press);
    _page->OnScrollPositionChanged({0, 0});
    EXPECT_EQ(_page->Autoscroll(), Mode::DisabledByButton) << "only the button turns it back on";
}

TEST_F(LogConsolePageTest, ClearResetsTheCountsToZeroAndTheClearButtonNeverStaysOn) {
    _page->AddRecord(Record(LogType::Error, "e"));
    _page->AddRecord(Record(LogType::Warning, "w"));
    // The button is a toggle, so a click would leave it on unless the page set it back.
    _page->ClearButton()->Click();
    EXPECT_FALSE(_page->ClearButton()->Value());
    EXPECT_TRUE(_page->RecordViews().empty());
    for (ToolbarToggleButton* button : {_page->ErrorsButton(), _page->WarningsButton(), _page->InfoButton()})
        EXPECT_EQ(button->BottomText(), "0");
    EXPECT_EQ(_page->ErrorsCount(), 0);
    EXPECT_FALSE(_page->Overlay()->ErrorsCounter()->IndicatorShown());
    EXPECT_FALSE(_page->Overlay()->WarningsCounter()->ContentShown());
}

TEST_F(LogConsolePageTest, AnErrorWhileClosedFlashesTheCounterAndLeavesTheIndicator) {
    ASSERT_FALSE(_console->IsOpen());
    Debug::LogError("boom");
    // One frame lets the pump bring the record in, which starts the counter although the console
    // is closed.
    Frames(1);
    OverlayCounter& counter = *_page->Overlay()->ErrorsCounter();
    EXPECT_EQ(counter.CounterText(), "1");
    EXPECT_TRUE(counter.ContentShown());
    const Vector2 expanded = counter.ContentPosition();
    // 57 frames are 0.95 s, still inside the first second. Nine more reach 1.1 s, within the 0.5 s
    // slide, and the last 30 reach 1.6 s, past its end at 1.5 s.
    Frames(57, 1.0f / 60);  // expanded for 1 s
    EXPECT_EQ(counter.ContentPosition(), expanded);
    Frames(9, 1.0f / 60);  // on its way out to the left
    EXPECT_LT(counter.ContentPosition().x, expanded.x);
    Frames(30, 1.0f / 60);
    EXPECT_FALSE(counter.ContentShown());
    EXPECT_FLOAT_EQ(counter.ContentPosition().x, -160) << "slid out by its own width";
    EXPECT_TRUE(counter.IndicatorShown());
}

TEST_F(LogConsolePageTest, TheLogToggleHidesTheOverlayAndKeepsThat) {
    ToolbarToggleButton& toggle = *_page->ToolbarToggle();
    EXPECT_EQ(toggle.TopText(), "Log");
    toggle.Click();
    EXPECT_FALSE(_page->Overlay()->Visible());
    // The fallback 7 tells a stored 0 from a missing key. The key is kOverlayVisibleKey behind a
    // prefix.
    EXPECT_EQ(Preferences::GetInt("Cygnet.DevConsole.LogOverlay.Visible", 7), 0);
}

TEST_F(LogConsolePageTest, WithAutoscrollTheNewestLineStaysInViewAsTheListGrows) {
    _console->Open();
    for (int i = 0; i < 60; ++i) _page->AddRecord(Record(LogType::Error, std::to_string(i)));
    Frames(2);
    RectTransform& content = *_page->Content();
    const float viewport = _page->Scroll()->GetComponent<RectTransform>()->Size().y;
    ASSERT_GT(content.Size().y, viewport) << "sixty lines are taller than the view";
    // At the bottom the content is shifted up by whatever does not fit: a content height of 1000
    // in a view of 400 would give 600.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, content.Size().y - viewport);
    EXPECT_EQ(_page->Autoscroll(), LogConsolePage::AutoscrollMode::Enabled);

    // Scrolled up by the user: autoscroll is off until the list is back at its bottom-left corner.
    PointerEventData press;
    // The press is what marks the scroll as the user's; moving the content from code, as below,
    // stands in for the drag itself.
    _page->Scroll()->OnInitializePotentialDrag(press);
    content.SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(_page->Autoscroll(), LogConsolePage::AutoscrollMode::DisabledByScroll);
    // Puts the list back at its bottom; the pump compares the position once a frame, so the mode
    // changes only after the next Frames call.
    content.SetAnchoredPosition({0, content.Size().y - viewport});
    Frames(1);
    EXPECT_EQ(_page->Autoscroll(), LogConsolePage::AutoscrollMode::Enabled);
}

TEST_F(LogConsolePageTest, ASidewaysDragOnTheRecordsPagesTheDashboard) {
    _console->Open();
    ConsoleDashboardScroll& dashboard = *_console->View()->Dashboard()->Scroll();
    const Vector2 before = dashboard.ContentPosition();
    NestedScrollRect& records = *_page->Scroll();
    PointerEventData data;
    data.position = {500, 500};
    records.OnInitializePotentialDrag(data);
    // Mostly horizontal, 12 across against 3 up, so the records' scroll hands the drag on to the
    // dashboard instead of taking it.
    data.delta = {-12, 3};
    data.position = {488, 503};
    records.OnBeginDrag(data);
    EXPECT_TRUE(records.IsRetranslated());
    data.position = {300, 503};
    records.OnDrag(data);
    EXPECT_LT(dashboard.ContentPosition().x, before.x) << "the dashboard follows the finger";
    records.OnEndDrag(data);
    // Autoscroll is off even though the drag went to the dashboard, since the press came before
    // the direction was known.
    EXPECT_EQ(_page->Autoscroll(), LogConsolePage::AutoscrollMode::DisabledByScroll)
        << "the press on the records";
}

}  // namespace
}  // namespace wf::devconsole
