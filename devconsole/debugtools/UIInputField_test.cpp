/*
 * Checks the number fields inside the engine fixture: parsing under several cultures, the error
 * and zero for unreadable text, and the silence of SetValue against the event that an ended edit
 * raises. A log sink gathers the error messages so that the tests can compare them exactly.
 */
#include "devconsole/debugtools/UIInputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::devconsole {
namespace {

class UIInputFieldTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Other record types are passed over so they cannot upset the exact comparison. The sink
        // captures this, so TearDown has to remove it before the fixture goes away.
        _sink = Debug::AddSink([this](const LogRecord& record) {
            if (record.type == LogType::Error) errors.push_back(record.message);
        });
    }
    void TearDown() override {
        Debug::RemoveSink(_sink);
        // The culture is set through a static call and outlives the fixture; without this line the
        // last one a test chose would reach the tests after it.
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        EngineTest::TearDown();
    }
    template <class TField>
    TField& Make() {
        GameObject* object = GameObject::Create("Field");
        // Awake binds the input field, so it is set before the object becomes active.
        object->SetActive(false);
        auto* input = object->AddComponent<InputField>();
        auto* field = object->AddComponent<TField>();
        field->SetField(input);
        object->SetActive(true);
        return *field;
    }

    std::vector<std::string> errors;
    int _sink = 0;
};

TEST_F(UIInputFieldTest, FloatsReadEitherSeparatorWhateverTheCulture) {
    struct Case {
        const char* culture;
        const char* text;
        float expected;
    };
    // Pairs a culture with its own separator and with the other one: de-DE writes a comma, so
    // "1.5" is turned into "1,5" first, while "1,5" passes as it is.
    const Case cases[] = {{"de-DE", "1.5", 1.5f},
                          {"de-DE", "1,5", 1.5f},
                          {"", "1,5", 1.5f},
                          {"", "-2.25", -2.25f},
                          {"fr-FR", "3.75", 3.75f}};
    for (const Case& c : cases) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCulture(c.culture));
        EXPECT_FLOAT_EQ(UIFloatInputField::Parse(c.text), c.expected) << c.culture << " " << c.text;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIInputFieldTest, ABadTextLogsItsTypeAndReadsZero) {
    EXPECT_EQ(UIFloatInputField::Parse("1.5x"), 0.0f);
    EXPECT_EQ(UIIntInputField::Parse("twelve"), 0);
    // Fits 64 bits but not an int, so the range check has to refuse it.
    EXPECT_EQ(UIIntInputField::Parse("99999999999"), 0);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"String \"1.5x\" for type System.Single has wrong format.",
                                        "String \"twelve\" for type System.Int32 has wrong format.",
                                        "String \"99999999999\" for type System.Int32 has wrong format."}));
}

TEST_F(UIInputFieldTest, StartsAtZeroWritesSilentlyAndRaisesTheValueAnEditEndsWith) {
    auto& field = Make<UIIntInputField>();
    // Activating the object in Make ran Awake, which wrote this zero.
    EXPECT_EQ(field.Field()->Text(), "0");
    std::vector<int> raised;
    EventConnection connection = field.ValueChanged.Connect([&](int value) { raised.push_back(value); });
    field.SetValue(42);
    EXPECT_EQ(field.Field()->Text(), "42");
    EXPECT_EQ(field.Value(), 42);
    EXPECT_TRUE(raised.empty());
    // Clearing and inserting must raise nothing by themselves: the list below holds a single 17,
    // raised when the edit ends.
    field.Field()->ActivateInputField();
    field.Field()->ClearText();
    field.Field()->InsertText("17");
    field.Field()->DeactivateInputField();
    EXPECT_EQ(raised, std::vector<int>{17});
}

}  // namespace
}  // namespace wf::devconsole
