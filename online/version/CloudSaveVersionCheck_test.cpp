/*
 * Checks which cloud-save versions a build accepts, what the alert is given and how the answer
 * maps to the sync's result. A recording view stands in for the alert screen, and a log sink
 * counts errors for versions that cannot be read.
 */
#include "online/version/CloudSaveVersionCheck.h"

#include <gtest/gtest.h>

#include "engine/system/Log.h"

namespace wf::online {
namespace {

class AlertView final : public ICloudSaveAlertView {
public:
    void ShowCloudSaveAlert(const std::string& version) override { shown.push_back(version); }
    std::vector<std::string> shown;
};

TEST(CloudSaveVersionCheck, ASaveOfANewerGameIsRefusedWithTheAlert) {
    struct Case {
        const char* app;
        std::optional<std::string> cloud;
        bool accepted;
        const char* alert;  // the alert's version, "" for none
    };
    const Case cases[] = {
        {"1.2.9", "v1.3.0", false, "1.3.0"},   {"1.2.0", "1.2", true, ""},
        {"1.2", "1.2.0", false, "1.2.0"},      {"1.2.9", "v1.2.9.77", true, ""},
        {"1.2.9", "v1.2.10", false, "1.2.10"}, {"2.0.0", "v1.9.9", true, ""},
        {"1.9.9", "v2.0.0", false, "2.0.0"},   {"1.2.9", "", true, ""},
        {"1.2.9", std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        auto alert = std::make_shared<AlertView>();
        CloudSaveVersionCheck check(app::VersionNumber::TryParse(c.app), alert);
        const std::string name = std::string(c.app) + " vs " + c.cloud.value_or("(none)");
        EXPECT_EQ(check.CheckGameVersion(c.cloud), c.accepted) << name;
        // Checked before the next call, which repeats the comparison and shows a refused save's
        // alert a second time.
        EXPECT_EQ(alert->shown, *c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{})
            << name;
        EXPECT_EQ(check.CheckCloudSaveVersion(c.cloud),
                  c.accepted ? std::nullopt : std::optional(SyncGameSaveResult::InvalidData))
            << name;
    }
}

// An unreadable version makes the save unusable (InvalidData), logged, with no alert: it must not fail the
// sync, which would retry the same broken save for ever.
TEST(CloudSaveVersionCheck, AnUnreadableVersionIsInvalidDataNotAFailure) {
    auto alert = std::make_shared<AlertView>();
    CloudSaveVersionCheck check(app::VersionNumber::TryParse("1.2.9"), alert);
    // Only a lower-case "v" is stripped, so "V1.2.0" reaches the parser whole; "1" lacks a minor
    // part.
    for (const char* text : {"vnext", "V1.2.0", "1", "1.2.x"}) {
        int errors = 0;
        const int sink = Debug::AddSink([&](const LogRecord& r) { errors += r.type == LogType::Error; });
        std::optional<SyncGameSaveResult> result;
        EXPECT_NO_THROW(result = check.CheckCloudSaveVersion(std::string(text))) << text;
        // Removed in every round, because the sink refers to the counter of that round.
        Debug::RemoveSink(sink);
        EXPECT_EQ(result, SyncGameSaveResult::InvalidData) << text;
        EXPECT_EQ(errors, 1) << text;
    }
    EXPECT_TRUE(alert->shown.empty());
}

}  // namespace
}  // namespace wf::online
