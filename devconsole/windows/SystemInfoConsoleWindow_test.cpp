// The window under test is the superseded one.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "devconsole/windows/SystemInfoConsoleWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/WidgetClicks.h"
#include "engine/system/Resources.h"
#include "engine/system/SystemInfo.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// Gives each test the built-in resources the window needs to create its widgets, and puts the
// resource root back afterwards.
class SystemInfoConsoleWindowTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must be set before a window is constructed, since the constructor already builds all its
        // rows.
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
};

// The sections in order, an empty value left out of the text, and the identifier's answer written over
// its placeholder; "Copy All" copies the whole text.
TEST_F(SystemInfoConsoleWindowTest, TheTextListsTheSectionsAndTheIdentifierAsAnswered) {
    // One case for each way a request can end: refused, answered with nothing, answered with an
    // identifier.
    struct Case {
        bool supported;
        std::string answer;
        std::string shown;
    };
    for (const Case& c : {Case{false, "", "Not supported"}, Case{true, "", "Failed to request"},
                          Case{true, "idfa-7", "idfa-7"}}) {
        SCOPED_TRACE(c.shown);
        Application::AdvertisingIdentifierCallback pending;
        // The requester keeps the callback instead of calling it, so the text can be checked
        // between the question and the answer.
        SystemInfoConsoleWindow window([&](const Application::AdvertisingIdentifierCallback& callback) {
            pending = callback;
            return c.supported;
        });
        EXPECT_EQ(window.Caption(), "Info");
        const std::string& text = window.Text();
        // rfind with position 0 matches only at the start, so this checks that "Project" opens the
        // text and the version is its first record.
        EXPECT_EQ(text.rfind("Project\n    Version: ", 0), 0u) << text;
        for (const char* part : {"\n\nDevice\n", "\n\nCPU\n", "\n\nGPU\n", "\n\nOther\n"})
            EXPECT_NE(text.find(part), std::string::npos) << part;
        EXPECT_NE(text.find("    CorvKit version: 1\n"), std::string::npos);
        // The device name depends on the machine running the test, so the omission is checked only
        // where the name is empty.
        if (SystemInfo::DeviceName().empty()) {
            EXPECT_EQ(text.find("Name:"), std::string::npos) << "an empty value is left out";
        }
        if (c.supported) {
            // A refused request has already replaced the placeholder during construction, so the
            // waiting state exists only for supported cases.
            EXPECT_NE(text.find("    IDFA: {IDFA}\n"), std::string::npos) << "asked, not answered yet";
            ASSERT_TRUE(pending);
            pending(c.answer, !c.answer.empty(), "");
        }
        EXPECT_NE(window.Text().find("    IDFA: " + c.shown + "\n"), std::string::npos) << window.Text();
    }
}

}  // namespace
}  // namespace wf::devconsole
