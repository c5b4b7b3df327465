#include "storage/save/testing/PopulatedGameSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "engine/serialization/MemberRef.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage::testing {
namespace {

// The benchmarks measure a full save only while every member of every group is filled: a member (or a
// group added later) left at its default fails here, naming it.
class PopulatedGameSaveTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetPersistentDataPath(_dir.Path());  // the kit's analytics of the filling go here
        // The designer data, as the benchmarks read it from the source tree.
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    wf::testing::TempDir _dir;
};

TEST_F(PopulatedGameSaveTest, EveryMemberOfTheSaveIsFilled) {
    auto populated = MakePopulatedGameSave();
    GameSaveData fresh;
    std::vector<nlohmann::json> defaults;
    ser::ForEachMember(fresh, [&](const ser::MemberRef& member) { defaults.push_back(member.Get()); });

    std::vector<std::string> unfilled;
    std::size_t index = 0;
    ser::ForEachMember(*populated, [&](const ser::MemberRef& member) {
        // Every save this build writes holds the current structure version.
        if (member.Key() == "DataVersion") {
            ++index;
            return;
        }
        if (index < defaults.size() && member.Get() == defaults[index]) unfilled.emplace_back(member.Key());
        ++index;
    });
    EXPECT_EQ(index, defaults.size());
    EXPECT_GT(index, 100u);
    std::string names;
    for (const std::string& key : unfilled) names += " " + key;
    EXPECT_TRUE(unfilled.empty()) << unfilled.size() << " members left at their default:" << names;
}

}  // namespace
}  // namespace wf::storage::testing
