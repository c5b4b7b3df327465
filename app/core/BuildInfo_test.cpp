#include "app/core/BuildInfo.h"

#include <gtest/gtest.h>

#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::app {
namespace {

class BuildInfoTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildInfo::ResetForTests();
        Resources::SetRoot(_dir.Path());
    }
    void TearDown() override {
        BuildInfo::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    int Warnings(const LogCapture& capture) const {
        int count = 0;
        for (const auto& message : capture.Messages(LogType::Warning))
            if (message == BuildInfoData::ParseFailedWarning) ++count;
        return count;
    }

    testing::TempDir _dir;
};

TEST(VersionNumberTest, ParsesTwoToFourNonNegativeParts) {
    struct Case {
        const char* text;
        std::optional<VersionNumber> expected;
    };
    const Case cases[] = {
        {"1.2", VersionNumber{1, 2, -1, -1}},
        {"1.2.3", VersionNumber{1, 2, 3, -1}},
        {"1.2.3.4", VersionNumber{1, 2, 3, 4}},
        {" 10 . +2 ", VersionNumber{10, 2, -1, -1}},
        {"1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.-2", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.3-beta", std::nullopt},
        {"1.99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionNumber::TryParse(c.text), c.expected) << c.text;
    EXPECT_EQ(VersionNumber({1, 2, 3, 4}).ToString(), "1.2.3.4");
    EXPECT_EQ(VersionNumber({2, 0, -1, -1}).ToString(), "2.0");
}

TEST_F(BuildInfoTest, TheVersionJoinsTheApplicationVersionAndTheRevision) {
    struct Case {
        const char* applicationVersion;
        std::int32_t revision;
        const char* expected;
    };
    const Case cases[] = {
        {"1.2.3", 45, "v1.2.3.45"}, {"2.0", 0, "v2.0.0.0"},    {"1.2.3.9", 5, "v1.2.3.5"},
        {"1.2.3", -4, "v1.2.3.0"},  {"not a version", 5, "v"},
    };
    LogCapture capture;  // the unparsable case warns
    for (const Case& c : cases) {
        BuildInfo::ResetForTests();
        Application::SetVersion(c.applicationVersion);
        BuildInfo::Edit().SetRevision(c.revision);
        EXPECT_EQ(BuildInfo::FormatedVersion(), c.expected) << c.applicationVersion;
    }
}

TEST_F(BuildInfoTest, AnUnparsableVersionWarnsAndIsNull) {
    Application::SetVersion("1");
    LogCapture capture;
    EXPECT_EQ(BuildInfo::Version(), std::nullopt);
    EXPECT_EQ(Warnings(capture), 1);
}

TEST_F(BuildInfoTest, TheAssetGivesRevisionAndCommitId) {
    testing::WriteFile(_dir / "BuildInfoData.json", R"({"_revision":45,"CommitId":"3f2a9c1"})");
    Application::SetVersion("1.2.3");
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v1.2.3.45");
    EXPECT_EQ(BuildInfo::CommitId(), "3f2a9c1");
}

TEST_F(BuildInfoTest, WithoutTheAssetTheRevisionIsZeroAndThereIsNoCommitId) {
    Application::SetVersion("1.4.0");
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v1.4.0.0");
    EXPECT_EQ(BuildInfo::CommitId(), "");
}

TEST_F(BuildInfoTest, TheLoadHookLeavesNegativePartsAloneAndTheGetterMendsThem) {
    testing::WriteFile(_dir / "BuildInfoData.json", R"({"_revision":7})");
    Application::SetVersion("2.0");
    LogCapture capture;
    std::optional<VersionNumber> version = BuildInfo::Version();  // loads the asset: its hook fails
    EXPECT_EQ(Warnings(capture), 1);
    EXPECT_EQ(version, (VersionNumber{2, 0, 0, 7}));
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v2.0.0.7");
    EXPECT_EQ(Warnings(capture), 1);
}

TEST_F(BuildInfoTest, TheVersionIsKeptUntilTheRevisionChanges) {
    Application::SetVersion("1.2.3");
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v1.2.3.0");
    Application::SetVersion("3.0.0");
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v1.2.3.0");
    BuildInfo::Edit().SetRevision(2);
    EXPECT_EQ(BuildInfo::FormatedVersion(), "v3.0.0.2");
}

}  // namespace
}  // namespace wf::app
