/*
 * Checks how console templates are read, kept and copied, using JSON files written to a temporary
 * folder that serves as the resource root. The tests write a template, ask CopyTemplate for
 * copies, and compare the copies' names and the growth of a parse counter. SetUp makes the
 * template folder before a test writes into it, and TearDown resets the root before the engine
 * fixture ends.
 */
#include "devconsole/shell/InternalResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

class InternalResourcesTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(_root.Path() / InternalResources::kResourceFolder);
        Resources::SetRoot(_root.Path());
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Writes over a file of the same name, which is how a test changes a template's text. The
    // stream is a temporary, so the file is flushed and closed before the next statement reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root.Path() / InternalResources::kResourceFolder / (name + ".json")) << text;
    }
    static std::string Row(const std::string& child) {
        return R"({"name": "Row", "root": {"name": "Row", "children": [{"name": ")" + child + R"("}]}})";
    }
    // A running total, so a test takes its value first and compares the difference.
    static int Parses() { return InternalResources::testing::Counters().templateParses; }

    wf::testing::TempDir _root;
};

TEST_F(InternalResourcesTest, ATemplateIsParsedOnceForManyCopiesUntilItsTextChanges) {
    Write("Row", Row("Label"));
    const int before = Parses();
    GameObject* first = InternalResources::CopyTemplate("Row", "First");
    GameObject* second = InternalResources::CopyTemplate("Row", "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Parses() - before, 1) << "the second copy comes from the parsed template";
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "First");
    EXPECT_EQ(second->Name(), "Second");
    ASSERT_EQ(second->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(second->GetTransform().GetChild(0)->gameObject()->Name(), "Label");

    // Another text at the same name (another data folder, say) is parsed and copied, not the kept one.
    Write("Row", Row("Icon"));
    GameObject* third = InternalResources::CopyTemplate("Row", "Third");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Parses() - before, 2);
    EXPECT_EQ(third->GetTransform().GetChild(0)->gameObject()->Name(), "Icon");
}

TEST_F(InternalResourcesTest, AMissingOrMalformedTemplateIsLoggedEachTimeAndNotKept) {
    // The second attempt shows that a failure isn't remembered: it must log again just as the
    // first did.
    for (int attempt = 0; attempt < 2; ++attempt) {
        LogCapture log;
        EXPECT_EQ(InternalResources::CopyTemplate("Absent", "A"), nullptr);
        EXPECT_TRUE(log.Contains("The console's template \"Cygnet.DevConsole/Absent\" is missing."));
    }
    Write("Broken", "{ not json");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made anew for each attempt, so the count of one error belongs to that attempt alone.
        LogCapture log;
        EXPECT_EQ(InternalResources::CopyTemplate("Broken", "B"), nullptr);
        EXPECT_EQ(log.Messages(LogType::Error).size(), 1u) << "attempt " << attempt;
    }
    // Once mended, the template copies.
    Write("Broken", Row("Mended"));
    EXPECT_NE(InternalResources::CopyTemplate("Broken", "B"), nullptr);
}

}  // namespace
}  // namespace wf::devconsole
