/*
 * Exercises the value switchers through their public calls and through simulated button presses.
 * The fixture wires an integer switcher to two buttons, a text view and two recorders, and
 * collects in raised what ValueChanged reports, so a test can tell one redraw from two. The last
 * tests build string, localized text and icon switchers by hand, without buttons, and check what
 * reaches the view.
 */
#include "ui/controls/ValueSwitchers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "ui/buttons/ButtonTestSupport.h"

namespace wf::ui {
namespace {

// A state changer that remembers what it was told last.
class RecordingStateChanger : public UIStateChanger {
public:
    // Keeps the whole sequence, so tests can check the last answer and also that no call came.
    void ChangeState(bool isAvailable) override { told.push_back(isAvailable); }
    std::vector<bool> told;
};

class ValueSwitcherTest : public testing::ButtonTest {
protected:
    IntValueSwitcher* MakeSwitcher(std::vector<int> values, bool cycle) {
        GameObject* root = GameObject::Create("Amount", &canvas->GetTransform());
        // Inactive while it is being wired: OnEnable subscribes to the buttons given by SetParts,
        // so activation comes last.
        root->SetActive(false);
        next = MakeButton<NimboButton>("Next");
        previous = MakeButton<NimboButton>("Previous");
        next->GetTransform().SetLocalPosition(Vector3(300, 0, 0));
        previous->GetTransform().SetLocalPosition(Vector3(-300, 0, 0));
        view = GameObject::Create("View", &root->GetTransform())->AddComponent<Text>();
        auto* switcher = root->AddComponent<IntValueSwitcher>();
        nextState = root->AddComponent<RecordingStateChanger>();
        previousState = root->AddComponent<RecordingStateChanger>();
        switcher->SetParts(root->AddComponent<CanvasGroup>(), next, previous, view);
        switcher->SetStateChangers(nextState, previousState);
        switcher->SetValuesList(values);
        switcher->SetCanCycleThrough(cycle);
        switcher->ValueChanged.Subscribe([this](int value, IntValueSwitcher&) { raised.push_back(value); });
        root->SetActive(true);
        return switcher;
    }

    NimboButton* next = nullptr;
    NimboButton* previous = nullptr;
    Text* view = nullptr;
    RecordingStateChanger* nextState = nullptr;
    RecordingStateChanger* previousState = nullptr;
    std::vector<int> raised;
};

TEST_F(ValueSwitcherTest, WithoutCyclingTheIndexStopsAtTheEndsAndTheButtonsFollow) {
    IntValueSwitcher* switcher = MakeSwitcher({10, 20, 30}, false);
    EXPECT_EQ(switcher->Index(), -1);
    EXPECT_EQ(switcher->Value(), 10) << "the first value while nothing is set";

    // 7 is clamped to 2, the last index: next is told 2 < 2, false, and previous 2 > 0, true.
    switcher->SetIndex(7);
    EXPECT_EQ(switcher->Index(), 2);
    EXPECT_EQ(view->GetText(), "30");
    EXPECT_EQ(nextState->told, std::vector<bool>{false});
    EXPECT_EQ(previousState->told, std::vector<bool>{true});

    PressFor("Previous", 0.05f);
    PressFor("Previous", 0.05f);
    EXPECT_EQ(switcher->Index(), 0);
    EXPECT_EQ(nextState->told.back(), true);
    EXPECT_EQ(previousState->told.back(), false);
    EXPECT_EQ(raised, (std::vector<int>{30, 20, 10}));

    // The requested -1 is clamped to 0, which equals the old index, so neither the changers nor
    // the event run.
    switcher->Previous();
    EXPECT_EQ(raised.size(), 3u) << "a step past the end changes and raises nothing";
    EXPECT_EQ(nextState->told.size(), 3u);
}

TEST_F(ValueSwitcherTest, WithCyclingTheIndexWrapsAndTheStateChangersAreLeftAlone) {
    // With 3 values: -4 + 3 + 3 = 2, -1 + 3 = 2, 5 % 3 = 2, 3 % 3 = 0, and 1 stays 1.
    const std::vector<std::pair<int, int>> cases = {{-4, 2}, {-1, 2}, {5, 2}, {3, 0}, {1, 1}};
    IntValueSwitcher* switcher = MakeSwitcher({10, 20, 30}, true);
    for (const auto& [requested, expected] : cases) {
        switcher->SetIndex(requested);
        EXPECT_EQ(switcher->Index(), expected) << requested;
    }
    // The last case left the index at 1, so two presses give 2 and then 3 % 3 = 0.
    PressFor("Next", 0.05f);
    EXPECT_EQ(switcher->Index(), 2);
    PressFor("Next", 0.05f);
    EXPECT_EQ(switcher->Index(), 0);
    // The changers are told only in the branch that clamps, which cycling over a filled list
    // skips.
    EXPECT_TRUE(nextState->told.empty());
    EXPECT_TRUE(previousState->told.empty());
}

TEST_F(ValueSwitcherTest, SettingAValueRedrawsEvenWhenItIsAlreadyShown) {
    IntValueSwitcher* switcher = MakeSwitcher({10, 20, 30}, false);
    switcher->SetIndex(1);
    raised.clear();
    // The index is already 1, so SetIndex will do nothing, and the right text can come back only
    // through the redraw that SetValue does itself.
    view->SetText("scribbled");
    switcher->SetValue(20);
    EXPECT_EQ(raised, std::vector<int>{20}) << "once when the index stays";
    EXPECT_EQ(view->GetText(), "20");
    switcher->SetValue(30);
    // SetIndex raises 30 for the move from 1 to 2, and SetValue raises it again.
    EXPECT_EQ(raised, (std::vector<int>{20, 30, 30})) << "twice when the index moves";
    switcher->SetValue(99);
    EXPECT_EQ(raised.size(), 3u) << "a value not in the list is ignored";
}

TEST_F(ValueSwitcherTest, AnEmptySwitcherHasTheDefaultValueAndNoIndex) {
    IntValueSwitcher* switcher = MakeSwitcher({}, false);
    EXPECT_EQ(switcher->Value(), 0);
    EXPECT_EQ(switcher->MaxIndex(), -1);
    // An empty list maps the requested index to -1, the value it already has, so no event is
    // raised.
    switcher->SetIndex(0);
    EXPECT_EQ(switcher->Index(), -1);
    EXPECT_TRUE(raised.empty());
}

TEST_F(ValueSwitcherTest, TheButtonsStepOnlyWhileTheSwitcherIsEnabled) {
    IntValueSwitcher* switcher = MakeSwitcher({1, 2, 3}, false);
    switcher->SetIndex(0);
    // OnDisable removes the click handlers but keeps the index, so after enabling the press goes
    // on from 0 to 1.
    switcher->SetEnabled(false);
    PressFor("Next", 0.05f);
    EXPECT_EQ(switcher->Index(), 0);
    switcher->SetEnabled(true);
    PressFor("Next", 0.05f);
    EXPECT_EQ(switcher->Index(), 1);
}

TEST_F(ValueSwitcherTest, StringsShowAsTheyAre) {
    GameObject* root = GameObject::Create("Names", &canvas->GetTransform());
    Text* text = GameObject::Create("View", &root->GetTransform())->AddComponent<Text>();
    auto* switcher = root->AddComponent<StringValueSwitcher>();
    switcher->SetParts(nullptr, nullptr, nullptr, text);
    switcher->SetValuesList(std::vector<std::string>{"Wood", "Stone"});
    switcher->SetValue("Stone");
    EXPECT_EQ(text->GetText(), "Stone");
    // With no canvas group set, alpha reads as 0.
    EXPECT_EQ(switcher->alpha(), 0.0f);
}

// An icon library of the test: the sprite registered under "icon_" + key, or none without a library.
class TestIcons : public IIconProvider {
public:
    static TestIcons* Instance() { return instance; }
    std::shared_ptr<Sprite> GetSprite(const std::string& key) override {
        return Sprite::Named("icon_" + key);
    }
    static inline TestIcons* instance = nullptr;
};

class TestIconSwitcher : public IconValueSwitcher<TestIcons> {};

TEST_F(ValueSwitcherTest, KeysBecomeLocalizedTextKeysOrIconsFromTheLibrary) {
    GameObject* root = GameObject::Create("Keys", &canvas->GetTransform());
    GameObject* label = GameObject::Create("Label", &root->GetTransform());
    label->AddComponent<Text>();
    auto* localized = root->AddComponent<LocalizedTextValueSwitcher>();
    localized->SetParts(nullptr, nullptr, nullptr, label->AddComponent<services::LocalizedTextModule>());
    localized->SetValuesList(std::vector<std::string>{"music_key", "sound_key"});
    localized->SetIndex(1);
    EXPECT_EQ(localized->CurrentValueView()->Key(), "sound_key");

    Image* icon = GameObject::Create("Icon", &root->GetTransform())->AddComponent<Image>();
    auto* icons = root->AddComponent<TestIconSwitcher>();
    icons->SetParts(nullptr, nullptr, nullptr, icon);
    icons->SetValuesList(std::vector<std::string>{"wood", "stone"});
    {
        LogCapture log;
        icons->SetIndex(0);
        EXPECT_TRUE(log.Contains("no icon library")) << "without a library the image is left as it is";
        EXPECT_EQ(icon->GetSprite(), nullptr);
    }
    TestIcons library;
    TestIcons::instance = &library;
    // The step without a library already moved the index to 0, so another index is needed to
    // trigger a redraw.
    icons->SetIndex(1);
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("icon_stone"));
    // The library is a local object, so the pointer is cleared before it goes out of scope.
    TestIcons::instance = nullptr;
}

}  // namespace
}  // namespace wf::ui
