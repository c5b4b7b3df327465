#include "storage/save/testing/PopulatedGameSave.h"
#include "storage/save/GameSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/MemberRef.h"
#include "storage/save/PopulatedSaveTestSupport.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage::testing {
namespace {

// The benchmarks measure a full save only while every member of every group is filled: a member (or a
// group added later) left at its default fails here, naming it.
using PopulatedGameSaveTest = PopulatedSaveTest;

TEST_F(PopulatedGameSaveTest, EveryMemberOfTheSaveIsFilled) {
    const std::shared_ptr<GameSaveData>& populated = _save;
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
