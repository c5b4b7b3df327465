// The save's groups: each group's way to the whole save (Self) and other code's way to a group (SaveGroup),
// and the stored order of the groups' members. Kept apart from the save's other functions so that each
// of the two sources stays quick to rebuild.
#include <memory>
#include <utility>

#include "engine/serialization/DescribeOutOfLine.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage {

template <class Group>
std::shared_ptr<Group> SaveGroup() {
    auto save = GameSaveData::Instance();
    if (!save) return nullptr;
    Group& group = *save;
    return std::shared_ptr<Group>(std::move(save), &group);
}

template <class Group>
Group& SaveGroup(GameSaveData& save) {
    return save;
}

template <class Group>
const Group& SaveGroup(const GameSaveData& save) {
    return save;
}

std::shared_ptr<GameSaveData> RegisteredSave() {
    return GameSaveData::Instance();
}

bool SaveSafely() {
    return GameSaveData::SaveSafely();
}

// A group reaches the whole save through Self(), other code reaches a group through SaveGroup; both are
// compiled here, where the whole save is known, so a group's source need not include it.
#define WF_SAVE_GROUP_ACCESS(Group)                     \
    template std::shared_ptr<Group> SaveGroup<Group>(); \
    template Group& SaveGroup<Group>(GameSaveData&);    \
    template const Group& SaveGroup<Group>(const GameSaveData&);
#define WF_SAVE_GROUP(Group)                            \
    GameSaveData& Group::Self() {                       \
        return static_cast<GameSaveData&>(*this);       \
    }                                                   \
    const GameSaveData& Group::Self() const {           \
        return static_cast<const GameSaveData&>(*this); \
    }                                                   \
    WF_SAVE_GROUP_ACCESS(Group)

WF_SAVE_GROUP_ACCESS(app::NimboGameSaveData)

WF_SAVE_GROUP(SaveCoreMembers)
WF_SAVE_GROUP(SaveStorageMembers)
WF_SAVE_GROUP(SaveProductMembers)
WF_SAVE_GROUP(SaveExperienceMembers)
WF_SAVE_GROUP(SaveMissionMembers)
WF_SAVE_GROUP(SaveLocationMembers)
WF_SAVE_GROUP(SaveOfferMembers)
WF_SAVE_GROUP(SaveStoreMembers)
WF_SAVE_GROUP(SaveQuestMembers)
WF_SAVE_GROUP(SaveInventoryMembers)
WF_SAVE_GROUP(SaveBackpackMembers)
WF_SAVE_GROUP(SaveArenaMembers)
WF_SAVE_GROUP(SavePassMembers)
WF_SAVE_GROUP(SavePetMembers)
WF_SAVE_GROUP(SaveTradePortMembers)
WF_SAVE_GROUP(SaveHomeMembers)
WF_SAVE_GROUP(SaveFarmMembers)
WF_SAVE_GROUP(SavePatrolMembers)
WF_SAVE_GROUP(SaveWorldMembers)
#undef WF_SAVE_GROUP
#undef WF_SAVE_GROUP_ACCESS

WF_GROUPS_OUT_OF_LINE(GameSaveData, app::NimboGameSaveData, SaveCoreMembers, SaveStorageMembers,
                      SaveProductMembers, SaveExperienceMembers, SaveMissionMembers, SaveLocationMembers,
                      SaveOfferMembers, SaveStoreMembers, SaveQuestMembers, SaveInventoryMembers,
                      SaveBackpackMembers, SaveArenaMembers, SavePassMembers, SavePetMembers,
                      SaveTradePortMembers, SaveHomeMembers, SaveFarmMembers, SavePatrolMembers,
                      SaveWorldMembers)

}  // namespace wf::storage
