#pragma once
// For tests that reach a save only through its member groups: each group under a short name, a new save of
// the test's own, and the whole save's stored forms. None of this includes the save class, so a change to
// it leaves such a test alone; the save is built and written in SaveGroupsTestSupport.cc.
//
//   testing::FreshSave save;
//   testing::Quests(save).SetQuestStarted("ph_0", false);
//   EXPECT_EQ(testing::SaveJson(save)["_startedQuests"], ...);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "storage/save/SaveGroups.h"

namespace wf::app {
class NimboGameSaveData;
}

namespace wf::storage {

class SaveArenaMembers;
class SaveBackpackMembers;
class SaveCoreMembers;
class SaveExperienceMembers;
class SaveFarmMembers;
class SaveHomeMembers;
class SaveInventoryMembers;
class SaveLocationMembers;
class SaveMissionMembers;
class SaveOfferMembers;
class SavePassMembers;
class SavePatrolMembers;
class SavePetMembers;
class SaveProductMembers;
class SaveQuestMembers;
class SaveStorageMembers;
class SaveStoreMembers;
class SaveTradePortMembers;
class SaveWorldMembers;

namespace testing {

#define WF_SAVE_GROUP_SHORTCUT(Name, Group)              \
    inline Group& Name(GameSaveData& save) {             \
        return SaveGroup<Group>(save);                   \
    }                                                    \
    inline const Group& Name(const GameSaveData& save) { \
        return SaveGroup<Group>(save);                   \
    }
WF_SAVE_GROUP_SHORTCUT(Base, app::NimboGameSaveData)
WF_SAVE_GROUP_SHORTCUT(Core, SaveCoreMembers)
WF_SAVE_GROUP_SHORTCUT(Storage, SaveStorageMembers)
WF_SAVE_GROUP_SHORTCUT(Products, SaveProductMembers)
WF_SAVE_GROUP_SHORTCUT(Experience, SaveExperienceMembers)
WF_SAVE_GROUP_SHORTCUT(Missions, SaveMissionMembers)
WF_SAVE_GROUP_SHORTCUT(Locations, SaveLocationMembers)
WF_SAVE_GROUP_SHORTCUT(Offers, SaveOfferMembers)
WF_SAVE_GROUP_SHORTCUT(Store, SaveStoreMembers)
WF_SAVE_GROUP_SHORTCUT(Quests, SaveQuestMembers)
WF_SAVE_GROUP_SHORTCUT(Inventory, SaveInventoryMembers)
WF_SAVE_GROUP_SHORTCUT(Backpacks, SaveBackpackMembers)
WF_SAVE_GROUP_SHORTCUT(Arena, SaveArenaMembers)
WF_SAVE_GROUP_SHORTCUT(Pass, SavePassMembers)
WF_SAVE_GROUP_SHORTCUT(Pets, SavePetMembers)
WF_SAVE_GROUP_SHORTCUT(TradePort, SaveTradePortMembers)
WF_SAVE_GROUP_SHORTCUT(Home, SaveHomeMembers)
WF_SAVE_GROUP_SHORTCUT(Farms, SaveFarmMembers)
WF_SAVE_GROUP_SHORTCUT(Patrols, SavePatrolMembers)
WF_SAVE_GROUP_SHORTCUT(World, SaveWorldMembers)
#undef WF_SAVE_GROUP_SHORTCUT

// A new save with every group's construction defaults, as `GameSaveData save;` makes one.
std::shared_ptr<GameSaveData> NewGameSave();

// A new save owned by the test, usable wherever a GameSaveData& is taken.
class FreshSave {
public:
    FreshSave() : _save(NewGameSave()) {}
    operator GameSaveData&() const { return *_save; }
    GameSaveData& operator*() const { return *_save; }
    const std::shared_ptr<GameSaveData>& Owner() const { return _save; }

private:
    std::shared_ptr<GameSaveData> _save;
};

// The whole save as the stored document, in its text and BSON forms, and read back from them.
nlohmann::json SaveJson(const GameSaveData& save);
std::string SaveJsonText(const GameSaveData& save);
void ReadSaveJson(const nlohmann::json& json, GameSaveData& save);
void ReadSaveJsonText(const std::string& text, GameSaveData& save);
std::vector<std::uint8_t> SaveBson(const GameSaveData& save);
void ReadSaveBson(const std::vector<std::uint8_t>& bson, GameSaveData& save);

}  // namespace testing
}  // namespace wf::storage
