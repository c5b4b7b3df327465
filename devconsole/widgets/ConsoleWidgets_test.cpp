/*
 * Builds console pages, windows, layouts and controls and compares their sizes, colours, captions
 * and click handling with exact expected values. The fixture points Resources at the builtin data,
 * so the widgets come from the real templates there. Sizes are read after a forced layout rebuild
 * and per-frame checks after Frames, while most other state is expected to change at once. Clicks
 * go through the Click helpers, as a user's would, whereas a value set from code is expected to
 * raise nothing. A window switched off is expected to reach the widgets below it through the
 * canvas groups, without touching their own flags.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <type_traits>
#include <vector>

#include "devconsole/shell/ConsoleParts.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/NestedScrollRect.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Layout.h"

namespace wf::devconsole {
namespace {

using widgettest::Click;

class ConsoleWidgetsTest : public wf::testing::EngineTest {
protected:
    // The engine fixture is set up before the resource root is changed, and TearDown undoes the
    // two in the opposite order.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
};

// A window the test builds its widgets in.
class TestWindow : public CustomConsoleWindow {};

// The four layout numbers of a strip, in this order, so {-1, 10, 1, -1} is a strip 10 high that
// stretches in width. A -1 stands where the strip makes no demand.
struct Strip {
    float preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
};

// Compares with EXPECT rather than ASSERT, so one wrong number does not hide the other three, and
// each failure names the case it came from.
void ExpectStrip(const LayoutElement& element, Strip expected, const std::string& where) {
    EXPECT_EQ(element.PreferredWidth(), expected.preferredWidth) << where;
    EXPECT_EQ(element.PreferredHeight(), expected.preferredHeight) << where;
    EXPECT_EQ(element.FlexibleWidth(), expected.flexibleWidth) << where;
    EXPECT_EQ(element.FlexibleHeight(), expected.flexibleHeight) << where;
}

TEST_F(ConsoleWidgetsTest, AWindowShowsItsCaptionBarOnlyWhileItHasACaption) {
    ConsolePage* page = ConsolePage::Create("");
    ConsoleWindow& window = ConsoleWindowExtensions::AddWindow(*page);
    EXPECT_FALSE(window.CaptionShown());
    // The new window is entered in the page's widget list, and its object hangs under the page's
    // Content rather than under the page's own object.
    EXPECT_EQ(page->Widgets(), (std::vector<IConsoleWidget*>{&window}));
    EXPECT_EQ(window.GetGameObject().Parent(), &page->Content()->GetGameObject());

    window.SetCaption("Saves");
    EXPECT_TRUE(window.CaptionShown());
    EXPECT_EQ(window.Caption(), "Saves");
    // Clearing the text hides the bar again: what counts is whether the caption is empty now, not
    // whether one was ever set.
    window.SetCaption("");
    EXPECT_FALSE(window.CaptionShown());
}

TEST_F(ConsoleWidgetsTest, AScrollablePageFillsItsViewUntilItsWindowsAreTallerThenScrolls) {
    LogCapture log;
    // The search passes true to take in inactive objects too, so a null result means the plain
    // template has no nested scroll at all, not just a disabled one.
    ConsolePage* plain = ConsolePage::Create("", false);
    EXPECT_EQ(plain->GetGameObject().GetComponentInChildren<NestedScrollRect>(true), nullptr)
        << "\"Pages/EmptyPage\"";
    ConsolePage* page = ConsolePage::Create("Services", true);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "\"Pages/ScrollableEmptyPage\" is there";
    EXPECT_EQ(page->Title(), "Services");
    auto* scroll = page->GetGameObject().GetComponentInChildren<NestedScrollRect>(true);
    ASSERT_NE(scroll, nullptr);
    RectTransform& content = *page->Content();
    auto* fitter = content.GetComponent<ScrollContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    ASSERT_NE(fitter->Viewport(), nullptr);
    // The expected sizes below are derived from the template's own viewport, so the test does not
    // depend on one fixed screen size. A view of height 0 would make the comparisons worthless,
    // hence the assertion that follows.
    const Vector2 view = fitter->Viewport()->Size();
    ASSERT_GT(view.y, 0);

    // One short window: the content is the view's size, anchored at the top-left of its own width.
    ConsoleWindowExtensions::AddWindow(*page, "Short");
    // The sizes are read straight away, without running a frame, so the layout has to be rebuilt
    // by hand after each change.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(content.Size(), view);
    EXPECT_EQ(content.AnchorMax(), content.AnchorMin()) << "both axes collapsed by the layout";
    // Its top-left corner stays on the view's, so the windows start where the view does.
    const Vector3 from = content.WorldCorners()[1], view0 = fitter->Viewport()->WorldCorners()[1];
    EXPECT_NEAR(from.x, view0.x, 0.01f);
    EXPECT_NEAR(from.y, view0.y, 0.01f);

    // Something taller than the view: the content takes its preferred height and scrolls.
    GameObject* tall = GameObject::Create("Tall", &content.GetTransform());
    tall->AddComponent<RectTransform>();
    // For a view 800 high this one element asks for 1600, which cannot fit whatever else is on the
    // page.
    tall->AddComponent<LayoutElement>()->SetPreferredHeight(view.y * 2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Strictly more than twice the view, because the short window still takes its own share beside
    // the tall element. The width stays that of the view, so the page scrolls up and down only.
    EXPECT_GT(content.Size().y, view.y * 2);
    EXPECT_EQ(content.Size().x, view.x);
}

TEST_F(ConsoleWidgetsTest, AScrollablePageOnTheDashboardHandsItsSidewaysDragsToThePaging) {
    LogCapture log;  // the default three-finger opener warns
    auto console = std::make_shared<DevConsole>();
    DevConsoleConfig config;
    console->Init(config);
    DevConsoleDesigner designer(*console);
    // This page is added through the designer of an initialised console, unlike the free-standing
    // pages above, so it has the dashboard's own scroll around it.
    ConsolePage& page = ConsolePageExtensions::AddPage(designer, "", true);
    auto* scroll = page.GetGameObject().GetComponentInChildren<NestedScrollRect>(true);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->HasLinkedComponents());
    console->Open();
    PointerEventData press;
    // Stands in for the pointer going down on the page. A nested scroll that finds no outer scroll
    // reports it in the log, so the absence of that message shows the link works.
    scroll->OnInitializePotentialDrag(press);
    EXPECT_FALSE(log.Contains(kNoParentScrollRectMessage)) << "it found its outer scroll";
    // The view is destroyed at once rather than at the end of a frame, so that it is gone before
    // the fixture is torn down.
    Object::DestroyImmediate(&console->View()->GetGameObject());
}

TEST_F(ConsoleWidgetsTest, TheFluentSettersChangeTheirOnePropertyAndReturnTheWidgetAsItsOwnType) {
    TestWindow window;
    ConsoleButton& button = ConsoleButtonExtensions::AddButton(window, "Unlock");
    // The starting value must be 1, or the -1 read further down would not prove that SetFixedWidth
    // changed it.
    ASSERT_EQ(button.FlexibleWidth(), 1) << "the template's";
    ConsoleButton& same = LayoutWidthApiExtensions::SetFixedWidth(button, 160);
    // Checked by the compiler: if the setter returned a base type, a call such as AddClickHandler
    // could no longer be chained after it.
    static_assert(
        std::is_same_v<decltype(LayoutWidthApiExtensions::SetFixedWidth(button, 160)), ConsoleButton&>);
    EXPECT_EQ(&same, &button);
    // A fixed width sets the minimum and the preferred width to the same 160 and takes away the
    // flexible share, so the button neither shrinks nor grows with its container.
    EXPECT_EQ(button.FlexibleWidth(), -1);
    EXPECT_EQ(button.MinWidth(), 160);
    EXPECT_EQ(button.PreferredWidth(), 160);
    EXPECT_EQ(button.Text(), "Unlock");
    EXPECT_EQ(ConsoleButtonExtensions::AddButton(window).Text(), "Button") << "the template's caption";

    // The left side comes first and the bottom last, so the padding goes from (1, 2, 3, 4) to (8,
    // 2, 3, 4) and then to (8, 2, 3, 9).
    LayoutPaddingApiExtensions::SetPadding(window, RectOffset(1, 2, 3, 4));
    LayoutPaddingApiExtensions::SetLeftPadding(window, 8);
    EXPECT_EQ(window.Padding(), RectOffset(8, 2, 3, 4)) << "only the left side changes";
    LayoutPaddingApiExtensions::SetBottomPadding(window, 9);
    EXPECT_EQ(window.Window().Padding(), RectOffset(8, 2, 3, 9)) << "the window's own record";
}

TEST_F(ConsoleWidgetsTest, ASpaceIsAStripAcrossTheContainerThatHoldsIt) {
    TestWindow window;
    ConsoleHorizontalLayout& across = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    ConsoleVertictalLayout& down = ConsoleVertictalLayoutExtensions::AddVerticalLayout(window);
    ConsolePropertyLayout& row = ConsolePropertyLayoutExtensions::AddPropertyLayout(window, "Row");
    struct Case {
        const char* where;
        IConsoleContainerWidget* container;
        float space;
        Strip expected;
    };
    // A negative space asks for the default, so -1 and -5 both give 10, while 0 is a real size and
    // gives a strip of no height. Only the horizontal layout puts the size in the width and
    // stretches in height. The other containers, the property row included, do the reverse.
    const Case cases[] = {
        {"a horizontal layout", &across, -1, {10, -1, -1, 1}},
        {"a vertical layout", &down, -1, {-1, 10, 1, -1}},
        {"a property row (not a horizontal layout itself)", &row, -1, {-1, 10, 1, -1}},
        {"a window", &window, -1, {-1, 10, 1, -1}},
        {"a negative space", &across, -5, {10, -1, -1, 1}},
        {"a space of 0", &down, 0, {-1, 0, 1, -1}},
    };
    for (const Case& c : cases) {
        // The container is passed by its interface, so the direction of the strip has to be found
        // from the object itself at run time.
        ConsoleSpace& space = ConsoleSpaceExtensions::AddSpace(*c.container, c.space);
        ASSERT_NE(space.Element(), nullptr);
        ExpectStrip(*space.Element(), c.expected, c.where);
    }
    // A space in a row lies in the row's own layout, after the title.
    ASSERT_EQ(row.Row().Widgets().size(), 2u);
    EXPECT_EQ(row.Row().Widgets()[0], &row.Title());
    // The row's own list leaves the title out, so it counts 1 widget where the inner layout counts
    // 2.
    EXPECT_EQ(row.Widgets().size(), 1u);

    // The default also applies to a later change: -3 reads back as 10, not as -3 and not as the
    // size held before.
    ConsoleSpace& space = ConsoleSpaceExtensions::AddSpace(down);
    space.SetSpace(-3);
    EXPECT_EQ(space.Space(), 10);
    // The orientation is the direction the strip runs in, not that of its container. Vertical
    // moves the 10 from the height to the width and the flexible 1 from the width to the height.
    space.SetOrientation(LayoutOrientation::Vertical);
    ExpectStrip(*space.Element(), {10, -1, -1, 1}, "turned across");
}

TEST_F(ConsoleWidgetsTest, ASplitterOnAWindowKeepsItsTemplatesLineAndOnARowStandsUp) {
    TestWindow window;
    Splitter& flat = SplitterExtensions::AddSplitter(window);
    ExpectStrip(*flat.View().Element(), {-1, 2, 1, -1}, "the template's horizontal line");
    EXPECT_EQ(flat.View().LineWidth(), 2);

    ConsoleHorizontalLayout& across = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(window);
    Splitter& upright = SplitterExtensions::AddSplitter(across);
    EXPECT_EQ(upright.View().Orientation(), LayoutOrientation::Vertical);
    // Standing up swaps the two axes: the line's thickness of 2 becomes the preferred width and
    // the stretch moves to the height, so {-1, 2, 1, -1} turns into {2, -1, -1, 1}.
    ExpectStrip(*upright.View().Element(), {2, -1, -1, 1}, "a line as wide as the template's is thick");
}

TEST_F(ConsoleWidgetsTest, APropertyRowsTitleIsSizedAndDimsTheFrameAfterItsControlsAreAllOff) {
    TestWindow window;
    ConsolePropertyLayout& row = ConsolePropertyLayoutExtensions::AddPropertyLayout(window, "Music");
    ConsoleText& title = row.Title().View();
    EXPECT_EQ(title.Text(), "Music");
    // The title may shrink to 200, would like 420, and takes no share of the spare width, which is
    // left to the row's controls.
    EXPECT_EQ(title.MinWidth(), 200);
    EXPECT_EQ(title.PreferredWidth(), 420);
    EXPECT_EQ(title.FlexibleWidth(), -1);

    ConsoleToggle& toggle = ConsoleToggleExtensions::AddToggle(row);
    ConsoleButton& button = ConsoleButtonExtensions::AddButton(row, "Reset");
    // Taken while everything is still usable, as the base for the comparisons below. GetColor
    // gives the colour that was set and ShownColor the one on display, so dimming must move only
    // the second.
    const float alpha = title.GetColor().a;
    toggle.SetInteractable(false);
    button.SetInteractable(false);
    EXPECT_TRUE(row.Title().Enabled()) << "not before the frame's check";
    Frames(1);
    EXPECT_FALSE(row.Title().Enabled());
    EXPECT_FLOAT_EQ(title.ShownColor().a, alpha * 0.3f);
    EXPECT_FLOAT_EQ(title.GetColor().a, alpha);
    // One usable control is enough to bring the title back, again at the next frame's check.
    button.SetInteractable(true);
    Frames(1);
    EXPECT_TRUE(row.Title().Enabled());
    EXPECT_FLOAT_EQ(title.ShownColor().a, alpha);

    // A row of texts only never changes its title.
    ConsoleText& label = ConsoleTextExtensions::AddLabelProperty(window, "Version", "1.0");
    // AddLabelProperty returns the text and not the row built around it, so the row is picked up
    // as the window's newest widget.
    auto* labelRow = dynamic_cast<ConsolePropertyLayout*>(window.Widgets().back());
    ASSERT_NE(labelRow, nullptr);
    EXPECT_EQ(labelRow->Widgets(), (std::vector<IConsoleWidget*>{&label}));
    labelRow->Title().SetEnabled(false);
    // With no control to follow, the per-frame check must leave the title alone, so the state set
    // by hand has to survive it.
    Frames(2);
    EXPECT_FALSE(labelRow->Title().Enabled());
}

TEST_F(ConsoleWidgetsTest, AToggleShowsItsValueWithoutRaisingAndDimsWhileItCannotBeUsed) {
    TestWindow window;
    ConsoleToggle& toggle = ConsoleToggleExtensions::AddToggleProperty(window, "Music");
    std::vector<bool> changes;
    ValueChangedApiExtensions::AddValueChangedHandler(
        toggle, [&](ConsoleToggle& changed) { changes.push_back(changed.Value()); });
    // The knob's x carries the value, -20 for off and 20 for on, while its y stays at -2.
    EXPECT_EQ(toggle.KnobPosition(), (Vector2{-20, -2}));
    ValueApiExtensions::SetValue(toggle, true);
    EXPECT_TRUE(changes.empty()) << "only the user's click raises";
    EXPECT_EQ(toggle.KnobPosition(), (Vector2{20, -2}));
    const Color bar = toggle.BarColor();
    const Color knob = toggle.KnobColor();
    ASSERT_NE(toggle.Bar(), nullptr);
    EXPECT_EQ(toggle.Bar()->GetColor(), bar);

    toggle.SetInteractable(false);
    Click(toggle);
    EXPECT_TRUE(toggle.Value()) << "ignored";
    EXPECT_TRUE(changes.empty());
    // Dimming scales red, green and blue and keeps alpha, by 0.6 for the bar and 0.5 for the knob:
    // a bar channel of 0.5 would show as 0.3.
    const Color dimmedBar{bar.r * 0.6f, bar.g * 0.6f, bar.b * 0.6f, bar.a};
    const Color dimmedKnob{knob.r * 0.5f, knob.g * 0.5f, knob.b * 0.5f, knob.a};
    EXPECT_EQ(toggle.BarColor(), dimmedBar);
    EXPECT_EQ(toggle.KnobColor(), dimmedKnob);
    EXPECT_EQ(toggle.Knob()->GetColor(), dimmedKnob);

    toggle.SetInteractable(true);
    EXPECT_EQ(toggle.BarColor(), bar);
    // Switches the toggle from true to false. The handler stores the value it reads during the
    // call, so a single false shows that the value changes before the handlers run and that
    // neither SetValue nor the ignored click raised.
    Click(toggle);
    EXPECT_EQ(changes, (std::vector<bool>{false})) << "once, with the value already switched";

    // The window made non-interactable stops the toggle, whose own flag still reads true.
    const Color offBar = toggle.BarColor();
    window.SetInteractable(false);
    EXPECT_TRUE(toggle.Interactable());
    EXPECT_FALSE(toggle.InteractableInHierarhy());
    Click(toggle);
    EXPECT_EQ(changes.size(), 1u);
    // The bar follows the state of the whole hierarchy and not the toggle's own flag, and it does
    // so without waiting for a frame.
    EXPECT_EQ(toggle.BarColor(), (Color{offBar.r * 0.6f, offBar.g * 0.6f, offBar.b * 0.6f, offBar.a}));
}

TEST_F(ConsoleWidgetsTest, ATextInAWindowThatCannotBeUsedShowsAThirdOfItsAlphaButReadsItsOwnColour) {
    TestWindow window;
    ConsoleText& text = ConsoleTextExtensions::AddText(window, "Hello");
    const Color color{0.2f, 0.4f, 0.6f, 0.8f};
    text.SetColor(color);
    window.SetInteractable(false);
    EXPECT_EQ(text.GetColor(), color);
    // Only alpha is scaled, from 0.8 to 0.24. The other three channels are shown as they were set.
    EXPECT_EQ(text.ShownColor(), (Color{0.2f, 0.4f, 0.6f, 0.8f * 0.3f}));
    window.SetInteractable(true);
    EXPECT_EQ(text.ShownColor(), color);

    // Disabled, it stays dimmed whatever the groups above allow.
    text.SetEnabled(false);
    EXPECT_FLOAT_EQ(text.ShownColor().a, 0.8f * 0.3f);
}

TEST_F(ConsoleWidgetsTest, TheWalkOverTheGroupsAboveStopsAtAGroupThatIgnoresItsParents) {
    TestWindow window;
    // Switched off before any child exists, so the texts below are born under a closed group
    // instead of seeing it close.
    window.SetInteractable(false);
    // Two levels below the window's group: dimmed.
    ConsoleVertictalLayout& plain = ConsoleVertictalLayoutExtensions::AddVerticalLayout(window);
    ConsoleText& below = ConsoleTextExtensions::AddText(plain, "below");
    // Below an interactable group that ignores its parents: not dimmed, though the window's is off.
    ConsoleVertictalLayout& own = ConsoleVertictalLayoutExtensions::AddVerticalLayout(window);
    own.Group()->SetIgnoreParentGroups(true);
    ConsoleText& shielded = ConsoleTextExtensions::AddText(own, "shielded");
    Frames(1);  // texts added under a closed group find out before their first frame
    EXPECT_LT(below.ShownColor().a, below.GetColor().a);
    EXPECT_EQ(shielded.ShownColor().a, shielded.GetColor().a);
    // An ignoring group that is itself off still stops the walk, and counts.
    own.SetInteractable(false);
    // Read with no frame in between: a text that already exists learns of a change in a group
    // above it at once.
    EXPECT_LT(shielded.ShownColor().a, shielded.GetColor().a);
}

TEST_F(ConsoleWidgetsTest, AButtonThatCannotBeUsedIgnoresClicksAndComesBack) {
    TestWindow window;
    int clicks = 0;
    ConsoleButton& button =
        ConsoleButtonExtensions::AddButton(window, "Go").AddClickHandler([&](ConsoleButton&) { ++clicks; });
    Click(button);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    EXPECT_FALSE(button.InteractableInHierarchy());
    Click(button);
    EXPECT_EQ(clicks, 1);
    // The button's own flag is on again here, so the next ignored click can only be due to the
    // window's group.
    button.SetInteractable(true);
    window.SetInteractable(false);
    EXPECT_FALSE(button.InteractableInHierarchy()) << "the window's group";
    Click(button);
    EXPECT_EQ(clicks, 1);
    window.SetInteractable(true);
    // The count goes to 2 and not to 4: clicks made while the button was blocked are dropped, not
    // kept for later.
    Click(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ConsoleWidgetsTest, VisibleIsTheWidgetsOwnFlagWhateverItsParents) {
    TestWindow window;
    ConsoleText& text = ConsoleTextExtensions::AddText(window, "x");
    window.SetVisible(false);
    // A true flag therefore does not mean that the text is on screen. Code that needs to know that
    // must look at the parents as well.
    EXPECT_TRUE(text.Visible());
    text.SetVisible(false);
    EXPECT_FALSE(text.Visible());
    EXPECT_FALSE(window.Visible());
}

// A missing template is a packaging fault: logged, and a bare widget of the right kind stands in.
TEST_F(ConsoleWidgetsTest, WithoutItsTemplateALayoutIsLoggedAndStillArrangesItsChildren) {
    wf::testing::TempDir empty;
    // Replaces the root set by the fixture with an empty directory, so that the layout's template
    // cannot be found. TearDown resets the root afterwards.
    Resources::SetRoot(empty.Path());
    LogCapture log;
    ConsoleVertictalLayout* column = ConsoleVertictalLayout::Create();
    EXPECT_TRUE(log.Contains("\"Cygnet.DevConsole/Controls/ConsoleVerticalLayout\" is missing"));
    LayoutSpacingApiExtensions::SetSpacing(*column, 12);
    EXPECT_EQ(column->Spacing(), 12);
    EXPECT_NE(column->GetComponent<VerticalLayoutGroup>(), nullptr) << "a column, not a row";
}

}  // namespace
}  // namespace wf::devconsole
