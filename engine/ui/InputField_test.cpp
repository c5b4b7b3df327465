/*
 * Drives an input field through its public calls and compares the events it raised, in order, with
 * a log. The fixture subscribes to both events, so a missing, extra or misplaced notification
 * fails the comparison.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

// The handlers write into the fixture's log, so the field must not raise events after the fixture
// is gone.
class InputFieldTest : public testing::UiTest {
protected:
    InputField* MakeField() {
        GameObject* go = GameObject::Create("Field", &MakeCanvas("Canvas")->GetGameObject().GetTransform());
        auto* field = go->AddComponent<InputField>();
        field->onValueChanged.Subscribe([this](const std::string& t) { _log.push_back("changed " + t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { _log.push_back("end " + t); });
        return field;
    }
    std::vector<std::string> _log;
};

TEST_F(InputFieldTest, TypingAsksTheValidatorPerCharacterAndLeavingEndsTheEdit) {
    InputField* field = MakeField();
    field->onValidateInput = [](const std::string&, int, char c) { return c == 'x' ? '\0' : c; };
    field->InsertText("a");  // not focused: nothing
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    field->InsertText("axb");
    field->Backspace();
    field->ClearText();
    field->DeactivateInputField();
    EXPECT_FALSE(field->IsFocused());
    // The refused x leaves no entry, and typing before the focus leaves none either. Clearing
    // reports an empty text, which the end of the edit then repeats.
    EXPECT_EQ(_log, (std::vector<std::string>{"changed a", "changed ab", "changed a", "changed ", "end "}));
}

TEST_F(InputFieldTest, CodeWritesNotifyOnlyRealChangesAndAFieldThatCannotBeUsedTakesNoFocus) {
    InputField* field = MakeField();
    field->SetText("12");
    field->SetText("12");
    field->SetTextWithoutNotify("3");
    EXPECT_EQ(field->Text(), "3");
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->IsFocused());
    field->DeactivateInputField();
    // The second equal write and the silent one add nothing. Deactivating a field that never got
    // the focus raises no end.
    EXPECT_EQ(_log, (std::vector<std::string>{"changed 12"}));
}

TEST_F(InputFieldTest, AHandlerRewritingTheTextKeepsTheCaretInsideIt) {
    InputField* field = MakeField();
    field->onValueChanged.Subscribe([field](const std::string& t) {
        if (t == "07") field->SetText("7");
    });
    field->SetText("0");
    field->ActivateInputField();
    field->InsertText("7");
    // After the rewrite from 07 to 7 the caret wanted is 2, but the text has length 1, so it is
    // held at 1 and the 5 lands behind the 7.
    field->InsertText("5");
    EXPECT_EQ(field->Text(), "75");
}

}  // namespace
}  // namespace wf
