/*
 * Tests the dropdown's index, picks and loading from a scene document, and the range of a
 * scrollbar's value. Events are collected in a vector, so the tests check which values were
 * reported and in what order, and also that nothing was reported when nothing should be.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"

namespace wf {
namespace {

class DropdownTest : public testing::UiTest {
protected:
    // Options are named o0, o1 and so on. The subscription comes after the options are set, and
    // the picks are gathered in the fixture.
    Dropdown* MakeDropdown(int options) {
        GameObject* go =
            GameObject::Create("Dropdown", &MakeCanvas("Canvas")->GetGameObject().GetTransform());
        auto* dropdown = go->AddComponent<Dropdown>();
        auto list = std::make_shared<Dropdown::OptionList>();
        for (int i = 0; i < options; ++i)
            list->push_back(
                std::make_shared<Dropdown::OptionData>(Dropdown::OptionData{"o" + std::to_string(i), {}}));
        dropdown->SetOptions(list);
        dropdown->onValueChanged.Subscribe([this](int index) { _picks.push_back(index); });
        return dropdown;
    }
    std::vector<int> _picks;
};

TEST_F(DropdownTest, TheIndexStaysWithinTheOptionsAndOnlyAnotherPickIsReported) {
    Dropdown* dropdown = MakeDropdown(3);
    dropdown->SetValueWithoutNotify(-1);
    EXPECT_EQ(dropdown->Value(), 0) << "no state without a current option";
    // Three options end at index 2, so 7 is cut to 2, which stays the current one for the picks
    // below.
    dropdown->SetValueWithoutNotify(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->Pick(1);  // not open: no pick
    EXPECT_TRUE(_picks.empty());

    GameObject* templ = GameObject::Create("Template", &dropdown->GetGameObject().GetTransform());
    // The template is switched off, so the active list found after opening shows that the copy is
    // switched on by itself.
    templ->SetActive(false);
    dropdown->SetTemplate(&GetRectTransform(*templ));
    Text* caption =
        GameObject::Create("Caption", &dropdown->GetGameObject().GetTransform())->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    dropdown->Show();
    ASSERT_NE(dropdown->List(), nullptr);
    EXPECT_TRUE(dropdown->List()->ActiveInHierarchy());
    // Closes the list but reports nothing; the single 0 expected in the picks below depends on
    // that.
    dropdown->Pick(2);  // the current one
    EXPECT_EQ(dropdown->List(), nullptr);
    dropdown->Show();
    dropdown->Pick(0);
    EXPECT_EQ(_picks, (std::vector<int>{0}));
    EXPECT_EQ(caption->GetText(), "o0");

    // Added through the control's own pointer without setting the options again, and the count
    // still rises to 4.
    dropdown->Options()->push_back(std::make_shared<Dropdown::OptionData>());  // shown by reference
    EXPECT_EQ(dropdown->OptionCount(), 4);
    dropdown->SetInteractable(false);
    dropdown->Show();
    EXPECT_EQ(dropdown->List(), nullptr);
}

// A scene writes the options' texts and the chosen index; the caption shows the choice once awake.
TEST_F(DropdownTest, ASceneDocumentWritesTheOptionsAndTheChoice) {
    // The caption is referred to by id although its component comes later in the document, on a
    // child.
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Levels", "components": [
        {"type": "Dropdown", "fields": {"m_Options": ["Level", "Cave_First_1"], "m_Value": 1,
                                        "m_CaptionText": {"$ref": "caption"}}}
      ], "children": [{"name": "Label", "components": [{"type": "Text", "id": "caption"}]}]}
    ]})");
    Scene* scene = SceneManager::CreateScene("DropdownDoc");
    SceneDocument::BuildScene(doc, *scene, "DropdownDoc");
    auto* dropdown = scene->Roots().front()->GetComponent<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->OptionCount(), 2);
    EXPECT_EQ((*dropdown->Options())[0]->text, "Level");
    EXPECT_EQ(dropdown->Value(), 1);
    // The text belongs to index 1, so the caption was written with the loaded choice and not the
    // first option.
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Cave_First_1");
}

TEST_F(DropdownTest, AScrollbarKeepsItsValueBetweenZeroAndOne) {
    GameObject* go = GameObject::Create("Bar", &MakeCanvas("Canvas")->GetGameObject().GetTransform());
    auto* bar = go->AddComponent<Scrollbar>();
    std::vector<float> seen;
    bar->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    bar->SetValue(0.3f);
    bar->SetValue(1.7f);
    // The 1.7 before was already cut to 1, so this sets the same value and raises no event: four
    // calls, three reports.
    bar->SetValue(1);
    bar->SetValue(-2);
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 1, 0}));
}

}  // namespace
}  // namespace wf
