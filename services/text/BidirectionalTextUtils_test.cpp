#include "services/text/BidirectionalTextUtils.h"

#include <gtest/gtest.h>

#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "services/text/UnicodeTable.h"

namespace wf::services {
namespace {

class BidirectionalTextUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        UnicodeTable::ResetForTests();
    }
    void TearDown() override {
        UnicodeTable::ResetForTests();
        Resources::Reset();
    }
};

TEST_F(BidirectionalTextUtilsTest, ConvertsLogicalToVisualOrder) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"abc 12", "abc 12"},
        // Two Hebrew letters, a space and 1, 2: the space and digits first, then the letters backwards.
        {"\u05D0\u05D1 12", " 12\u05D1\u05D0"},
        // Arabic words around a Latin one: runs reversed, the Latin word stays readable.
        {"\u0627\u0628 Wren \u062A\u062B", "\u062B\u062A Wren \u0628\u0627"},
        {"hello \u0639\u0627\u0644\u0645", "\u0645\u0644\u0627\u0639hello "},
        // An emoji after right-to-left letters keeps its bytes in order.
        {"\u05D0\u05D1\U0001F600", "\U0001F600\u05D1\u05D0"},
        // A stray byte is a character of its own and survives.
        {"\u05D0\xFF\u05D1", "\u05D1\xFF\u05D0"},
    };
    std::string reused;
    for (const Case& c : cases) {
        std::string converted = BidirectionalTextUtils::ConvertToLtr(c.input);
        EXPECT_EQ(converted, c.expected) << c.input;
        EXPECT_EQ(converted.size(), std::string_view(c.input).size());
        BidirectionalTextUtils::ConvertToLtr(c.input, reused);  // the buffer of an earlier, longer text
        EXPECT_EQ(reused, c.expected) << c.input;
    }
}

TEST_F(BidirectionalTextUtilsTest, LongTextsConvertWhole) {
    std::string input, expected;
    for (int i = 0; i < 3000; ++i) input += "\u05D0";  // 6000 bytes, past the shared buffer
    input += "x";
    expected = "x" + input.substr(0, input.size() - 1);
    EXPECT_EQ(BidirectionalTextUtils::ConvertToLtr(input), expected);
}

}  // namespace
}  // namespace wf::services
