/*
 * These tests drive the console's dropdown widgets inside a freshly created vertical layout, both
 * through their own methods and through the engine control behind them. Each test adds one or more
 * dropdowns to the shared window, changes items or selection, and then compares index, value,
 * caption and the control's state. The fixture also counts ValueChanged events for dropdowns made
 * by its helper, so tests can tell a change made by code from a user's pick.
 */
#include "devconsole/widgets/ConsoleDropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleLayouts.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// Covers the awkward enum cases: Usual shares the value 0 with Common, and Hidden is negative.
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Hidden = -1, Usual = 0 };
WF_ENUM_NAMES(Rarity, Common, Rare, Epic, Hidden, Usual)

class ConsoleDropdownTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root has to be set before the window is created, because widgets are built from
        // templates found under it. TearDown undoes the steps in reverse order.
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        _window = ConsoleVertictalLayout::Create();
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    // The quality list of a graphics window.
    IntDropdown& Quality() {
        IntDropdown& dropdown = IntDropdownExtensions::AddIntDropdownProperty(*_window, "Antialiasing");
        dropdown.AddItems({std::pair<int, std::string>{0, "Disabled"}, {2, "SMAA 2x"}, {4, "SMAA 4x"}});
        // Only dropdowns made here are counted; the handler captures the fixture, whose counter
        // starts at 0 for each test.
        dropdown.ValueChanged().Subscribe([this](IntDropdown&) { ++_raised; });
        return dropdown;
    }
    ConsoleVertictalLayout* _window = nullptr;
    int _raised = 0;
};

TEST_F(ConsoleDropdownTest, ANewDropdownHasNoSelection) {
    IntDropdown& dropdown = IntDropdownExtensions::AddIntDropdown(*_window);
    EXPECT_FALSE(dropdown.HasValue());
    EXPECT_EQ(dropdown.SelectedItemIndex(), -1);
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(dropdown.Caption(), "<none>");
    EXPECT_EQ(dropdown.MaxLines(), 10);
    dropdown.AddItem(8);
    EXPECT_EQ(dropdown.Items()[0]->Text(), "8") << "a generated text";
    EXPECT_EQ(dropdown.View().Dropdown()->Options()->at(0)->text, "8") << "the control shows the same record";
}

TEST_F(ConsoleDropdownTest, SelectingByCodeIsSilentAndOnlyTheUsersPickIsReported) {
    IntDropdown& dropdown = Quality();
    struct Case {
        int value, index, read;
        const char* caption;
    };
    for (Case c : {Case{2, 1, 2, "SMAA 2x"}, Case{3, -1, 0, "<none>"}, Case{4, 2, 4, "SMAA 4x"}}) {
        dropdown.SetValue(c.value);
        EXPECT_EQ(dropdown.SelectedItemIndex(), c.index) << c.value;
        EXPECT_EQ(dropdown.Value(), c.read) << c.value;
        EXPECT_EQ(dropdown.Caption(), c.caption) << c.value;
    }
    EXPECT_EQ(_raised, 0);

    // Selecting by index is silent too, so the single event counted below comes from Pick(2),
    // which moves the selection from "Disabled" to "SMAA 4x".
    dropdown.SetSelectedItemIndex(0);
    Dropdown* control = dropdown.View().Dropdown();
    control->Show();
    control->Pick(2);
    EXPECT_EQ(_raised, 1);
    EXPECT_EQ(dropdown.Value(), 4);
    EXPECT_EQ(dropdown.Caption(), "SMAA 4x");

    LogCapture log;
    // With three items the valid indexes are 0 to 2, so 3 is logged and index 2 stays selected; -1
    // is accepted and means no selection.
    dropdown.SetSelectedItemIndex(3);
    EXPECT_TRUE(log.Contains("no item at index 3 of 3")) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(dropdown.SelectedItemIndex(), 2) << "out of range changes nothing";
    dropdown.SetSelectedItemIndex(-1);
    EXPECT_FALSE(dropdown.HasValue());
    EXPECT_EQ(_raised, 1);
}

TEST_F(ConsoleDropdownTest, ChangingTheItemsKeepsTheSelectionUntilTheNextOne) {
    StringDropdown& saves = StringDropdownExtensions::AddStringDropdown(*_window);
    saves.AddItems({std::string("slot1"), std::string("slot2")}).SetValue("slot2");
    // Clearing the items leaves value and caption alone. Only the next SetValue looks the value up
    // again, and by then the list holds just "Slot2".
    saves.Items().Clear();
    EXPECT_EQ(saves.Value(), "slot2");
    EXPECT_EQ(saves.Caption(), "slot2");
    EXPECT_EQ(saves.View().Dropdown()->OptionCount(), 0) << "the control sees the cleared list";
    saves.AddItem("Slot2");
    saves.SetValue("slot2");
    EXPECT_FALSE(saves.HasValue()) << "values match case-sensitively";
}

TEST_F(ConsoleDropdownTest, AnEmptyEnumDropdownFillsItselfOnFirstUse) {
    EnumDropdown<Rarity>& rarity = EnumDropdownExtensions::AddEnumDropdown<Rarity>(*_window);
    // Nothing was added, so setting the value has to fill the list first; otherwise Epic would
    // find no item.
    rarity.SetValue(Rarity::Epic);
    std::vector<std::string> texts;
    for (const auto& item : rarity.Items()) texts.push_back(item->Text());
    // Unsigned order puts the negative value last; a value with two names shows its first one twice.
    EXPECT_EQ(texts, (std::vector<std::string>{"Common", "Common", "Rare", "Epic", "Hidden"}));
    EXPECT_EQ(rarity.SelectedItemIndex(), 3);
    rarity.RemoveItem(Rarity::Common);
    EXPECT_EQ(rarity.Items().Count(), 4) << "only the first item with the value goes";

    EnumDropdown<Rarity>& chosen = EnumDropdownExtensions::AddEnumDropdown<Rarity>(*_window);
    chosen.AddItem(Rarity::Rare, "Blue").AddItem(Rarity::Epic, "Purple").AddItem(Rarity::Common, "Grey");
    // Opening the console fills only a dropdown without items: this one keeps its three, while the
    // untouched one below gets all five names.
    chosen.OnConsoleOpening();
    EXPECT_EQ(chosen.Items().Count(), 3) << "items of its own are kept";
    EnumDropdown<Rarity>& opened = EnumDropdownExtensions::AddEnumDropdown<Rarity>(*_window);
    opened.OnConsoleOpening();
    EXPECT_EQ(opened.Items().Count(), 5);
    EXPECT_EQ(opened.SelectedItemIndex(), 0);
}

TEST_F(ConsoleDropdownTest, TheOpenedListScrollsTheSelectionTowardsItsMiddle) {
    using D = Scrollbar::Direction;
    struct Case {
        int selected, options, lines;
        D direction;
        std::optional<float> position;
    };
    // The expected numbers match five rows kept above the selection: 12 - 10 / 2 = 7 of the 20 -
    // 10 = 10 rows that do not fit, so 0.7 from the top or 1 - 0.7 = 0.3 from the bottom. Five
    // options fit in ten lines, so there is no position at all.
    const Case cases[] = {
        {12, 20, 10, D::BottomToTop, 0.3f},
        {12, 20, 10, D::TopToBottom, 0.7f},
        {29, 30, 10, D::BottomToTop, 0.0001f},
        {4, 5, 10, D::BottomToTop, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<float> got = AutoscrollPosition(c.selected, c.options, c.lines, c.direction);
        ASSERT_EQ(got.has_value(), c.position.has_value()) << c.selected << " of " << c.options;
        if (got) {
            EXPECT_NEAR(*got, *c.position, 1e-6f) << c.selected << " of " << c.options;
        }
    }

    IntDropdown& dropdown = IntDropdownExtensions::AddIntDropdown(*_window);
    for (int i = 0; i < 20; ++i) dropdown.AddItem(i);
    dropdown.SetSelectedItemIndex(12);
    dropdown.View().Dropdown()->Show();
    GameObject* list = dropdown.View().Dropdown()->List();
    ASSERT_NE(list, nullptr);
    Scrollbar* scrollbar = list->GetComponentInChildren<Scrollbar>();
    ASSERT_NE(scrollbar, nullptr);
    EXPECT_NEAR(scrollbar->Value(), 0.3f, 1e-6f);
}

TEST_F(ConsoleDropdownTest, MaxLinesSizesTheListTemplateInRowsOfTheDropdownsHeight) {
    IntDropdown& dropdown = IntDropdownExtensions::AddIntDropdown(*_window);
    dropdown.SetPreferredHeight(40);
    dropdown.SetMaxLines(5);
    // Five lines of height 40 make 200.
    EXPECT_EQ(dropdown.View().Dropdown()->Template()->Size().y, 200);
    EXPECT_EQ(dropdown.MaxLines(), 5);
}

TEST_F(ConsoleDropdownTest, TheCaptionOfTheSelectionReturnsAfterTheControlStarts) {
    IntDropdown& dropdown = Quality();
    dropdown.SetValue(2);
    dropdown.View().Dropdown()->RefreshShownValue();  // the control showing its own option
    // Puts the control on option 0 behind the widget's back, so the caption differs from the
    // selection until frames have run.
    dropdown.View().Dropdown()->SetValueWithoutNotify(0);
    dropdown.View().Dropdown()->RefreshShownValue();
    EXPECT_EQ(dropdown.Caption(), "Disabled");
    Frames(3);
    EXPECT_EQ(dropdown.Caption(), "SMAA 2x");
}

}  // namespace
}  // namespace wf::devconsole
