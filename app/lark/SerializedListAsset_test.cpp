#include "app/lark/SerializedListAsset.h"

#include <gtest/gtest.h>

#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::lark {
namespace {

class EquipmentsList : public SerializedListAsset {
public:
    static FilePathAttribute FilePath() { return FilePathAttribute("Data/Resources/Lists/Equipments.asset"); }
    WF_SERIALIZABLE_DERIVED(EquipmentsList, SerializedListAsset)
};

class QuestIdsList : public SerializedListAsset {
public:
    static FilePathAttribute FilePath() { return FilePathAttribute("Lark/Resources/Quests.asset"); }
    WF_SERIALIZABLE_DERIVED(QuestIdsList, SerializedListAsset)
};

class UnplacedList : public SerializedListAsset {
public:
    WF_SERIALIZABLE_DERIVED(UnplacedList, SerializedListAsset)
};

class OutsideResourcesList : public SerializedListAsset {
public:
    static FilePathAttribute FilePath() { return FilePathAttribute("Data/Lists/Outside.asset"); }
    WF_SERIALIZABLE_DERIVED(OutsideResourcesList, SerializedListAsset)
};

class LarkSerializedListAsset : public ::testing::Test {
protected:
    wf::testing::TempDir root;
    void SetUp() override { Resources::SetRoot(root.Path()); }
    void TearDown() override { Resources::Reset(); }
};

TEST_F(LarkSerializedListAsset, ResourcePathsPerType) {
    EXPECT_EQ(EquipmentsList::FilePath().Path(), "Assets/Data/Resources/Lists/Equipments.asset");
    // Asked in either order, each type keeps its own path.
    EXPECT_EQ(SerializedListAsset::GetResourcePath<QuestIdsList>(), "Quests");
    EXPECT_EQ(SerializedListAsset::GetResourcePath<EquipmentsList>(), "Lists/Equipments");
    EXPECT_EQ(SerializedListAsset::GetResourcePath<QuestIdsList>(), "Quests");
    EXPECT_EQ(SerializedListAsset::GetResourcePath<UnplacedList>(), std::nullopt);
}

TEST_F(LarkSerializedListAsset, LoadsTheListFromTheResources) {
    wf::testing::WriteFile(root / "Lists/Equipments.json", R"({"_list": ["sword", "axe", "pickaxe"]})");
    std::shared_ptr<EquipmentsList> instance = SerializedListAsset::GetInstance<EquipmentsList>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->List(), (std::vector<std::string>{"sword", "axe", "pickaxe"}));
    EXPECT_EQ(SerializedListAsset::FetchList<EquipmentsList>(),
              (std::vector<std::string>{"sword", "axe", "pickaxe"}));
    EXPECT_EQ(SerializedListAsset::Count<EquipmentsList>(), 3);
}

TEST_F(LarkSerializedListAsset, MissingAssetIsReportedOnEveryCall) {
    LogCapture log;
    EXPECT_EQ(SerializedListAsset::Count<QuestIdsList>(), -1);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{
                  "List QuestIdsList not found! Place it in Resources folder for runtime usage!"});
    EXPECT_EQ(SerializedListAsset::Count<QuestIdsList>(), -1);
    EXPECT_EQ(SerializedListAsset::FetchList<QuestIdsList>(), std::nullopt);
    EXPECT_EQ(SerializedListAsset::GetInstance<UnplacedList>(), nullptr);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 4u);
}

TEST_F(LarkSerializedListAsset, BadDataIsLoggedNotThrown) {
    LogCapture log;
    wf::testing::WriteFile(root / "Lists/Equipments.json", R"({"_list": "not a list"})");
    EXPECT_EQ(SerializedListAsset::Count<EquipmentsList>(), -1);
    EXPECT_TRUE(log.Contains("Lists/Equipments"));
    EXPECT_TRUE(log.Contains("List EquipmentsList not found!"));

    // A type's path is worked out once per process, so only the first ask logs its fault (this test
    // is the only one that asks for this type; on a repeated run it asks again).
    static bool firstAsk = true;
    log.Clear();
    EXPECT_EQ(SerializedListAsset::GetResourcePath<OutsideResourcesList>(), std::nullopt);
    EXPECT_EQ(log.Contains("Assets/Data/Lists/Outside.asset"), firstAsk);
    firstAsk = false;
}

}  // namespace
}  // namespace wf::lark
